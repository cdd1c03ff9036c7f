#pragma once

#include "core/data/Point.h"
#include "engine/Event.h"
#include "engine/scene/Behaviour.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Engine
{
class BoxCollider;
}

namespace View::Game
{

// Lays one board object out. Grid point (x, y) lies at (x, y, 0) × Scaling in the board object's
// frame (board units); depth runs along z, and what stands out of the board lies on its negative
// side. Init, for a board of a given size in grid steps:
//  1. Dimensions = size × Scaling;
//  2. the board object's local Euler angles = BoardRotation;
//  3. Offset = −Dimensions / 2;
//  4. on the first layout, the board object's local position becomes its resting place
//     (InitialPosition) and the board jumps to resting place + Offset;
//  5. a 1 s in-out sine slide to resting place + Offset (already there on the first layout; a
//     board object that shows a level of another size slides to its new place);
//  6. PuzzleInit is raised;
//  7. the hit box (the board object's BoxCollider) is sized: the board plus two node widths on
//     every side, widened by the board's tilt, flat, half a node width in front of the board.
// Scaling, NodeScaling and BoardRotation are read from the game's definitions at each use;
// Dimensions and Offset keep the values of the last layout.
class PuzzleScale final : public Engine::Behaviour
{
public:
    // The value InitialPosition reports until the first layout has recorded the resting place.
    static constexpr glm::vec3 UnsetPosition{-1.0f, -1.0f, -1.0f};
    static constexpr float SlideTime = 1.0f;

    explicit PuzzleScale(Engine::SceneObject& owner);

    void Awake() override;

    // Lays the board out for a board of boardSize grid steps. startNode is not used by the layout.
    void Init(Core::Data::Point startNode, Core::Data::Point boardSize);

    // Grid units to board units.
    glm::vec2 Scale(glm::vec2 boardPos) const;

    glm::vec2 Dimensions() const { return _dimensions; }
    glm::vec2 Offset() const { return _offset; }
    glm::vec3 InitialPosition() const { return _initialPosition; }
    // Room kept around a board when the camera is fitted to it: NodeScaling × (2, 3).
    glm::vec2 Margin() const;

    float Scaling() const;
    float NodeScaling() const;
    glm::vec3 BoardRotation() const;

    // Raised at the end of every layout, after the slide has started and before the hit box is
    // resized: listeners see the new Dimensions and Offset and still the old hit box.
    Engine::Event<> PuzzleInit;

private:
    void FindCollider();
    void ResizeHitBox();

    Engine::BoxCollider* _collider = nullptr;
    bool _colliderLookedUp = false;
    glm::vec2 _dimensions{0.0f};
    glm::vec2 _offset{0.0f};
    glm::vec3 _initialPosition = UnsetPosition;
    bool _initialPositionRecorded = false;
};

} // namespace View::Game
