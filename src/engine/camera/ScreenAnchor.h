#pragma once

#include "engine/scene/Component.h"

#include <glm/vec2.hpp>

namespace Engine
{

class Camera;

// Pins its object to a point of the window, as seen by the camera that shows the object's layer
// (the screen camera for the interface, the main camera for the world):
// - Anchor: the point in viewport units, (0, 0) the window's lower left corner, (1, 1) its upper
//   right; UpperLeft, Top, ... name the corners and edge middles;
// - Offset: added in that camera's units, along its right and up axes (a panel 0.5 units in from
//   the upper left corner: anchor UpperLeft, offset (0.5, -0.5));
// - Distance: how far in front of the camera the object stands.
// The world places every anchored object at the start of each frame, and at once when the screen
// changes (World::SetScreen), so a resized window keeps the interface at its edges. The anchor
// owns its object's world position: animate the object's children, not the object itself.
class ScreenAnchor : public Component
{
public:
    static constexpr glm::vec2 LowerLeft{0.0f, 0.0f};
    static constexpr glm::vec2 Bottom{0.5f, 0.0f};
    static constexpr glm::vec2 LowerRight{1.0f, 0.0f};
    static constexpr glm::vec2 Left{0.0f, 0.5f};
    static constexpr glm::vec2 Centre{0.5f, 0.5f};
    static constexpr glm::vec2 Right{1.0f, 0.5f};
    static constexpr glm::vec2 UpperLeft{0.0f, 1.0f};
    static constexpr glm::vec2 Top{0.5f, 1.0f};
    static constexpr glm::vec2 UpperRight{1.0f, 1.0f};

    explicit ScreenAnchor(SceneObject& owner, glm::vec2 anchor = Centre, glm::vec2 offset = {0.0f, 0.0f},
                          float distance = 10.0f)
        : Component(owner, ComponentKind::ScreenAnchor), _anchor(anchor), _offset(offset), _distance(distance)
    {
    }

    glm::vec2 Anchor() const { return _anchor; }
    void SetAnchor(glm::vec2 anchor) { _anchor = anchor; }
    glm::vec2 Offset() const { return _offset; }
    void SetOffset(glm::vec2 offset) { _offset = offset; }
    float Distance() const { return _distance; }
    void SetDistance(float distance) { _distance = distance; }

    // The camera that shows the object (World::CameraFor its layer), or nullptr.
    const Camera* ViewingCamera() const;
    // Puts the object in its place now; false, leaving it where it is, without a camera.
    bool Place();

private:
    glm::vec2 _anchor;
    glm::vec2 _offset;
    float _distance;
};

} // namespace Engine
