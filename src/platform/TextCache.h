#pragma once

#include "platform/FontRaster.h"
#include "platform/GlHandles.h"

#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Platform
{

// Text drawn once into a texture: white glyphs on clear, tinted when drawn.
struct TextTexture
{
    GlTexture Texture;
    glm::ivec2 Size{0}; // pixels
    int PixelSize = 0;  // the font size it was drawn at, after clamping
    std::int64_t LastUsedFrame = 0;
};

// Renders text with stb_truetype (FontRaster) into GL textures and keeps them while they are used,
// so a label that does not change costs nothing per frame. Text with line breaks ("\n") becomes
// several lines, one below the other, each placed across the text's width by the line alignment.
// Needs a current GL context for its whole life.
class TextCache
{
public:
    // Where the shorter lines of a text of several lines sit.
    enum class LineAlignment : std::uint8_t
    {
        Left,
        Centre,
        Right,
    };

    // Throws PlatformError (one line) when the font cannot be opened.
    explicit TextCache(std::string fontPath);
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;
    ~TextCache();

    // Throws the same PlatformError as the constructor when the font cannot be opened; needs no GL
    // context, so the game can say so before it opens a window.
    static void CheckFont(const std::string& fontPath);
    // DejaVu Sans, where the system keeps it (in the browser: where the page's files hold it).
    static const char* DefaultFontPath();

    // The texture of `text` at `pixelSize` (clamped to 6..256); nullptr for empty text or text that
    // the font cannot render. Valid until the next EndFrame.
    const TextTexture* Get(std::string_view text, int pixelSize, LineAlignment lines = LineAlignment::Left);
    // Textures not used for a few frames are let go.
    void EndFrame();
    std::size_t Size() const { return _entries.size(); }
    // Counts up whenever a texture is made: a texture name may then hold other text than before.
    std::uint64_t Version() const { return _version; }

private:
    // The line alignment is part of the key only for text of several lines (Left otherwise).
    struct Key
    {
        std::string Text;
        int PixelSize = 0;
        LineAlignment Lines = LineAlignment::Left;
        bool operator==(const Key&) const = default;
    };
    struct KeyView
    {
        std::string_view Text;
        int PixelSize = 0;
        LineAlignment Lines = LineAlignment::Left;
    };
    struct KeyHash
    {
        using is_transparent = void;
        std::size_t operator()(const Key& key) const
        {
            return (*this)(KeyView{key.Text, key.PixelSize, key.Lines});
        }
        std::size_t operator()(const KeyView& key) const
        {
            return std::hash<std::string_view>{}(key.Text) ^
                   (static_cast<std::size_t>(key.PixelSize) *
                    static_cast<std::size_t>(0x9E3779B97F4A7C15ULL)) ^
                   (static_cast<std::size_t>(key.Lines) << 1U);
        }
    };
    struct KeyEqual
    {
        using is_transparent = void;
        bool operator()(const Key& a, const Key& b) const { return a == b; }
        bool operator()(const KeyView& a, const Key& b) const
        {
            return a.PixelSize == b.PixelSize && a.Lines == b.Lines && a.Text == b.Text;
        }
        bool operator()(const Key& a, const KeyView& b) const { return (*this)(b, a); }
    };

    std::string _fontPath;
    std::unique_ptr<FontRaster> _font;
    std::unordered_map<Key, TextTexture, KeyHash, KeyEqual> _entries;
    std::int64_t _frame = 0;
    std::uint64_t _version = 0;
};

} // namespace Platform
