#pragma once

#include <glm/vec4.hpp>

namespace Engine
{

// Four floats r, g, b, a in 0..1.
using Color = glm::vec4;

namespace Colors
{
inline constexpr Color White{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Clear{0.0f, 0.0f, 0.0f, 0.0f};
} // namespace Colors

// A colour from 8-bit channels, each divided by 255.
constexpr Color FromBytes(int r, int g, int b, int a = 255)
{
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
            static_cast<float>(a) / 255.0f};
}

} // namespace Engine
