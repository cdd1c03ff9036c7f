/*
 * Turns puzzle moves into scene changes: a move first hangs the right arcs on a node's Rotor, then
 * starts that node's animation. Rotate and the node Shake pass the node an UpdateViewLater action,
 * which refreshes the cursor and raises ViewUpdated when it runs. MoveRotate takes a longer path:
 * ArcView::MoveTo carries the arc along, and its completion calls Rotate on the last node. Awake
 * must run before Init, because the rest works on the component pointers it looks up. The counter
 * _setUps, raised by Init, ties delayed work to the board it was created for.
 */
#include "view/game/PuzzleView.h"

#include "core/data/DirectionExtensions.h"
#include "core/items/Arc.h"
#include "core/items/Field.h"
#include "core/items/Node.h"
#include "engine/World.h"
#include "engine/tween/TweenSystem.h"
#include "view/game/CursorSwipe.h"
#include "view/game/PuzzleInfo.h"
#include "view/game/PuzzleScale.h"
#include "view/game/PuzzleState.h"
#include "view/items/ArcView.h"
#include "view/items/FieldView.h"
#include "view/items/NodeView.h"

#include <utility>

namespace View::Game
{

using Core::Data::Direction;
using Core::Data::DirectionExtensions::Opposite;

namespace
{

void AttachTo(Items::ArcView& arc, Engine::SceneObject* parent)
{
    // A null parent leaves the arc hanging where it is. Passing true keeps its world placement, so
    // the arc does not jump when it changes hands.
    if (parent != nullptr)
        arc.Owner().SetParent(parent, true);
}

// The node at the other end of the arc from node.
const Core::Items::Node& FarNode(const Core::Items::Arc& arc, const Core::Items::Node& node)
{
    // Nodes are compared by address, so node must be the very object the arc refers to. A node at
    // neither end would yield ParentNode.
    return &arc.ParentNode() == &node ? arc.ConnectedNode() : arc.ParentNode();
}

Items::NodeView* ViewOf(const std::vector<Items::NodeView*>& views, const Core::Items::Node& node)
{
    for (Items::NodeView* view : views)
    {
        if (view->Node() == &node)
            return view;
    }
    return nullptr;
}

} // namespace

PuzzleView::PuzzleView(Engine::SceneObject& owner) : Behaviour(owner) {}

void PuzzleView::Awake()
{
    _puzzleScale = Owner().GetComponent<PuzzleScale>();
    _puzzleState = Owner().GetComponent<PuzzleState>();
    _puzzleInfo = Owner().GetComponentInChildren<PuzzleInfo>();
    _cursorSwipe = Owner().GetComponentInChildren<CursorSwipe>();
}

void PuzzleView::Init(Core::Data::Point startNode, Core::Data::Point boardSize)
{
    // Raised before the view update below, so actions made for the previous board stop matching
    // while a cursor wait scheduled from here carries the new number.
    ++_setUps;
    if (_puzzleScale != nullptr)
        _puzzleScale->Init(startNode, boardSize);
    if (_puzzleInfo != nullptr)
        _puzzleInfo->Init();
    UpdateView();
}

void PuzzleView::ResumeView()
{
    UpdateView();
}

void PuzzleView::PauseView()
{
    if (_cursorSwipe != nullptr)
        _cursorSwipe->Hide();
}

void PuzzleView::HoldCursor(float seconds)
{
    // Stored as an absolute time: a hold of 1.5 seconds at time 10 gives 11.5. Nothing is
    // refreshed here; a wait already scheduled compares against the new time when it fires and, if
    // need be, waits again.
    _cursorFrom = World().Time().Now() + static_cast<double>(seconds);
}

void PuzzleView::UpdateView()
{
    if (_cursorSwipe != nullptr)
        UpdateCursor();
    ViewUpdated.Raise();
}

void PuzzleView::UpdateCursor()
{
    // The hand belongs to the level being played: a preview or a paused board shows none.
    if (_puzzleState == nullptr || !_puzzleState->BoardEnabled() || !_puzzleState->HasPuzzle() ||
        !_puzzleState->IsTutorial())
    {
        _cursorSwipe->Hide();
        return;
    }
    // A board still flying in: the hand waits until it has landed, then shows the swipe due then.
    const double wait = _cursorFrom - World().Time().Now();
    if (wait > 0.0)
    {
        _cursorSwipe->Hide();
        Engine::TweenSystem& tweens = Engine::TweenSystem::Of(World());
        // At most one wait is kept pending; a later update replaces the earlier one.
        tweens.Cancel(_cursorWait);
        _cursorWait = tweens.DelayedCall(&Owner(), static_cast<float>(wait),
                                         [this, setUp = _setUps]
                                         {
                                             // Runs all the checks again instead of showing the
                                             // hand outright, since the board may have been paused
                                             // or the tutorial finished during the wait.
                                             if (setUp == _setUps)
                                                 UpdateCursor();
                                         });
        return;
    }
    const Core::Data::PointDir move = _puzzleState->TutorialMove();
    const glm::vec2 grid = move.Point().ToVector2();
    const glm::vec2 local = _puzzleScale != nullptr ? _puzzleScale->Scale(grid) : grid;
    _cursorSwipe->Show({local, 0.0f}, move.Direction());
}

Tween::Action PuzzleView::UpdateViewLater()
{
    return [this, setUp = _setUps]
    {
        // An action made while _setUps was 3 does nothing once Init has raised it to 4.
        if (setUp == _setUps)
            UpdateView();
    };
}

void PuzzleView::Rotate(Items::NodeView& node, Direction dir, bool pull)
{
    if (_puzzleState == nullptr || node.Node() == nullptr)
        return;
    const Data::ArcsByDirection& arcs = _puzzleState->GetArcs(node.Position());
    // The turn would carry an arc on side dir down below the node, and lift one on the opposite
    // side. A pull must therefore spare the first, and a push the second.
    const Direction keep = pull ? dir : Opposite(dir);
    Items::ArcView* kept = nullptr;
    for (const auto& [side, arc] : arcs)
    {
        if (side == keep)
            kept = arc;
        else
            AttachTo(*arc, node.Rotor);
    }

    const std::vector<Items::NodeView*> playerNodes = _puzzleState->PlayerNodes();
    if (kept != nullptr && kept->Arc() != nullptr && !kept->Arc()->IsPulled())
    {
        Items::NodeView* far = ViewOf(playerNodes, FarNode(*kept->Arc(), *node.Node()));
        // If the far node is not among the player's nodes or is still tweening, the kept arc
        // simply stays with its current parent.
        if (far != nullptr && !Engine::TweenSystem::Of(World()).IsTweening(far->Owner()))
        {
            AttachTo(*kept, far->Rotor);
            far->SlightRotate(Opposite(dir), kept->Arc()->Length());
        }
    }

    if (!pull)
    {
        const auto pushed = arcs.find(dir);
        // The far node is pressed down only when the arc map already lists an arc on side dir that
        // is no longer pulled, so the push has to be in the board data before this call.
        if (pushed != arcs.end() && pushed->second->Arc() != nullptr && !pushed->second->Arc()->IsPulled())
        {
            if (Items::NodeView* far = ViewOf(playerNodes, FarNode(*pushed->second->Arc(), *node.Node())))
                far->PushDown();
        }
    }

    // The turn starts last: an arc attached to Rotor after the start would miss part of it.
    node.Rotate(dir, UpdateViewLater());
}

void PuzzleView::Rotate(Items::NodeView& node, Items::ArcView& arc, Direction dir, bool pull)
{
    // Attached explicitly, because a hop leaves the arc under the node's object, not its Rotor,
    // and the node's arc map need not list it.
    AttachTo(arc, node.Rotor);
    Rotate(node, dir, pull);
}

void PuzzleView::Shake(Items::NodeView& node, Direction dir)
{
    if (_puzzleState != nullptr && node.Node() != nullptr)
    {
        // Unlike in Rotate, no side is left out.
        for (const auto& [side, arc] : _puzzleState->GetArcs(node.Position()))
            AttachTo(*arc, node.Rotor);
    }
    node.Shake(dir, UpdateViewLater());
}

void PuzzleView::Shake(Direction dir)
{
    Engine::TweenSystem& tweens = Engine::TweenSystem::Of(World());
    Engine::SceneObject& board = Owner();
    tweens.CancelAll(board);
    const glm::vec3 start = board.LocalPosition();
    const glm::vec3 out = start + Core::Data::DirectionExtensions::Vector(dir) * NudgeDistance;
    // The return tween is created only when the outward one completes, so the two do not compete
    // for the position. The start is captured by value because this call has returned by then.
    tweens.MoveLocal(board, out, NudgeTime)
        .SetEase(Engine::EaseType::InSine)
        .OnComplete([&tweens, &board, start]
                    { tweens.MoveLocal(board, start, NudgeTime).SetEase(Engine::EaseType::OutSine); });
}

void PuzzleView::MoveRotate(const std::vector<Items::NodeView*>& path, Items::ArcView& arc, Direction dir,
                            Tween::Action onComplete)
{
    // An empty path ends here without running onComplete or raising ViewUpdated.
    if (path.empty())
        return;
    Items::NodeView* last = path.back();
    arc.MoveTo(path,
               [this, &arc, last, dir, done = std::move(onComplete)]
               {
                   arc.PushSound();
                   // Only starts the turn; its end is reported through ViewUpdated, after done has
                   // already run.
                   Rotate(*last, arc, dir, false);
                   if (done)
                       done();
               });
}

Items::ArcView* PuzzleView::ConnectArcs(Items::NodeView& node)
{
    if (_puzzleState == nullptr || node.Node() == nullptr)
        return nullptr;
    Items::ArcView* last = nullptr;
    for (const Core::Items::Field* field : node.Node()->Connections())
    {
        const Core::Items::Arc* arc = field->Arc();
        if (arc == nullptr)
            continue;
        // The view is looked up by the arc's own position and direction, as an arc touching this
        // node may be listed under a neighbour.
        const Data::ArcsByDirection& arcs = _puzzleState->GetArcs(arc->Position());
        const auto found = arcs.find(arc->Direction());
        if (found == arcs.end())
            continue;
        AttachTo(*found->second, node.Rotor);
        last = found->second;
    }
    return last;
}

void PuzzleView::Highlight(const std::vector<Items::NodeView*>& nodes, bool enable)
{
    // Entries in the lists must not be null; only the single-arc overload accepts null.
    for (Items::NodeView* node : nodes)
        node->Highlight(enable);
}

void PuzzleView::Highlight(const std::vector<Items::ArcView*>& arcs, bool enable)
{
    for (Items::ArcView* arc : arcs)
        arc->Highlight(enable);
}

void PuzzleView::Highlight(Items::ArcView* arc, bool enable)
{
    if (arc != nullptr)
        arc->Highlight(enable);
}

void PuzzleView::Highlight(const std::vector<Items::FieldView*>& fields, bool enable)
{
    for (Items::FieldView* field : fields)
        field->Highlight(enable);
}

} // namespace View::Game
