#include "engine/scene/Euler.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>
#include <glm/trigonometric.hpp>

namespace Engine::Euler
{

glm::quat ToQuaternion(glm::vec3 degrees)
{
    const glm::quat x = glm::angleAxis(glm::radians(degrees.x), glm::vec3{1.0f, 0.0f, 0.0f});
    const glm::quat y = glm::angleAxis(glm::radians(degrees.y), glm::vec3{0.0f, 1.0f, 0.0f});
    const glm::quat z = glm::angleAxis(glm::radians(degrees.z), glm::vec3{0.0f, 0.0f, 1.0f});
    return glm::normalize(y * x * z);
}

float Normalize(float degrees)
{
    float result = std::fmod(degrees, 360.0f);
    if (result < 0.0f)
        result += 360.0f;
    // fmod of a tiny negative number plus 360 rounds to exactly 360.
    if (result >= 360.0f)
        result -= 360.0f;
    return result;
}

glm::vec3 FromQuaternion(const glm::quat& rotation)
{
    // R = Ry * Rx * Rz. With m[row][col]: m12 = -sin x, m02 = sin y cos x, m22 = cos y cos x,
    // m10 = cos x sin z, m11 = cos x cos z. glm stores columns, so m[row][col] is matrix[col][row].
    const glm::mat3 matrix = glm::mat3_cast(glm::normalize(rotation));
    const auto m = [&matrix](int row, int col) { return static_cast<double>(matrix[col][row]); };

    const double sinX = std::clamp(-m(1, 2), -1.0, 1.0);
    double x = std::asin(sinX);
    double y = 0.0;
    double z = 0.0;
    if (std::abs(sinX) < 0.9999995)
    {
        y = std::atan2(m(0, 2), m(2, 2));
        z = std::atan2(m(1, 0), m(1, 1));
    }
    else
    {
        // Gimbal lock: only y and z together are known. z = 0 and y carries the turn:
        // then m00 = cos y and m20 = -sin y.
        x = sinX > 0.0 ? glm::half_pi<double>() : -glm::half_pi<double>();
        y = std::atan2(-m(2, 0), m(0, 0));
    }
    return {Normalize(static_cast<float>(glm::degrees(x))), Normalize(static_cast<float>(glm::degrees(y))),
            Normalize(static_cast<float>(glm::degrees(z)))};
}

} // namespace Engine::Euler
