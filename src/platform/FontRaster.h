#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform
{

// Text drawn by the font: white glyphs whose coverage is the alpha, RGBA rows from the top.
struct TextImage
{
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Rgba;
};

// A TrueType font read whole into memory and rasterised with stb_truetype, the same on the desktop
// and in the browser. Sizes are the em size in pixels; a line is as tall as the font's ascent
// minus its descent, lines of a text with "\n" are one line gap apart.
class FontRaster
{
public:
    // Where the shorter lines of a text of several lines sit.
    enum class Alignment : std::uint8_t
    {
        Left,
        Centre,
        Right,
    };

    // nullptr and a reason in `error` when the file cannot be read or is no font.
    static std::unique_ptr<FontRaster> Open(const std::string& path, std::string& error);
    FontRaster(const FontRaster&) = delete;
    FontRaster& operator=(const FontRaster&) = delete;
    ~FontRaster();

    // An empty image for empty text. Bytes that are not UTF-8 show as the replacement character.
    TextImage Render(std::string_view text, int pixelSize, Alignment alignment = Alignment::Left) const;

private:
    struct Face;
    explicit FontRaster(std::unique_ptr<Face> face);

    std::unique_ptr<Face> _face;
};

// The code points of UTF-8 text; each byte that is not part of a well-formed sequence gives U+FFFD.
std::vector<char32_t> DecodeUtf8(std::string_view text);

} // namespace Platform
