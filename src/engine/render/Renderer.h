#pragma once

#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace Engine
{

// Something the backend draws at its object's world placement, with its own material. A disabled
// renderer, or one on an inactive object, is not drawn. Renderers with a higher SortingOrder are
// drawn later (on top) among transparent things.
class Renderer : public Component
{
public:
    Engine::Material& Material() { return _material; }
    const Engine::Material& Material() const { return _material; }

    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

protected:
    Renderer(SceneObject& owner, ComponentKind kind) : Component(owner, kind) {}

private:
    Engine::Material _material;
    int _sortingOrder = 0;
};

} // namespace Engine
