#include "platform/Textures.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace Platform
{

bool Textures::Knows(std::string_view name)
{
    return std::find(Names.begin(), Names.end(), name) != Names.end();
}

std::vector<std::uint8_t> Textures::Pixels(std::string_view name)
{
    if (!Knows(name))
    {
        return {};
    }
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(Size * Size * 4), 255);
    const float half = static_cast<float>(Size) * 0.5f;
    for (int y = 0; y < Size; ++y)
    {
        for (int x = 0; x < Size; ++x)
        {
            // Distance from the centre in radii, measured at the pixel's centre.
            const float dx = (static_cast<float>(x) + 0.5f - half) / half;
            const float dy = (static_cast<float>(y) + 0.5f - half) / half;
            const float r = std::sqrt(dx * dx + dy * dy);
            const float edge = 1.5f / half; // one and a half pixels of soft edge
            float alpha = 1.0f;
            if (name == "Circle")
            {
                alpha = std::clamp((1.0f - r) / edge, 0.0f, 1.0f);
            }
            else if (name == "SoftCircle")
            {
                const float t = std::clamp(1.0f - r, 0.0f, 1.0f);
                alpha = t * t;
            }
            else if (name == "Ring")
            {
                alpha =
                    std::clamp((1.0f - r) / edge, 0.0f, 1.0f) * std::clamp((r - 0.78f) / edge, 0.0f, 1.0f);
            }
            else if (name == "Cursor" || name == "CursorHot")
            {
                // A white body (a ring, or a disc when pressed) inside a dark rim.
                const float outer = std::clamp((1.0f - r) / edge, 0.0f, 1.0f);
                const float inner = name == "Cursor" ? std::clamp((r - 0.45f) / edge, 0.0f, 1.0f) : 1.0f;
                alpha = outer * inner;
                const float rim = std::clamp((r - 0.8f) / edge, 0.0f, 1.0f);
                const auto shade = static_cast<std::uint8_t>(std::lround(255.0f - rim * 215.0f));
                const auto index = static_cast<std::size_t>((y * Size + x) * 4);
                pixels[index] = pixels[index + 1] = shade;
                pixels[index + 2] = static_cast<std::uint8_t>(std::min(255, shade + 20));
            }
            pixels[static_cast<std::size_t>((y * Size + x) * 4 + 3)] =
                static_cast<std::uint8_t>(std::lround(alpha * 255.0f));
        }
    }
    return pixels;
}

Textures::Textures()
{
    for (std::size_t i = 0; i < Names.size(); ++i)
    {
        const std::vector<std::uint8_t> pixels = Pixels(Names[i]);
        _textures[i] = MakeGlTexture();
        glBindTexture(GL_TEXTURE_2D, _textures[i].Get());
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, Size, Size, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        // No mipmaps: making them costs the software renderer a shader compile at start-up, and the
        // images are soft enough to shrink well.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
}

GLuint Textures::Find(std::string_view name) const
{
    const auto found = std::find(Names.begin(), Names.end(), name);
    return found == Names.end() ? 0U : _textures[static_cast<std::size_t>(found - Names.begin())].Get();
}

} // namespace Platform
