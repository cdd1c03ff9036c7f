#pragma once

#include "core/data/Direction.h"
#include "core/data/Point.h"
#include "engine/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/tween/TweenId.h"
#include "view/tween/Action.h"

#include <cstdint>
#include <vector>

namespace View::Items
{
class ArcView;
class FieldView;
class NodeView;
} // namespace View::Items

namespace View::Game
{

class CursorSwipe;
class PuzzleInfo;
class PuzzleScale;
class PuzzleState;

// Turns the moves of the puzzle into motion on the board: sets a new level's views up (layout,
// title panel, tutorial cursor), turns a node a quarter turn with the right arcs attached to its
// turning part, shakes a node or nudges the whole board, carries a pushed arc along the player's
// nodes and lays it down, attaches a final node's arcs for the win spin, and passes the brighten
// and darken requests on to the views. ViewUpdated is raised whenever an animation the move queue
// waits for has ended; just before it, the tutorial cursor (a CursorSwipe among the board's
// descendants) is shown on the next scripted swipe while the level is in its tutorial and its board
// is enabled (played), once the board has landed, and hidden otherwise.
//
// The quarter turn of a node about the axis of the swipe direction d: arcs on the node's other
// sides turn with it (on the side opposite to d an arc swings up and stands on the node: a pull;
// a standing arc swings down onto side d: a push), except the side left out (d when pulling, the
// opposite of d when pushing), whose arc stays in its field and is handed to the node at its other
// end, which tilts slightly, when that node is on the player's island and not animating.
class PuzzleView final : public Engine::Behaviour
{
public:
    explicit PuzzleView(Engine::SceneObject& owner);

    // How far (board units) and how long (seconds each way) the board nudges at a move.
    static constexpr float NudgeDistance = 0.025f;
    static constexpr float NudgeTime = 0.1f;

    void Awake() override;

    // A new level: the layout, the title panel, then the view update.
    void Init(Core::Data::Point startNode, Core::Data::Point boardSize);
    // The view update on its own (after a board is enabled again).
    void ResumeView();
    // The board stops being played (list mode): the tutorial cursor fades out until ResumeView.
    void PauseView();
    // The board's nodes land this many seconds from now: until then the tutorial cursor waits.
    void HoldCursor(float seconds);

    // The quarter turn of the node about the axis of dir.
    void Rotate(Items::NodeView& node, Core::Data::Direction dir, bool pull);
    // The same with arc attached to the node's turning part first.
    void Rotate(Items::NodeView& node, Items::ArcView& arc, Core::Data::Direction dir, bool pull);
    // A refused move: the node's arcs are attached to its turning part and it shakes.
    void Shake(Items::NodeView& node, Core::Data::Direction dir);
    // The board nudge along dir and back; it stops whatever moved the board.
    void Shake(Core::Data::Direction dir);
    // The push: the arc hops along path and is laid down by the last node's quarter turn;
    // onComplete runs when the lay-down starts.
    void MoveRotate(const std::vector<Items::NodeView*>& path, Items::ArcView& arc, Core::Data::Direction dir,
                    Tween::Action onComplete);
    // The win: the node's arcs are attached to its turning part; the one handled last, or null.
    Items::ArcView* ConnectArcs(Items::NodeView& node);

    void Highlight(const std::vector<Items::NodeView*>& nodes, bool enable);
    void Highlight(const std::vector<Items::ArcView*>& arcs, bool enable);
    void Highlight(Items::ArcView* arc, bool enable);
    void Highlight(const std::vector<Items::FieldView*>& fields, bool enable);

    Engine::Event<> ViewUpdated;

private:
    void UpdateView();
    void UpdateCursor();
    // The view update as a completion action; it is dropped once the board has been set up anew,
    // so a turn of a board taken away never reports on the next one.
    Tween::Action UpdateViewLater();

    PuzzleScale* _puzzleScale = nullptr;
    PuzzleState* _puzzleState = nullptr;
    PuzzleInfo* _puzzleInfo = nullptr;
    CursorSwipe* _cursorSwipe = nullptr;
    std::uint64_t _setUps = 0;
    double _cursorFrom = 0.0;
    Engine::TweenId _cursorWait;
};

} // namespace View::Game
