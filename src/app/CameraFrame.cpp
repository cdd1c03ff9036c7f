/*
 * Fits an orthographic camera to the x and y bounding box of some world points, leaving the
 * camera's own depth as it was.
 */
#include "app/CameraFrame.h"

#include "engine/camera/Camera.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <glm/common.hpp>
#include <glm/vec2.hpp>
#include <limits>

namespace App
{

void FrameCamera(Engine::Camera& camera, std::initializer_list<glm::vec3> worldPoints, float share)
{
    glm::vec2 low{std::numeric_limits<float>::max()};
    glm::vec2 high{std::numeric_limits<float>::lowest()};
    for (const glm::vec3& point : worldPoints)
    {
        low = glm::min(low, glm::vec2(point));
        high = glm::max(high, glm::vec2(point));
    }
    const glm::vec2 middle = (low + high) * 0.5f;
    const glm::vec2 half = (high - low) * 0.5f;
    Engine::SceneObject& eye = camera.Owner();
    eye.SetPosition({middle, eye.Position().z});
    const float aspect = camera.Aspect() > 0.0f ? camera.Aspect() : 1.0f;
    // The size is half the view's height, so half.x is divided by the aspect: half (4, 2) at
    // aspect 0.5 gives max(2, 8) = 8, and share 0.8 widens it to 10.
    camera.SetOrthographicSize(std::max(half.y, half.x / aspect) / share);
}

} // namespace App
