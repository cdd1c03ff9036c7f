#include "engine/physics/Physics.h"

#include "engine/scene/SceneObject.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace Engine
{

bool Physics::Intersect(const BoxCollider& collider, const Ray& ray, float maxDistance, float& distance)
{
    // In the box's own frame the ray's parameter is still the world distance: the direction is
    // carried over as a vector, not normalised again.
    const SceneObject& owner = collider.Owner();
    const glm::vec3 scale = owner.LossyScale();
    if (scale.x == 0.0f || scale.y == 0.0f || scale.z == 0.0f)
        return false; // collapsed to nothing by its scale
    const glm::vec3 origin = owner.InverseTransformPoint(ray.Origin) - collider.Center();
    const glm::vec3 direction = owner.InverseTransformVector(ray.Direction);
    const glm::vec3 half = glm::abs(collider.Size()) * 0.5f;

    float enter = -Infinity;
    float leave = Infinity;
    for (int axis = 0; axis < 3; ++axis)
    {
        if (direction[axis] == 0.0f)
        {
            if (origin[axis] < -half[axis] || origin[axis] > half[axis])
                return false;
            continue;
        }
        float t0 = (-half[axis] - origin[axis]) / direction[axis];
        float t1 = (half[axis] - origin[axis]) / direction[axis];
        if (t0 > t1)
            std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave)
            return false;
    }
    // Starting inside (enter < 0) is no hit; a ray lying in a flat box's plane never enters it.
    if (!(enter >= 0.0f) || enter > maxDistance || !std::isfinite(enter))
        return false;
    distance = enter;
    return true;
}

bool Physics::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit, Layer layer) const
{
    const float length = glm::length(ray.Direction);
    if (!(length > 0.0f) || !(maxDistance >= 0.0f))
        return false;
    const Ray unit{ray.Origin, ray.Direction / length};

    bool found = false;
    float nearest = maxDistance;
    for (BoxCollider* collider : _colliders)
    {
        if (!collider->IsActiveAndEnabled() || collider->Owner().LayerInHierarchy() != layer)
            continue;
        float distance = 0.0f;
        if (Intersect(*collider, unit, nearest, distance) && (!found || distance < nearest))
        {
            found = true;
            nearest = distance;
            hit.Collider = collider;
            hit.Distance = distance;
        }
    }
    if (found)
        hit.Point = unit.GetPoint(hit.Distance);
    return found;
}

} // namespace Engine
