/*
 * Moves an arc between nodes and plays the sounds that suit its length. MoveTo stores a path and
 * NextHop works through it: each hop reparents the arc to the next node, tweens it there, and on
 * completion calls NextHop again or runs the stored action. Awake has to come before Init, and
 * Init before sounds or hops, since the scale script, colorizer and arc are used without null
 * checks; only the audio may be missing.
 */
#include "view/items/ArcView.h"

#include "core/items/Arc.h"
#include "engine/World.h"
#include "engine/tween/TweenSystem.h"
#include "view/control/GameBoardAudio.h"
#include "view/control/GameDef.h"
#include "view/game/ScaleScript.h"
#include "view/items/NodeView.h"
#include "view/tween/Colorizer.h"

#include <utility>

namespace View::Items
{

using Control::GameClip;

ArcView::ArcView(Engine::SceneObject& owner) : Behaviour(owner) {}

void ArcView::Awake()
{
    _arcScale = Owner().GetComponent<Game::ScaleScript>();
    _colorizer = Owner().GetComponent<Tween::Colorizer>();
}

void ArcView::Init(const Core::Items::Arc& arc, Engine::SceneObject& parent, bool inStartIsland)
{
    // Searched among the ancestors, so the arc must already hang under the board; otherwise it
    // stays silent.
    _gameAudio = Owner().GetComponentInParent<Control::GameBoardAudio>();
    _parent = &parent;
    _arc = &arc;
    _arcScale->SetArc(arc);
    _colorizer->SetPrimaryColor(ArcColor());
    if (!inStartIsland)
        _colorizer->Darken(0.0f, 0.0f, _colorizer->Ease());
}

void ArcView::Highlight(bool enable)
{
    if (enable)
        _colorizer->Highlight();
    else
        _colorizer->Darken();
}

ArcView::Sounds ArcView::SoundsFor(int length)
{
    switch (length)
    {
    case 1:
        return {GameClip::MovePullHigh, GameClip::MovePushHigh, GameClip::ArcMoveHigh, 0.5f};
    case 2:
        return {GameClip::MovePullMid, GameClip::MovePushMid, GameClip::ArcMoveMid, 1.0f};
    // Takes length 3 and longer, as well as any value below 1.
    default:
        return {GameClip::MovePullLow, GameClip::MovePushLow, GameClip::ArcMoveLow, 1.0f};
    }
}

void ArcView::PullSound()
{
    if (_gameAudio != nullptr)
        _gameAudio->Play(SoundsFor(_arc->Length()).Pull, 0.0f, MoveVolume, 0.0f);
}

void ArcView::PushSound()
{
    if (_gameAudio != nullptr)
        _gameAudio->Play(SoundsFor(_arc->Length()).Push, 0.0f, MoveVolume, 0.0f);
}

void ArcView::MoveTo(const std::vector<NodeView*>& nodeViews, Tween::Action onComplete)
{
    // The path is copied because the hops outlast this call and the caller's vector may not.
    _path.assign(nodeViews.begin(), nodeViews.end());
    _onPathEnd = std::move(onComplete);
    NextHop();
}

void ArcView::NextHop()
{
    if (_path.empty())
        return;
    NodeView& target = *_path.front();
    _path.pop_front();
    const auto hopDone = [this]
    {
        if (!_path.empty())
        {
            NextHop();
            return;
        }
        // The action may start another path: take it out first.
        Tween::Action done = std::move(_onPathEnd);
        // Cleared explicitly, so that no stale action is left behind for a later path.
        _onPathEnd = nullptr;
        if (done)
            done();
    };
    Engine::SceneObject* parent = Owner().Parent();
    // True when the arc hangs on the target's turning part: its parent is the Rotor, whose parent
    // is the node object. On a path A, B, C with the arc standing on A, the first hop ends here
    // and the arc travels to B, then C.
    if (parent != nullptr && parent->Parent() == &target.Owner())
    {
        hopDone();
        return;
    }
    // Reparented before the tweens start, because the depth below is a local coordinate and must
    // be measured from the target node.
    Owner().SetParent(&target.Owner(), true);
    if (_gameAudio != nullptr)
    {
        const Sounds sounds = SoundsFor(_arc->Length());
        _gameAudio->Play(sounds.Hop, 0.0f, sounds.HopVolume, 0.0f);
    }
    // The move carries the arc over the board; the depth tween, made after it and so applied after
    // it in every frame, keeps the arc at the lifted depth. The hop ends with the depth tween, once
    // both have written their last step.
    Engine::TweenSystem& tweens = Engine::TweenSystem::Of(World());
    const float time = ArcMoveTime();
    const Engine::EaseType ease = ArcMoveEase();
    tweens.Move(Owner(), target.Owner().Position(), time).SetEase(ease);
    // The lift equals half the arc's length: for length 2 and Scaling 1.5 the local z ends at
    // -1.5.
    tweens.MoveLocalZ(Owner(), -_arcScale->Length(), time).SetEase(ease).OnComplete(hopDone);
}

void ArcView::ResetParent()
{
    if (_parent != nullptr)
        Owner().SetParent(_parent, true);
}

Engine::Color ArcView::ArcColor() const
{
    return Control::GameDef::Get(World()).ArcColor;
}

float ArcView::ArcMoveTime() const
{
    return Control::GameDef::Get(World()).ArcMoveTime;
}

Engine::EaseType ArcView::ArcMoveEase() const
{
    return Control::GameDef::Get(World()).ArcMoveEase;
}

} // namespace View::Items
