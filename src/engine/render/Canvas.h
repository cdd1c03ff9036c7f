#pragma once

#include "engine/scene/Component.h"

#include <glm/vec2.hpp>

namespace Engine
{

// A world-space user-interface surface: its object's placement places it in the scene like any
// other object, and the text labels on its descendants are drawn on it. Size is the canvas's
// rectangle in its own units, centred on the object; UnitsPerPixel scales label font sizes (given
// in canvas pixels) into those units.
class Canvas : public Component
{
public:
    explicit Canvas(SceneObject& owner) : Component(owner, ComponentKind::Canvas) {}

    glm::vec2 Size() const { return _size; }
    void SetSize(glm::vec2 size) { _size = size; }
    float UnitsPerPixel() const { return _unitsPerPixel; }
    void SetUnitsPerPixel(float units) { _unitsPerPixel = units; }
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

private:
    glm::vec2 _size{100.0f, 100.0f};
    float _unitsPerPixel = 0.01f;
    int _sortingOrder = 0;
};

} // namespace Engine
