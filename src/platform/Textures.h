#pragma once

#include "platform/GlHandles.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace Platform
{

// The images the scene names, drawn in code: "Circle" (a crisp disc), "SoftCircle" (a glow that
// fades to the edge), "Ring", "White", and the pointer images "Cursor" (a ring) and "CursorHot" (a
// disc, while pressed), white with a dark rim so they show on light and dark boards alike. Needs a
// current GL context.
class Textures
{
public:
    static constexpr int Size = 64;

    Textures();

    // The texture of that name; unknown names (and the empty name) give 0, which draws untextured.
    GLuint Find(std::string_view name) const;
    // The RGBA pixels of a named image, rows from the top (for the pointer image); empty if unknown.
    static std::vector<std::uint8_t> Pixels(std::string_view name);
    static bool Knows(std::string_view name);

private:
    static constexpr std::array<std::string_view, 6> Names{"Circle", "SoftCircle", "Ring",
                                                           "White",  "Cursor",     "CursorHot"};
    std::array<GlTexture, Names.size()> _textures;
};

} // namespace Platform
