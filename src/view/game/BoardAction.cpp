/*
 * Turns move requests into changes of the puzzle state and the animations that show them, one at a
 * time. Play asks PuzzleState to apply a request and then starts the matching movement on
 * PuzzleView; from there until ViewUpdated comes, _viewUpdating makes further requests wait.
 * OnViewUpdated lifts that flag, refreshes the counts, checks for a win and otherwise feeds the
 * next queued request back into Play. Awake must have found the sibling components first, since
 * Play does nothing without the puzzle state and view.
 */
#include "view/game/BoardAction.h"

#include "core/data/DirectionExtensions.h"
#include "core/items/Arc.h"
#include "core/items/Node.h"
#include "engine/World.h"
#include "engine/tween/TweenSystem.h"
#include "view/control/GameBoardAudio.h"
#include "view/control/MoveDisplay.h"
#include "view/game/PuzzleState.h"
#include "view/game/PuzzleView.h"
#include "view/items/ArcView.h"
#include "view/items/NodeView.h"

#include <vector>

namespace View::Game
{

using Core::Data::Direction;
using Core::Data::DirectionExtensions::Opposite;

BoardAction::BoardAction(Engine::SceneObject& owner) : Behaviour(owner) {}

void BoardAction::Awake()
{
    _puzzleView = Owner().GetComponent<PuzzleView>();
    _puzzleState = Owner().GetComponent<PuzzleState>();
    _gameAudio = Owner().GetComponent<Control::GameBoardAudio>();
    if (Engine::SceneObject* display = World().FindWithTag(Control::MoveDisplay::Tag))
        _moveDisplay = display->GetComponent<Control::MoveDisplay>();
    if (_puzzleView != nullptr)
        _viewUpdatedToken = _puzzleView->ViewUpdated.Subscribe([this] { OnViewUpdated(); });
}

// The handler subscribed in Awake captures this, so it must not outlive the object.
void BoardAction::OnDestroy()
{
    if (_puzzleView != nullptr)
        _puzzleView->ViewUpdated.Unsubscribe(_viewUpdatedToken);
}

void BoardAction::Init()
{
    _numActions = 0;
    _moveQueue.clear();
}

bool BoardAction::Busy(const Items::NodeView& node) const
{
    return _viewUpdating || Engine::TweenSystem::Of(World()).IsTweening(node.Owner());
}

void BoardAction::PlayClip(Control::GameClip clip)
{
    if (_gameAudio != nullptr)
        _gameAudio->Play(clip, 0.0f, FeedbackVolume, 0.0f);
}

void BoardAction::Play(Items::NodeView& node, Direction dir)
{
    if (!Enabled() || _puzzleState == nullptr || _puzzleView == nullptr || !_puzzleState->HasPuzzle())
        return;
    if (Busy(node))
    {
        if (_moveQueue.size() < MaxMovesInQueue)
            _moveQueue.emplace_back(&node, dir);
        return;
    }
    // Queued requests pass this check too, when OnViewUpdated plays them, so they are compared
    // with the move expected at that time. A mismatch returns before _viewUpdating is set and is
    // not counted.
    if (_puzzleState->IsTutorial())
    {
        const Core::Data::PointDir expected = _puzzleState->TutorialMove();
        if (node.Position() != expected.Point() || dir != expected.Direction())
            return;
    }

    _viewUpdating = true;
    const bool ok = _puzzleState->Play(node, dir);
    // The state is read after the move was applied: pulled now means the move was a pull, not
    // pulled means it was a push.
    if (ok && _puzzleState->IsPulled())
    {
        Items::ArcView* pulled = _puzzleState->PulledArcView();
        if (pulled != nullptr)
        {
            _puzzleView->Rotate(node, *pulled, dir, true);
            pulled->PullSound();
        }
        else
        {
            _puzzleView->Rotate(node, dir, true);
        }
        _puzzleView->Shake(dir);
        HighlightAll();
    }
    else if (ok)
    {
        if (Items::ArcView* pushed = _puzzleState->PulledArcView())
        {
            // The path always holds the pushing node; should it ever be empty, the arc goes
            // straight to that node, so the board never waits for a hop that does not come.
            std::vector<Items::NodeView*> path = _puzzleState->PushNodePath();
            if (path.empty())
                path.push_back(&node);
            _puzzleView->MoveRotate(path, *pushed, dir, {});
        }
        _puzzleView->Shake(dir);
        HighlightAll();
    }
    else
    {
        const Core::Data::Point pos = node.Position();
        // An arc on either side along the swipe's axis, or a node at the pull position while an
        // arc is held, gives the shake; otherwise the node turns although the move was refused.
        const bool blocked = _puzzleState->HasArcAt(pos, dir) || _puzzleState->HasArcAt(pos, Opposite(dir));
        const bool atPull = _puzzleState->IsPulled() && pos == _puzzleState->PullPosition();
        if (blocked || atPull)
        {
            _puzzleView->Shake(node, dir);
            PlayClip(Control::GameClip::InvalidRotate);
        }
        else
        {
            _puzzleView->Rotate(node, dir, true);
            PlayClip(Control::GameClip::NodeRotate90);
        }
    }
    // Refused requests count too; a queued one counts when it is played from the queue.
    ++_numActions;
}

void BoardAction::OnViewUpdated()
{
    if (!Enabled() || _puzzleState == nullptr)
        return;
    _viewUpdating = false;
    if (_moveDisplay != nullptr)
        _moveDisplay->UpdateText(_puzzleState->NumMoves(), _puzzleState->MovesBestScore(), _numActions == 0,
                                 false);
    if (_puzzleState->SettingUp())
        return;
    if (_puzzleState->HasPuzzle() && _puzzleState->Win())
    {
        PlayClip(Control::GameClip::WinBoard);
        Engine::TweenSystem::Of(World()).CancelAll(Owner());
        for (Items::NodeView* node : _puzzleState->PlayerNodes())
        {
            if (node->Node() == nullptr || !node->Node()->Final())
                continue;
            const Items::ArcView* last = _puzzleView->ConnectArcs(*node);
            // Without a lying arc at the final node, the animation falls back to Right.
            const bool lying = last != nullptr && last->Arc() != nullptr && !last->Arc()->IsPulled();
            node->WinAnimation(lying ? last->Arc()->Direction() : Direction::Right);
        }
        // The queue holds plain node pointers, so it is emptied before the board they belong to
        // goes.
        _moveQueue.clear();
        _puzzleState->DestroyBoard(true);
        PuzzleWin.Raise(_puzzleState->CurrentLevel());
        return;
    }
    if (!_moveQueue.empty())
    {
        const auto [node, dir] = _moveQueue.front();
        // The pair was copied and is popped before Play, which may append to this same queue.
        _moveQueue.pop_front();
        Play(*node, dir);
    }
}

void BoardAction::HighlightAll()
{
    if (_puzzleState == nullptr || _puzzleView == nullptr)
        return;
    _puzzleView->Highlight(_puzzleState->NonPlayerNodes(), false);
    _puzzleView->Highlight(_puzzleState->PlayerNodes(), true);
    _puzzleView->Highlight(_puzzleState->NonPlayerArcs(), false);
    _puzzleView->Highlight(_puzzleState->PlayerArcs(), true);
    // Comes after both arc groups, so the held arc ends up bright whichever group lists it.
    _puzzleView->Highlight(_puzzleState->PulledArcView(), true);
    _puzzleView->Highlight(_puzzleState->NonPushFields(), false);
    _puzzleView->Highlight(_puzzleState->PushFields(), true);
}

} // namespace View::Game
