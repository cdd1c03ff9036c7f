/*
 * Answers geometric questions about directions from one table with a row per direction, so steps,
 * vectors, angles and turns are kept side by side and must be changed together. Lookup picks the
 * row by the enum's value, while a clockwise turn searches the table in reverse instead of having
 * a column of its own. None has a row of zeros, so it needs no special case.
 */
#include "core/data/DirectionExtensions.h"

#include <array>
#include <glm/gtc/constants.hpp>

namespace Core::Data::DirectionExtensions
{

namespace
{

// One row of the table; rotated is the direction after a quarter turn counter-clockwise.
struct Entry
{
    Direction opposite;
    Point point;
    glm::vec3 vector;
    float rotationZ; // degrees
    glm::vec3 axis;
    Direction rotated;
};

// Indexed by the direction's value: None, Up, Down, Left, Right.
const std::array<Entry, 5> Table{{
    {Direction::None, {0, 0}, {0, 0, 0}, 0.0f, {0, 0, 0}, Direction::None},
    {Direction::Down, {0, 1}, {0, 1, 0}, 90.0f, {1, 0, 0}, Direction::Left},
    {Direction::Up, {0, -1}, {0, -1, 0}, 270.0f, {-1, 0, 0}, Direction::Right},
    {Direction::Right, {-1, 0}, {-1, 0, 0}, 180.0f, {0, 1, 0}, Direction::Down},
    {Direction::Left, {1, 0}, {1, 0, 0}, 0.0f, {0, -1, 0}, Direction::Up},
}};

// Values outside the enum, negative ones included, fall back to the None row.
const Entry& Lookup(Direction direction)
{
    auto index = static_cast<std::size_t>(direction);
    return index < Table.size() ? Table[index] : Table[0];
}

// The inverse of RotatedDirections: a quarter turn clockwise.
Direction RotatedClockwise(Direction direction)
{
    // Each direction occurs exactly once in the rotated column, so the match is unique: for Up it
    // is row 4, Right.
    for (std::size_t i = 0; i < Table.size(); ++i)
        if (Table[i].rotated == direction)
            return static_cast<Direction>(i);
    return Direction::None;
}

} // namespace

Direction Opposite(Direction direction)
{
    return Lookup(direction).opposite;
}
Point ToPoint(Direction direction)
{
    return Lookup(direction).point;
}
glm::vec3 Vector(Direction direction)
{
    return Lookup(direction).vector;
}

glm::quat Rotation(Direction direction)
{
    // None has angle 0 and so gives the same identity rotation as Right.
    return glm::angleAxis(glm::radians(Lookup(direction).rotationZ), glm::vec3(0, 0, 1));
}

glm::vec3 Axis(Direction direction)
{
    return Lookup(direction).axis;
}

Direction Rotated(Direction direction, int n)
{
    while (n != 0)
    {
        // One quarter turn per pass while n moves towards zero: Up with n = 2 goes to Left, then
        // Down; with n = -1 it goes to Right.
        direction = n > 0 ? Lookup(direction).rotated : RotatedClockwise(direction);
        n += n > 0 ? -1 : 1;
    }
    return direction;
}

bool IsHorizontal(Direction direction)
{
    return direction == Direction::Left || direction == Direction::Right;
}
bool IsVertical(Direction direction)
{
    return direction == Direction::Up || direction == Direction::Down;
}
bool IsDownLeft(Direction direction)
{
    return direction == Direction::Down || direction == Direction::Left;
}

Direction ToDirection(SwipeDirection swipe)
{
    // The order of the tests decides when several flags are set: Left | Up gives Left.
    if (HasFlag(swipe, SwipeDirection::Left))
        return Direction::Left;
    if (HasFlag(swipe, SwipeDirection::Right))
        return Direction::Right;
    if (HasFlag(swipe, SwipeDirection::Up))
        return Direction::Up;
    if (HasFlag(swipe, SwipeDirection::Down))
        return Direction::Down;
    return Direction::None;
}

} // namespace Core::Data::DirectionExtensions
