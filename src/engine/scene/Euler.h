#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

// Euler angles in degrees, applied about z, then x, then y: rotation = Ry * Rx * Rz.
namespace Engine::Euler
{

glm::quat ToQuaternion(glm::vec3 degrees);
// Angles in [0, 360) that ToQuaternion turns back into the same rotation. x lies in [0, 90] or
// [270, 360); at x = 90 or 270 (gimbal lock) z is 0 and y carries the whole turn about the vertical.
glm::vec3 FromQuaternion(const glm::quat& rotation);
// The angle mapped into [0, 360).
float Normalize(float degrees);

} // namespace Engine::Euler
