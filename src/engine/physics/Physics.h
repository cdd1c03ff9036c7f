#pragma once

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Ray.h"
#include "engine/scene/Layer.h"

#include <cstddef>
#include <limits>
#include <span>
#include <vector>

namespace Engine
{

struct RaycastHit
{
    BoxCollider* Collider = nullptr;
    glm::vec3 Point{0.0f}; // world
    float Distance = 0.0f; // from the ray's origin, world units
};

// The world's colliders and ray casts against them.
class Physics
{
public:
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // The nearest hit within maxDistance of the ray's origin among the colliders on the layer
    // (SceneObject::LayerInHierarchy); false when there is none. A ray that starts inside a box
    // does not hit that box. Of two boxes hit at the same distance, the one added first wins.
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit, Layer layer = Layer::World) const;
    // Where a ray meets one collider, ignoring the others and its enabled state.
    static bool Intersect(const BoxCollider& collider, const Ray& ray, float maxDistance, float& distance);

    std::span<BoxCollider* const> Colliders() const { return _colliders; }

    // World only.
    void Add(BoxCollider& collider) { _colliders.push_back(&collider); }
    void Remove(BoxCollider& collider) { std::erase(_colliders, &collider); }

private:
    std::vector<BoxCollider*> _colliders;
};

} // namespace Engine
