/*
 * Converts points between screen, viewport and world space for an orthographic view and builds the
 * matching matrices and rays. Viewport space is the hub: the screen conversions go through it, and
 * the world conversions combine the view's half extents with the owner's rotation and position.
 * Results are computed on each call from the current screen, size and owner, so nothing has to be
 * refreshed after a change.
 */
#include "engine/camera/Camera.h"

#include "engine/World.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine
{

float Camera::PixelWidth() const
{
    return static_cast<float>(World().Screen().Width);
}
float Camera::PixelHeight() const
{
    return static_cast<float>(World().Screen().Height);
}

float Camera::Aspect() const
{
    const float height = PixelHeight();
    return height > 0.0f ? PixelWidth() / height : 1.0f;
}

glm::vec3 Camera::ScreenToViewportPoint(glm::vec3 screen) const
{
    const float width = PixelWidth();
    const float height = PixelHeight();
    return {width > 0.0f ? screen.x / width : 0.0f, height > 0.0f ? screen.y / height : 0.0f, screen.z};
}

glm::vec3 Camera::ViewportToScreenPoint(glm::vec3 viewport) const
{
    return {viewport.x * PixelWidth(), viewport.y * PixelHeight(), viewport.z};
}

glm::vec3 Camera::ViewportToWorldPoint(glm::vec3 viewport) const
{
    const float halfHeight = _orthographicSize;
    const float halfWidth = _orthographicSize * Aspect();
    // With size 5 and aspect 2, viewport x 0.75 gives (1.5 - 1) * 10 = 5 units right of the
    // centre.
    const glm::vec3 local{(viewport.x * 2.0f - 1.0f) * halfWidth, (viewport.y * 2.0f - 1.0f) * halfHeight,
                          viewport.z};
    return Owner().Position() + Owner().Rotation() * local;
}

glm::vec3 Camera::WorldToViewportPoint(glm::vec3 world) const
{
    const glm::vec3 local = glm::inverse(Owner().Rotation()) * (world - Owner().Position());
    const float halfHeight = _orthographicSize;
    const float halfWidth = _orthographicSize * Aspect();
    // A view with no extent maps to its middle, 0.5, instead of dividing by zero.
    return {halfWidth != 0.0f ? (local.x / halfWidth + 1.0f) * 0.5f : 0.5f,
            halfHeight != 0.0f ? (local.y / halfHeight + 1.0f) * 0.5f : 0.5f, local.z};
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const
{
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const
{
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::mat4 Camera::ViewMatrix() const
{
    const glm::mat4 placement =
        glm::translate(glm::mat4{1.0f}, Owner().Position()) * glm::mat4_cast(Owner().Rotation());
    // The mirror applies after the inverse: a point 3 units ahead has z 3 in the camera's own
    // space and -3 in the result.
    return glm::scale(glm::mat4{1.0f}, glm::vec3{1.0f, 1.0f, -1.0f}) * glm::inverse(placement);
}

glm::mat4 Camera::ProjectionMatrix() const
{
    const float halfHeight = _orthographicSize;
    const float halfWidth = _orthographicSize * Aspect();
    return glm::ortho(-halfWidth, halfWidth, -halfHeight, halfHeight, _near, _far);
}

Ray Camera::ViewportPointToRay(glm::vec2 viewport) const
{
    // The direction is the same for every point, as an orthographic view has parallel rays; only
    // the origin moves.
    return Ray{ViewportToWorldPoint(glm::vec3{viewport, _near}), Owner().Forward()};
}

Ray Camera::ScreenPointToRay(glm::vec2 screen) const
{
    const glm::vec3 viewport = ScreenToViewportPoint(glm::vec3{screen, 0.0f});
    return ViewportPointToRay(glm::vec2{viewport.x, viewport.y});
}

} // namespace Engine
