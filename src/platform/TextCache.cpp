/*
 * Turns text into GL textures and keeps them under the text, pixel size and line alignment, so
 * repeated requests skip rasterising and uploading. Get stamps an entry with the current frame
 * number, and EndFrame advances that number and drops entries left unrequested too long. Get needs
 * a current GL context, and EndFrame should run once a frame because it is the cache's only clock.
 */
#include "platform/TextCache.h"

#include "platform/PlatformError.h"

#include <algorithm>
#include <utility>

namespace Platform
{
namespace
{

constexpr int MinimumPixelSize = 6;
constexpr int MaximumPixelSize = 256;
// Frames a texture survives without being asked for.
constexpr std::int64_t KeepFrames = 30;

} // namespace

TextCache::TextCache(std::string fontPath) : _fontPath(std::move(fontPath))
{
    std::string error;
    _font = FontRaster::Open(_fontPath, error);
    if (!_font)
    {
        throw PlatformError("Cannot open the font " + _fontPath + ": " + error);
    }
}

// Opens the font and discards it, so a bad path can be reported without building a cache.
void TextCache::CheckFont(const std::string& fontPath)
{
    std::string error;
    if (!FontRaster::Open(fontPath, error))
    {
        throw PlatformError("Cannot open the font " + fontPath + ": " + error);
    }
}

TextCache::~TextCache() = default;

const char* TextCache::DefaultFontPath()
{
    return TARVEX_FONT_FILE;
}

// The returned pointer must not be kept past the EndFrame that drops its entry; asking again each
// frame renews it.
const TextTexture* TextCache::Get(std::string_view text, int pixelSize, LineAlignment lines)
{
    if (text.empty())
    {
        return nullptr;
    }
    // Clamping before the lookup makes sizes 3 and 6 share one entry.
    pixelSize = std::clamp(pixelSize, MinimumPixelSize, MaximumPixelSize);
    const bool severalLines = text.find('\n') != std::string_view::npos;
    if (!severalLines)
    {
        // Alignment cannot matter for a single line, so one value avoids duplicate textures.
        lines = LineAlignment::Left;
    }
    if (auto found = _entries.find(KeyView{text, pixelSize, lines}); found != _entries.end())
    {
        found->second.LastUsedFrame = _frame;
        return &found->second;
    }
    const std::string line(text);
    const FontRaster::Alignment alignment = lines == LineAlignment::Right    ? FontRaster::Alignment::Right
                                            : lines == LineAlignment::Centre ? FontRaster::Alignment::Centre
                                                                             : FontRaster::Alignment::Left;
    const TextImage rendered = _font->Render(line, pixelSize, alignment);
    if (rendered.Rgba.empty())
    {
        // Nothing is stored here, so the same text is rendered again on the next request.
        return nullptr;
    }
    TextTexture entry{MakeGlTexture(), {rendered.Width, rendered.Height}, pixelSize, _frame};
    glBindTexture(GL_TEXTURE_2D, entry.Texture.Get());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rendered.Width, rendered.Height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 rendered.Rgba.data());
    // Only level 0 is uploaded, and GL's default minifying filter would need mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Counts uploads; hits and evictions leave it alone.
    ++_version;
    auto inserted = _entries.emplace(Key{line, pixelSize, lines}, std::move(entry)).first;
    return &inserted->second;
}

void TextCache::EndFrame()
{
    ++_frame;
    // An entry last used in frame 10 survives at 40 and goes at 41.
    std::erase_if(_entries,
                  [this](const auto& entry) { return _frame - entry.second.LastUsedFrame > KeepFrames; });
}

} // namespace Platform
