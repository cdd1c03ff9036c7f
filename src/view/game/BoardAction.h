#pragma once

#include "core/data/Direction.h"
#include "engine/Event.h"
#include "engine/scene/Behaviour.h"
#include "view/control/GameClip.h"

#include <cstddef>
#include <deque>
#include <utility>

namespace View::Control
{
class GameBoardAudio;
class MoveDisplay;
} // namespace View::Control

namespace View::Items
{
class NodeView;
}

namespace View::Game
{

class PuzzleState;
class PuzzleView;

// The move queue of a board: it plays the player's move requests (a node view and a direction),
// queues up to MaxMovesInQueue of them while the board is still animating and drops the rest,
// lets only the scripted swipe through in a tutorial, asks the board controller to apply a
// request, starts the matching animations and sounds (a refused request shakes or rolls its node),
// brightens the player's island and darkens the rest, and each time a move's animations have
// ended shows the move counts on the move display (the scene object tagged "MoveDisplay", looked
// up when the board object is made; a scene without one shows no counts), detects the win, shows
// it and reports it (PuzzleWin). The view update of a board being set up is no win: the level's
// set-up pull, still to come, may split the final node off the start island.
class BoardAction final : public Engine::Behaviour
{
public:
    static constexpr std::size_t MaxMovesInQueue = 2;
    // Volume of the feedback for a refused request and of the win sound.
    static constexpr float FeedbackVolume = 1.0f;

    explicit BoardAction(Engine::SceneObject& owner);

    void Awake() override;
    void OnDestroy() override;

    // Plays, queues or drops the request (nothing while disabled).
    void Play(Items::NodeView& node, Core::Data::Direction dir);
    // A new level: the count of requests played starts again; queued requests are dropped.
    void Init();
    // Drops the queued requests (the board they name is going).
    void DropQueue() { _moveQueue.clear(); }
    // Brightens the player's nodes and arcs and the held arc, darkens the others, and has the
    // fields that can take the held arc pulse while the others fade out.
    void HighlightAll();

    bool ViewUpdating() const { return _viewUpdating; }
    std::size_t QueuedMoves() const { return _moveQueue.size(); }
    int NumActions() const { return _numActions; }

    // Raised at a win with the level number, after the final push's quarter turn.
    Engine::Event<int> PuzzleWin;

private:
    void OnViewUpdated();
    bool Busy(const Items::NodeView& node) const;
    void PlayClip(Control::GameClip clip);

    PuzzleView* _puzzleView = nullptr;
    PuzzleState* _puzzleState = nullptr;
    Control::GameBoardAudio* _gameAudio = nullptr;
    Control::MoveDisplay* _moveDisplay = nullptr;
    std::deque<std::pair<Items::NodeView*, Core::Data::Direction>> _moveQueue;
    bool _viewUpdating = false;
    int _numActions = 0;
    Engine::Subscription _viewUpdatedToken;
};

} // namespace View::Game
