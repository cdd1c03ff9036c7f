#include "platform/Textures.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace Platform
{
namespace
{

// Signed distance, in pixels, from p to a capsule (a segment from a to b, grown by radius):
// negative inside.
float Capsule(float px, float py, float ax, float ay, float bx, float by, float radius)
{
    const float abx = bx - ax;
    const float aby = by - ay;
    const float t = std::clamp(((px - ax) * abx + (py - ay) * aby) / (abx * abx + aby * aby), 0.0f, 1.0f);
    const float dx = px - (ax + abx * t);
    const float dy = py - (ay + aby * t);
    return std::sqrt(dx * dx + dy * dy) - radius;
}

// Signed distance to a box from (left, top) to (right, bottom) with rounded corners.
float RoundedBox(float px, float py, float left, float top, float right, float bottom, float radius)
{
    const float cx = (left + right) * 0.5f;
    const float cy = (top + bottom) * 0.5f;
    const float qx = std::abs(px - cx) - ((right - left) * 0.5f - radius);
    const float qy = std::abs(py - cy) - ((bottom - top) * 0.5f - radius);
    const float outside =
        std::sqrt(std::max(qx, 0.0f) * std::max(qx, 0.0f) + std::max(qy, 0.0f) * std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

// Where pixel (x, y)'s four bytes begin in a Size x Size RGBA image.
std::size_t PixelOffset(int x, int y)
{
    return (static_cast<std::size_t>(y) * Textures::Size + static_cast<std::size_t>(x)) * 4;
}

// The hand: an index finger pointing up, three fingers folded beside it, the thumb across the palm
// on the left. Pixel coordinates from the top left. Alpha and shade (255 white body, dark rim and
// the lines where a finger lies over the palm or its neighbour).
void DrawHand(float px, float py, float& alpha, float& shade)
{
    const float fingertip = static_cast<float>(Textures::HandFingertip.Y);
    const std::array<float, 5> fingers{
        Capsule(px, py, 26.0f, fingertip + 6.0f, 26.0f, 36.0f, 6.0f), // index, pointing up
        Capsule(px, py, 37.5f, 28.0f, 37.5f, 38.0f, 5.5f),            // middle, folded
        Capsule(px, py, 47.5f, 31.0f, 47.5f, 40.0f, 5.0f),            // ring
        Capsule(px, py, 56.0f, 35.0f, 56.0f, 43.0f, 4.5f),            // little finger
        Capsule(px, py, 21.0f, 47.0f, 11.0f, 36.0f, 5.0f),            // thumb
    };
    const float palm = RoundedBox(px, py, 20.0f, 33.0f, 60.0f, 62.0f, 9.0f);
    float distance = palm;
    for (const float finger : fingers)
    {
        distance = std::min(distance, finger);
    }
    const float edge = 1.0f; // pixels of soft edge
    alpha = std::clamp(0.5f - distance / edge, 0.0f, 1.0f);
    // A dark rim 2.5 pixels wide inside the outline.
    float rim = std::clamp((distance + 2.5f) / edge + 0.5f, 0.0f, 1.0f);
    // Each finger's own outline where it lies over another part.
    for (std::size_t i = 0; i < fingers.size(); ++i)
    {
        float inOther = palm;
        for (std::size_t j = 0; j < fingers.size(); ++j)
        {
            inOther = j == i ? inOther : std::min(inOther, fingers[j]);
        }
        if (inOther < -1.5f)
        {
            rim = std::max(rim, std::clamp(1.0f - std::abs(fingers[i] + 0.75f) / 1.25f, 0.0f, 1.0f));
        }
    }
    shade = 255.0f - rim * 215.0f;
}

} // namespace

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
            else if (name == "CursorHand")
            {
                float shade = 255.0f;
                DrawHand(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, alpha, shade);
                const auto index = PixelOffset(x, y);
                pixels[index] = pixels[index + 1] = static_cast<std::uint8_t>(std::lround(shade));
                pixels[index + 2] = static_cast<std::uint8_t>(std::min(255L, std::lround(shade) + 20));
            }
            else if (name == "Cursor" || name == "CursorHot")
            {
                // A white body (a ring, or a disc when pressed) inside a dark rim.
                const float outer = std::clamp((1.0f - r) / edge, 0.0f, 1.0f);
                const float inner = name == "Cursor" ? std::clamp((r - 0.45f) / edge, 0.0f, 1.0f) : 1.0f;
                alpha = outer * inner;
                const float rim = std::clamp((r - 0.8f) / edge, 0.0f, 1.0f);
                const auto shade = static_cast<std::uint8_t>(std::lround(255.0f - rim * 215.0f));
                const auto index = PixelOffset(x, y);
                pixels[index] = pixels[index + 1] = shade;
                pixels[index + 2] = static_cast<std::uint8_t>(std::min(255, shade + 20));
            }
            pixels[PixelOffset(x, y) + 3] = static_cast<std::uint8_t>(std::lround(alpha * 255.0f));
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
