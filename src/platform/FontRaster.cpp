/*
 * Turns UTF-8 text into a white RGBA image whose alpha is the glyph coverage. Open reads the whole
 * font file and hands out a FontRaster only once stb_truetype has accepted it, so Render starts
 * from an initialised face. Render first decodes the text and lays out pen positions line by line,
 * which fixes the image size, then rasterises each glyph and adds it to a buffer of one byte per
 * pixel. That buffer becomes the alpha at the end. Nothing is cached between calls.
 */
#include "platform/FontRaster.h"

#include "core/game/YamlScalars.h"

// The implementation is private to this file (static functions), so it never meets another copy.
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <stb_truetype.h>

namespace Platform
{

// stbtt_fontinfo keeps a pointer into Data, so the bytes must stay in place and unchanged for as
// long as Info is used.
struct FontRaster::Face
{
    std::vector<unsigned char> Data;
    stbtt_fontinfo Info{};
};

std::vector<char32_t> DecodeUtf8(std::string_view text)
{
    constexpr char32_t Replacement = 0xFFFD;
    std::vector<char32_t> out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size())
    {
        // The pack reader's decoder: the same text is the same code points everywhere.
        const Core::Game::YamlScalars::CodePoint point = Core::Game::YamlScalars::DecodeUtf8(text, i);
        out.push_back(point.length == 0 ? Replacement : static_cast<char32_t>(point.code));
        // A bad byte is skipped alone, so the loop always advances and picks up the next good
        // sequence: 'a', 0xFF, 'b' gives 'a', U+FFFD, 'b'.
        i += point.length == 0 ? 1 : point.length;
    }
    return out;
}

std::unique_ptr<FontRaster> FontRaster::Open(const std::string& path, std::string& error)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
    {
        error = "the file cannot be read";
        return nullptr;
    }
    auto face = std::make_unique<Face>();
    face->Data.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    // An empty file has no header to look at, so it takes the failure path without a call to
    // stb_truetype.
    const int offset = face->Data.empty() ? -1 : stbtt_GetFontOffsetForIndex(face->Data.data(), 0);
    if (offset < 0 || stbtt_InitFont(&face->Info, face->Data.data(), offset) == 0)
    {
        error = "not a TrueType font";
        return nullptr;
    }
    return std::unique_ptr<FontRaster>(new FontRaster(std::move(face))); // NOLINT: private constructor
}

FontRaster::FontRaster(std::unique_ptr<Face> face) : _face(std::move(face)) {}

// Defined here because the unique_ptr needs the complete Face to delete it.
FontRaster::~FontRaster() = default;

