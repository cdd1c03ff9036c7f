/*
 * Moves the object to a viewport point of the camera showing its layer, plus an offset along that
 * camera's axes.
 */
#include "engine/camera/ScreenAnchor.h"

#include "engine/World.h"
#include "engine/camera/Camera.h"

namespace Engine
{

const Camera* ScreenAnchor::ViewingCamera() const
{
    return World().CameraFor(Owner().LayerInHierarchy());
}

bool ScreenAnchor::Place()
{
    const Camera* camera = ViewingCamera();
    if (camera == nullptr)
        return false;
    const glm::vec3 anchor = camera->ViewportToWorldPoint(glm::vec3{_anchor, _distance});
    // Rotating the offset keeps it aligned with the screen of a turned camera.
    Owner().SetPosition(anchor + camera->Owner().Rotation() * glm::vec3{_offset, 0.0f});
    return true;
}

} // namespace Engine
