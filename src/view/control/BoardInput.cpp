/*
 * Picks the board node under a swipe and asks BoardAction to move it. Awake registers the
 * recognizers with the world's gestures; their callbacks lead to OnSwipe, which combines
 * ToDirection and GetNearestNode. Picking runs from screen point to camera ray, to a hit on the
 * board's box, through GridPoint into grid units, and ends in the node map. Init supplies that map
 * and only its address is kept, so it must outlive its use here; before Init no node is ever
 * found.
 */
#include "view/control/BoardInput.h"

#include "core/data/DirectionExtensions.h"
#include "core/data/Point.h"
#include "engine/World.h"
#include "engine/camera/Camera.h"
#include "engine/input/SwipeRecognizer.h"
#include "engine/input/TapRecognizer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "view/control/GameDef.h"
#include "view/game/BoardAction.h"
#include "view/game/PuzzleScale.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace View::Control
{

BoardInput::BoardInput(Engine::SceneObject& owner) : Behaviour(owner) {}

// Defined here because the header only forward-declares the recognizers, and unique_ptr needs
// their full types to delete them.
BoardInput::~BoardInput() = default;

float BoardInput::MinSwipeDistanceCm() const
{
    return GameDef::Get(World()).MinSwipeDistanceCm;
}

void BoardInput::Awake()
{
    _puzzleScale = Owner().GetComponent<Game::PuzzleScale>();
    _boardAction = Owner().GetComponent<Game::BoardAction>();

    _swipeRecognizer = std::make_unique<Engine::SwipeRecognizer>();
    // Read once, so a later change of the definition does not reach this recognizer.
    _swipeRecognizer->MinimumDistanceCm = MinSwipeDistanceCm();
    _swipeRecognizer->MinimumTouches = 1;
    _swipeRecognizer->MaximumTouches = 10;
    _swipeRecognizer->ThresholdSeconds = 1.0;
    _swipeRecognizer->Recognized.Subscribe([this](const Engine::Swipe& swipe) { OnSwipe(swipe); });
    World().Gestures().Register(*_swipeRecognizer);

    _tapRecognizer = std::make_unique<Engine::TapRecognizer>();
    _tapRecognizer->Recognized.Subscribe(
        [this](const Engine::Tap& tap)
        {
            if (Enabled())
                static_cast<void>(GetNearestNode(tap.Position));
        });
    World().Gestures().Register(*_tapRecognizer);
}

void BoardInput::OnDestroy()
{
    // Both are null if Awake never ran. Otherwise the gestures were given references to objects
    // this behaviour owns, so they are withdrawn before the unique_ptrs free them.
    if (_swipeRecognizer != nullptr && _tapRecognizer != nullptr)
    {
        World().Gestures().Unregister(*_swipeRecognizer);
        World().Gestures().Unregister(*_tapRecognizer);
    }
}

Core::Data::Direction BoardInput::ToDirection(Engine::SwipeDirection swipe)
{
    using Core::Data::SwipeDirection;
    SwipeDirection flags = SwipeDirection::None;
    switch (swipe)
    {
    case Engine::SwipeDirection::Left:
        flags = SwipeDirection::Left;
        break;
    case Engine::SwipeDirection::Right:
        flags = SwipeDirection::Right;
        break;
    case Engine::SwipeDirection::Up:
        flags = SwipeDirection::Up;
        break;
    case Engine::SwipeDirection::Down:
        flags = SwipeDirection::Down;
        break;
    case Engine::SwipeDirection::UpLeft:
        flags = SwipeDirection::UpLeft;
        break;
    case Engine::SwipeDirection::UpRight:
        flags = SwipeDirection::UpRight;
        break;
    case Engine::SwipeDirection::DownLeft:
        flags = SwipeDirection::DownLeft;
        break;
    case Engine::SwipeDirection::DownRight:
        flags = SwipeDirection::DownRight;
        break;
    case Engine::SwipeDirection::None:
        break;
    }
    return Core::Data::DirectionExtensions::ToDirection(flags);
}

void BoardInput::OnSwipe(const Engine::Swipe& swipe)
{
    if (!Enabled())
        return;
    const Core::Data::Direction dir = ToDirection(swipe.Direction);
    // The start point has priority: a swipe from one node to another moves the first. The end
    // point counts only when the start hits no node, as when the finger comes in from beside the
    // board.
    Items::NodeView* node = GetNearestNode(swipe.StartPoint);
    if (node == nullptr)
        node = GetNearestNode(swipe.EndPoint);
    if (dir != Core::Data::Direction::None && node != nullptr && _boardAction != nullptr)
        _boardAction->Play(*node, dir);
}

glm::vec2 BoardInput::GridPoint(glm::vec3 worldPoint) const
{
    const Engine::SceneObject& board = Owner();
    // Undoes the board's placement in reverse order: first the position, then the rotation.
    // Swapping the two would turn the point about the world's origin instead of the board's.
    glm::vec3 p = glm::inverse(board.Rotation()) * (worldPoint - board.Position());
    const float scaling = _puzzleScale != nullptr ? _puzzleScale->Scaling() : GameDef::Get(World()).Scaling;
    p /= scaling;
    const glm::vec3 euler = board.EulerAngles();
    // Shifts by half a grid unit times the sine of the tilt. A board turned 30 degrees about y
    // moves x by -0.25, and one turned 30 degrees about x moves y by +0.25; an untilted board gets
    // no shift.
    p -= glm::vec3(std::sin(euler.y * DegreesToRadians), -std::sin(euler.x * DegreesToRadians), 0.0f) / 2.0f;
    return {p.x, p.y};
}

Items::NodeView* BoardInput::GetNearestNode(glm::vec2 screenPoint) const
{
    const Engine::Camera* camera = World().MainCamera();
    const auto* hitBox = Owner().GetComponent<Engine::BoxCollider>();
    if (camera == nullptr || hitBox == nullptr || !hitBox->IsActiveAndEnabled() || _nodeMap == nullptr)
        return nullptr;
    const Engine::Ray ray = camera->ScreenPointToRay(screenPoint);
    float distance = 0.0f;
    if (!Engine::Physics::Intersect(*hitBox, ray, RayLength, distance))
        return nullptr;
    // A hit at (1.8, 0.3) looks up grid point (2, 0). A point without a node in the map gives
    // null, not the next closest node.
    const Core::Data::Point grid = Core::Data::Point::Round(GridPoint(ray.GetPoint(distance)));
    const auto found = _nodeMap->find(grid);
    return found == _nodeMap->end() ? nullptr : found->second;
}

} // namespace View::Control
