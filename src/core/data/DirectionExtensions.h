#pragma once

#include "core/data/Direction.h"
#include "core/data/Point.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace Core::Data::DirectionExtensions
{

Direction Opposite(Direction direction);
// The grid step of the direction.
Point ToPoint(Direction direction);
// The grid step as a 3D unit vector with z = 0.
glm::vec3 Vector(Direction direction);
// A turn about z that points an item drawn along +x in the direction.
glm::quat Rotation(Direction direction);
// The direction's unit vector turned a quarter turn clockwise: the axis nodes turn about.
glm::vec3 Axis(Direction direction);
// |n| quarter turns, counter-clockwise for n > 0 and clockwise for n < 0; None stays None.
Direction Rotated(Direction direction, int n);

bool IsHorizontal(Direction direction);
bool IsVertical(Direction direction);
bool IsDownLeft(Direction direction);

// Left, else Right, else Up, else Down; anything else (the diagonals too) gives None.
Direction ToDirection(SwipeDirection swipe);

} // namespace Core::Data::DirectionExtensions
