#pragma once

#include <cstdint>
#include <string_view>

namespace Engine
{

// Where a swipe went on the screen (y up): along an axis, or along one of the four diagonals
// between them. What a swipe means to a game (a board's four directions, say) is the game's to map.
enum class SwipeDirection : std::uint8_t
{
    None,
    Left,
    Right,
    Up,
    Down,
    UpLeft,
    UpRight,
    DownLeft,
    DownRight,
};

// "None", "Left", "Right", "Up", "Down", "UpLeft", "UpRight", "DownLeft" or "DownRight".
constexpr std::string_view ToString(SwipeDirection direction)
{
    switch (direction)
    {
    case SwipeDirection::Left:
        return "Left";
    case SwipeDirection::Right:
        return "Right";
    case SwipeDirection::Up:
        return "Up";
    case SwipeDirection::Down:
        return "Down";
    case SwipeDirection::UpLeft:
        return "UpLeft";
    case SwipeDirection::UpRight:
        return "UpRight";
    case SwipeDirection::DownLeft:
        return "DownLeft";
    case SwipeDirection::DownRight:
        return "DownRight";
    case SwipeDirection::None:
        break;
    }
    return "None";
}

} // namespace Engine
