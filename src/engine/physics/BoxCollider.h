#pragma once

#include "engine/scene/Component.h"

#include <glm/vec3.hpp>

namespace Engine
{

// A box-shaped volume that rays hit: Center and Size in the object's own frame, so the box turns
// and scales with its object. A size of zero along one axis makes a flat rectangle, which rays
// still hit. Disabled colliders, those on inactive objects and those whose object is scaled to
// zero along an axis are not hit.
class BoxCollider : public Component
{
public:
    explicit BoxCollider(SceneObject& owner) : Component(owner, ComponentKind::BoxCollider) {}
    BoxCollider(SceneObject& owner, glm::vec3 center, glm::vec3 size)
        : Component(owner, ComponentKind::BoxCollider), _center(center), _size(size)
    {
    }

    glm::vec3 Center() const { return _center; }
    void SetCenter(glm::vec3 center) { _center = center; }
    glm::vec3 Size() const { return _size; }
    void SetSize(glm::vec3 size) { _size = size; }

private:
    glm::vec3 _center{0.0f};
    glm::vec3 _size{1.0f};
};

} // namespace Engine
