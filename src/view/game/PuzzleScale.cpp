/*
 * Sizes, tilts and centres a board object and fits its hit box to it. Init stores the dimensions
 * and offset, starts the slide, raises PuzzleInit and then sizes the collider from the stored
 * values. The scale factors come from the game's definitions at each call, while the resting place
 * is recorded once and reused by every layout.
 */
#include "view/game/PuzzleScale.h"

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenSystem.h"
#include "view/control/GameDef.h"

#include <cmath>

namespace View::Game
{

namespace
{

constexpr float DegreesToRadians = 0.017453292f;

} // namespace

PuzzleScale::PuzzleScale(Engine::SceneObject& owner) : Behaviour(owner) {}

void PuzzleScale::Awake()
{
    FindCollider();
}

// The flag is set even when nothing is found, so the search runs once and a collider added later
// is not picked up.
void PuzzleScale::FindCollider()
{
    if (!_colliderLookedUp)
    {
        _collider = Owner().GetComponent<Engine::BoxCollider>();
        _colliderLookedUp = true;
    }
}

float PuzzleScale::Scaling() const
{
    return Control::GameDef::Get(World()).Scaling;
}

float PuzzleScale::NodeScaling() const
{
    return Control::GameDef::Get(World()).NodeScaling;
}

glm::vec3 PuzzleScale::BoardRotation() const
{
    return Control::GameDef::Get(World()).BoardRotation;
}

glm::vec2 PuzzleScale::Margin() const
{
    return NodeScaling() * glm::vec2(2.0f, 3.0f);
}

glm::vec2 PuzzleScale::Scale(glm::vec2 boardPos) const
{
    return boardPos * Scaling();
}

void PuzzleScale::Init(Core::Data::Point startNode, Core::Data::Point boardSize)
{
    static_cast<void>(startNode);
    Engine::SceneObject& board = Owner();

    // With a Scaling of 2, a board of 3 x 2 steps gets dimensions (6, 4) and offset (-3, -2). Grid
    // point (0, 0) is the object's origin, so this offset centres the grid on the resting place.
    _dimensions = Scale(boardSize.ToVector2());
    board.SetLocalEulerAngles(BoardRotation());
    _offset = -_dimensions / 2.0f;

    const glm::vec3 shift{_offset.x, _offset.y, 0.0f};
    if (!_initialPositionRecorded)
    {
        // The resting place is recorded once, whatever it is; a flag rather than the (-1, -1, -1)
        // marker keeps a board that happens to rest exactly there from drifting at every layout.
        _initialPosition = board.LocalPosition();
        _initialPositionRecorded = true;
        board.SetLocalPosition(_initialPosition + shift);
    }
    // The target is built from the recorded resting place, not from the current position, so a
    // layout during or after a slide does not accumulate offsets.
    Engine::TweenSystem::Of(World())
        .MoveLocal(board, _initialPosition + shift, SlideTime)
        .SetEase(Engine::EaseType::InOutSine);

    PuzzleInit.Raise();
    ResizeHitBox();
}

void PuzzleScale::ResizeHitBox()
{
    // A layout before the behaviour was awoken still finds the collider.
    FindCollider();
    if (_collider == nullptr)
    {
        Engine::Log::Warning("PuzzleScale: the board object \"" + Owner().Name() +
                             "\" has no BoxCollider; its hit box is not sized");
        return;
    }
    const float nodeScaling = NodeScaling();
    const glm::vec3 euler = Owner().EulerAngles();
    // The sines are added to the size as plain lengths. For dimensions (6, 4), offset (-3, -2), a
    // NodeScaling of 1 and angles x = 30°, y = 0°, tilt is (0, 0.5), the size (10, 8.5, 0) and the
    // centre (3, 1.75, -0.5).
    const glm::vec2 tilt{std::sin(euler.y * DegreesToRadians), std::sin(euler.x * DegreesToRadians)};
    const float border = 4.0f * nodeScaling;
    _collider->SetSize({_dimensions.x + border + tilt.x, _dimensions.y + border + tilt.y, 0.0f});
    _collider->SetCenter(glm::vec3(-_offset.x, -_offset.y, 0.0f) +
                         glm::vec3(0.0f, 0.0f, -1.0f) * nodeScaling / 2.0f +
                         glm::vec3(tilt.x, -tilt.y, 0.0f) / 2.0f);
}

} // namespace View::Game