TextImage FontRaster::Render(std::string_view text, int pixelSize, Alignment alignment) const
{
    TextImage image;
    if (text.empty() || pixelSize <= 0)
    {
        return image;
    }
    const stbtt_fontinfo& info = _face->Info;
    const float scale = stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(pixelSize));
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    // Descent is normally negative, so ascent - descent is the full height. With a scale of 0.015,
    // ascent 800, descent -210 and gap 90, the height is ceil(15.15) = 16 and the skip ceil(16.5)
    // = 17, so two lines make an image 33 pixels high.
    const auto lineHeight = static_cast<int>(std::ceil(static_cast<float>(ascent - descent) * scale));
    const auto lineSkip = static_cast<int>(std::ceil(static_cast<float>(ascent - descent + lineGap) * scale));
    const float baseline = static_cast<float>(ascent) * scale;

    // Lines of glyph indices with their pen positions.
    struct Line
    {
        std::vector<int> Glyphs;
        std::vector<float> Pens;
        float Width = 0.0f;
    };
    std::vector<Line> lines(1);
    // 0 means no left neighbour, so the first glyph of a line is not kerned. It is also the index
    // of the font's missing glyph, so nothing is kerned after one of those either.
    int previous = 0;
    for (const char32_t code : DecodeUtf8(text))
    {
        if (code == U'\n')
        {
            lines.emplace_back();
            previous = 0;
            continue;
        }
        Line& line = lines.back();
        const int glyph = stbtt_FindGlyphIndex(&info, static_cast<int>(code));
        if (previous != 0)
        {
            line.Width += static_cast<float>(stbtt_GetGlyphKernAdvance(&info, previous, glyph)) * scale;
        }
        int advance = 0;
        int bearing = 0;
        stbtt_GetGlyphHMetrics(&info, glyph, &advance, &bearing);
        line.Glyphs.push_back(glyph);
        // The pen is noted after the kerning and before the advance: two glyphs 10 wide with a
        // kerning of -1 get pens 0 and 9, and the line is 19 wide.
        line.Pens.push_back(line.Width);
        line.Width += static_cast<float>(advance) * scale;
        previous = glyph;
    }
    float widest = 0.0f;
    for (const Line& line : lines)
    {
        widest = std::max(widest, line.Width);
    }
    // At least 1, since text made of line breaks alone has a width of 0.
    image.Width = std::max(1, static_cast<int>(std::ceil(widest)));
    image.Height = lineHeight + lineSkip * static_cast<int>(lines.size() - 1);
    const auto width = static_cast<std::size_t>(image.Width);
    std::vector<std::uint8_t> coverage(width * static_cast<std::size_t>(image.Height), 0);
    std::vector<unsigned char> glyphPixels;
    for (std::size_t l = 0; l < lines.size(); ++l)
    {
        const Line& line = lines[l];
        const float shift = alignment == Alignment::Right    ? widest - line.Width
                            : alignment == Alignment::Centre ? std::floor((widest - line.Width) * 0.5f)
                                                             : 0.0f;
        const float top = static_cast<float>(lineSkip) * static_cast<float>(l);
        for (std::size_t g = 0; g < line.Glyphs.size(); ++g)
        {
            const float penX = line.Pens[g] + shift;
            // The pen is split: at 12.3 the outline is rasterised 0.3 to the right and the bitmap
            // is placed from column 12. The box and the bitmap must be asked for with the same
            // fraction, or they may not match.
            const float fractionX = penX - std::floor(penX);
            int x0 = 0;
            int y0 = 0;
            int x1 = 0;
            int y1 = 0;
            stbtt_GetGlyphBitmapBoxSubpixel(&info, line.Glyphs[g], scale, scale, fractionX, 0.0f, &x0, &y0,
                                            &x1, &y1);
            const int w = x1 - x0;
            const int h = y1 - y0;
            // A space has no outline and so an empty box; its advance is already part of the pens.
            if (w <= 0 || h <= 0)
            {
                continue;
            }
            glyphPixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
            stbtt_MakeGlyphBitmapSubpixel(&info, glyphPixels.data(), w, h, w, scale, scale, fractionX, 0.0f,
                                          line.Glyphs[g]);
            const int originX = static_cast<int>(std::floor(penX)) + x0;
            // y0 is measured downwards from the baseline, so it is negative for what stands above
            // it.
            const int originY = static_cast<int>(std::lround(top + baseline)) + y0;
            for (int y = 0; y < h; ++y)
            {
                const int row = originY + y;
                if (row < 0 || row >= image.Height)
                {
                    continue;
                }
                for (int x = 0; x < w; ++x)
                {
                    const int column = originX + x;
                    // A glyph can reach past the width its advances add up to, with an overhang or
                    // a negative bearing; those pixels are cut off.
                    if (column < 0 || column >= image.Width)
                    {
                        continue;
                    }
                    std::uint8_t& target =
                        coverage[static_cast<std::size_t>(row) * width + static_cast<std::size_t>(column)];
                    // Boxes of neighbouring glyphs can overlap, so coverage is added: overwriting
                    // would let one glyph's blank corner wipe out the edge of the one before. The
                    // sum is capped, 200 + 100 giving 255.
                    const unsigned value =
                        target + glyphPixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                                             static_cast<std::size_t>(x)];
                    target = static_cast<std::uint8_t>(std::min(255U, value));
                }
            }
        }
    }
    image.Rgba.resize(coverage.size() * 4);
    for (std::size_t i = 0; i < coverage.size(); ++i)
    {
        // Fully transparent pixels are white too, so filtering between pixels changes only the
        // alpha and leaves no dark rim.
        image.Rgba[4 * i] = image.Rgba[4 * i + 1] = image.Rgba[4 * i + 2] = 255;
        image.Rgba[4 * i + 3] = coverage[i];
    }
    return image;
}

} // namespace Platform
