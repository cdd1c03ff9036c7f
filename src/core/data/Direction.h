#pragma once

#include <cstdint>
#include <string_view>

namespace Core::Data
{

// One of the four axis directions of the grid, or none.
enum class Direction : std::int32_t
{
    None = 0,
    Up = 1,
    Down = 2,
    Left = 3,
    Right = 4,
};

// The direction as the swipe recognizer reports it: any combination of these flags.
enum class SwipeDirection : std::uint32_t
{
    None = 0,
    Left = 1u << 0,
    Right = 1u << 1,
    Up = 1u << 2,
    Down = 1u << 3,
    UpLeft = 1u << 4,
    UpRight = 1u << 5,
    DownLeft = 1u << 6,
    DownRight = 1u << 7,
};

constexpr SwipeDirection operator|(SwipeDirection a, SwipeDirection b)
{
    return static_cast<SwipeDirection>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}

constexpr bool HasFlag(SwipeDirection value, SwipeDirection flag)
{
    return (static_cast<std::uint32_t>(value) & static_cast<std::uint32_t>(flag)) != 0;
}

// "None", "Up", "Down", "Left" or "Right".
std::string_view ToString(Direction direction);

// Reads a direction name regardless of case; false when the text names no direction.
bool TryParseDirection(std::string_view text, Direction& direction);

} // namespace Core::Data
