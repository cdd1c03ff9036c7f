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
    if (Font(32) == nullptr)
    {
        throw PlatformError("Cannot open the font " + _fontPath + ": " + TTF_GetError());
    }
}

void TextCache::CheckFont(const std::string& fontPath)
{
    const TtfLibrary ttf;
    const TtfFontPtr font{TTF_OpenFont(fontPath.c_str(), 32)};
    if (!font)
    {
        throw PlatformError("Cannot open the font " + fontPath + ": " + TTF_GetError());
    }
}

TextCache::~TextCache() = default;

const char* TextCache::DefaultFontPath()
{
    return TARVEX_FONT_FILE;
}

TTF_Font* TextCache::Font(int pixelSize)
{
    auto found = _fonts.find(pixelSize);
    if (found == _fonts.end())
    {
        TtfFontPtr font{TTF_OpenFont(_fontPath.c_str(), pixelSize)};
        if (!font)
        {
            return nullptr;
        }
        found = _fonts.emplace(pixelSize, std::move(font)).first;
    }
    return found->second.get();
}

const TextTexture* TextCache::Get(std::string_view text, int pixelSize, LineAlignment lines)
{
    if (text.empty())
    {
        return nullptr;
    }
    pixelSize = std::clamp(pixelSize, MinimumPixelSize, MaximumPixelSize);
    const bool severalLines = text.find('\n') != std::string_view::npos;
    if (!severalLines)
    {
        lines = LineAlignment::Left;
    }
    if (auto found = _entries.find(KeyView{text, pixelSize, lines}); found != _entries.end())
    {
        found->second.LastUsedFrame = _frame;
        return &found->second;
    }
    TTF_Font* font = Font(pixelSize);
    if (font == nullptr)
    {
        return nullptr;
    }
    const std::string line(text);
    const SDL_Color white{255, 255, 255, 255};
    SdlSurfacePtr rendered;
    if (severalLines)
    {
        TTF_SetFontWrappedAlign(font, lines == LineAlignment::Right    ? TTF_WRAPPED_ALIGN_RIGHT
                                      : lines == LineAlignment::Centre ? TTF_WRAPPED_ALIGN_CENTER
                                                                       : TTF_WRAPPED_ALIGN_LEFT);
        // A wrap length of 0 breaks the text at its line breaks only.
        rendered.reset(TTF_RenderUTF8_Blended_Wrapped(font, line.c_str(), white, 0));
    }
    else
    {
        rendered.reset(TTF_RenderUTF8_Blended(font, line.c_str(), white));
    }
    if (!rendered)
    {
        return nullptr;
    }
    // SDL_ttf gives ARGB8888; GL wants bytes in R, G, B, A order.
    SdlSurfacePtr rgba{SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_RGBA32, 0)};
    if (!rgba)
    {
        return nullptr;
    }
    TextTexture entry{MakeGlTexture(), {rgba->w, rgba->h}, pixelSize, _frame};
    glBindTexture(GL_TEXTURE_2D, entry.Texture.Get());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    ++_version;
    auto inserted = _entries.emplace(Key{line, pixelSize, lines}, std::move(entry)).first;
    return &inserted->second;
}

void TextCache::EndFrame()
{
    ++_frame;
    std::erase_if(_entries,
                  [this](const auto& entry) { return _frame - entry.second.LastUsedFrame > KeepFrames; });
}

} // namespace Platform
