#pragma once

#include "core/data/Direction.h"
#include "engine/input/SwipeDirection.h"
#include "engine/scene/Behaviour.h"
#include "view/game/PuzzleSpawner.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>

namespace Engine
{
class SwipeRecognizer;
class TapRecognizer;
struct Swipe;
} // namespace Engine

namespace View::Items
{
class NodeView;
}

namespace View::Game
{
class BoardAction;
class PuzzleScale;
} // namespace View::Game

namespace View::Control
{

// Turns a swipe on the screen into a move request for this board: the node under the swipe's
// start point (or, failing that, its end point) and one of the four directions, handed to the
// move queue. The node is found by a ray from the main camera through the point against this
// board's own hit box, so nothing else in the scene (an interface control, a neighbouring board)
// takes the swipe; the hit point is taken into the board's frame, into grid units, corrected for
// the board's tilt, and rounded to the nearest grid point, whose node it is (if any).
//
// The swipe and tap recognizers are made and registered when the board input is created (boards
// are disabled before their first frame); a disabled board input ignores what they report. Taps
// have no effect on the game.
class BoardInput final : public Engine::Behaviour
{
public:
    // Rays reach this far (world units).
    static constexpr float RayLength = 100.0f;
    // Degrees to radians, as the tilt correction has it.
    static constexpr float DegreesToRadians = 0.017453292f;

    explicit BoardInput(Engine::SceneObject& owner);
    ~BoardInput() override;

    void Awake() override;
    void OnDestroy() override;

    // The node views of the level now shown.
    void Init(const Game::NodeViewMap& nodeMap) { _nodeMap = &nodeMap; }

    float MinSwipeDistanceCm() const;

    // The node view under a screen position (pixels, y up), or null.
    Items::NodeView* GetNearestNode(glm::vec2 screenPoint) const;
    // The board-frame point, in grid units and corrected for the tilt, that a world point on the
    // board's hit box stands for.
    glm::vec2 GridPoint(glm::vec3 worldPoint) const;

    // The board's direction for the engine's swipe direction: None for the diagonals.
    static Core::Data::Direction ToDirection(Engine::SwipeDirection swipe);

    Engine::SwipeRecognizer* SwipeRecognizer() const { return _swipeRecognizer.get(); }
    Engine::TapRecognizer* TapRecognizer() const { return _tapRecognizer.get(); }

private:
    void OnSwipe(const Engine::Swipe& swipe);

    Game::BoardAction* _boardAction = nullptr;
    Game::PuzzleScale* _puzzleScale = nullptr;
    const Game::NodeViewMap* _nodeMap = nullptr;
    std::unique_ptr<Engine::SwipeRecognizer> _swipeRecognizer;
    std::unique_ptr<Engine::TapRecognizer> _tapRecognizer;
};

} // namespace View::Control
