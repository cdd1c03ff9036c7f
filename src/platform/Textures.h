#pragma once

#include "platform/GlHandles.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace Platform
{

// The images the scene names, drawn in code: "Circle" (a crisp disc), "SoftCircle" (a glow that
// fades to the edge), "Ring", "White", the pointer images "Cursor" (a ring) and "CursorHot" (a
// disc, while pressed), and "CursorHand" (a hand pointing up with its index finger, for the
// tutorial's swipe cursor), white with a dark rim so they show on light and dark boards alike.
// Needs a current GL context.
class Textures
{
public:
    static constexpr int Size = 64;

    // A pixel of an image, from its top left.
    struct Pixel
    {
        int X = 0;
        int Y = 0;
    };
    // The tip of the hand's index finger in "CursorHand": the point that touches the board.
    static constexpr Pixel HandFingertip{26, 3};

    Textures();

    // The texture of that name; unknown names (and the empty name) give 0, which draws untextured.
    GLuint Find(std::string_view name) const;
    // The RGBA pixels of a named image, rows from the top (for the pointer image); empty if unknown.
    static std::vector<std::uint8_t> Pixels(std::string_view name);
    static bool Knows(std::string_view name);

private:
    static constexpr std::array<std::string_view, 7> Names{"Circle", "SoftCircle", "Ring",      "White",
                                                           "Cursor", "CursorHot",  "CursorHand"};
    std::array<GlTexture, Names.size()> _textures;
};

} // namespace Platform
