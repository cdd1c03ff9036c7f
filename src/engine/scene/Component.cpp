/*
 * Answers questions about world and activity through the owning object, so neither is stored here.
 */
#include "engine/scene/Component.h"

#include "engine/scene/SceneObject.h"

namespace Engine
{

World& Component::World() const
{
    return _owner.World();
}

bool Component::IsActiveAndEnabled() const
{
    return _enabled && _owner.ActiveInHierarchy();
}

} // namespace Engine
