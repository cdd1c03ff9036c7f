#pragma once

#include "core/data/Direction.h"
#include "engine/scene/Behaviour.h"

#include <cstdint>

namespace Core::Items
{
class Arc;
class Field;
class Node;
} // namespace Core::Items

namespace View::Game
{

class PuzzleScale;

// Places, turns and sizes one node, field or arc view from its board item, in the units of the
// board it belongs to (the PuzzleScale on its object or its nearest ancestor, looked up at each
// placement).
//
// A node view is a child of the board object and sits at its grid point × Scaling, sized
// NodeScaling. A field or arc view is a child of the node view at its item's Position, attached
// there keeping its world placement; it is put halfway to the other node, turned along the item's
// direction and stretched along its local x axis to span the gap between the two node bodies.
class ScaleScript final : public Engine::Behaviour
{
public:
    explicit ScaleScript(Engine::SceneObject& owner);

    void SetNode(const Core::Items::Node& node);
    void SetField(const Core::Items::Field& field);
    void SetArc(const Core::Items::Arc& arc);

    // Half the item's length in board units: 0 for a node, length × 0.5 × Scaling otherwise.
    float Length() const { return _length; }

private:
    void SetSpan(Core::Data::Direction direction, std::int32_t length);
    void FindPuzzleScale();
    float Scaling() const;
    float NodeScaling() const;

    PuzzleScale* _puzzleScale = nullptr;
    float _length = 0.0f;
};

} // namespace View::Game
