/*
 * Lists the four real directions and derives the perpendicular pair by turning once each way.
 */
#include "core/data/Directions.h"

#include "core/data/DirectionExtensions.h"

namespace Core::Data::Directions
{

std::vector<Direction> All()
{
    return {Direction::Up, Direction::Down, Direction::Left, Direction::Right};
}

std::array<Direction, 2> Orthogonal(Direction direction)
{
    // Right gives Up, then Down; None gives None twice.
    return {DirectionExtensions::Rotated(direction, 1), DirectionExtensions::Rotated(direction, -1)};
}

} // namespace Core::Data::Directions
