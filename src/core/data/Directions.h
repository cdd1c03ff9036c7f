#pragma once

#include "core/data/Direction.h"

#include <array>
#include <vector>

namespace Core::Data::Directions
{

// Up, Down, Left, Right, in this order: the order fields are built around a node. A fresh copy.
std::vector<Direction> All();
// The two directions at right angles: Rotated(1) first, then Rotated(-1).
std::array<Direction, 2> Orthogonal(Direction direction);

} // namespace Core::Data::Directions
