#pragma once

#include "engine/scene/Component.h"

namespace View::Items
{

// Marks the scene object of an arc view. Colour owners of other items leave the renderers of such
// objects alone, so an arc riding on a node (it is a child of the node while it is carried) keeps
// its own colour when the node's colour changes.
//
// The arc view derives from it (class ArcView : public Engine::Behaviour, public ArcMarker), so
// SceneObject::GetComponent<ArcMarker>() finds the view itself; an object can also carry a plain
// ArcMarkerComponent.
class ArcMarker
{
public:
    virtual ~ArcMarker() = default;

protected:
    ArcMarker() = default;
    ArcMarker(const ArcMarker&) = default;
    ArcMarker& operator=(const ArcMarker&) = default;
};

// The marker on its own, for an arc object whose view sits elsewhere.
class ArcMarkerComponent final : public Engine::Component, public ArcMarker
{
public:
    explicit ArcMarkerComponent(Engine::SceneObject& owner) : Component(owner) {}
};

} // namespace View::Items
