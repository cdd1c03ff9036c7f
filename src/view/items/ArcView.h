#pragma once

#include "engine/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/tween/Ease.h"
#include "view/control/GameClip.h"
#include "view/items/ArcMarker.h"
#include "view/tween/Action.h"

#include <list>
#include <vector>

namespace Core::Items
{
class Arc;
}

namespace View::Control
{
class GameBoardAudio;
}

namespace View::Game
{
class ScaleScript;
}

namespace View::Tween
{
class Colorizer;
}

namespace View::Items
{

class NodeView;

// The view of one arc. Spawned as a child of the node view at the arc's position; during play it
// moves between node views and their turning parts. It plays the arc's sounds, chosen by length,
// and carries the arc from node to node along a push's path.
class ArcView final : public Engine::Behaviour, public ArcMarker
{
public:
    explicit ArcView(Engine::SceneObject& owner);

    // Volume of the pull and push sounds.
    static constexpr float MoveVolume = 0.3f;

    void Awake() override;

    // Places and colours the view; outside the start island an arc starts dark at once.
    void Init(const Core::Items::Arc& arc, Engine::SceneObject& parent, bool inStartIsland);
    // Brightens (true) or darkens the arc.
    void Highlight(bool enable);
    void PullSound();
    void PushSound();
    // Carries the arc along the node views, one hop after the other, at the depth at which a pulled
    // arc stands on its node; onComplete runs when the last hop has ended (never for no node views).
    // A hop to the node whose turning part holds the arc ends at once, silently.
    void MoveTo(const std::vector<NodeView*>& nodeViews, Tween::Action onComplete);
    // Back under the node view it was spawned on, keeping its place in the world.
    void ResetParent();

    const Core::Items::Arc* Arc() const { return _arc; }
    // The node view object the spawner attached the arc to.
    Engine::SceneObject* Parent() const { return _parent; }
    Engine::Color ArcColor() const;
    float ArcMoveTime() const;
    Engine::EaseType ArcMoveEase() const;

    // The sounds of an arc of this length: pull, push, and a hop with its volume.
    struct Sounds
    {
        Control::GameClip Pull;
        Control::GameClip Push;
        Control::GameClip Hop;
        float HopVolume;
    };
    static Sounds SoundsFor(int length);

private:
    // One hop to the front of _path, then the next; the last one runs _onPathEnd.
    void NextHop();

    Game::ScaleScript* _arcScale = nullptr;
    Tween::Colorizer* _colorizer = nullptr;
    Control::GameBoardAudio* _gameAudio = nullptr;
    Engine::SceneObject* _parent = nullptr;
    const Core::Items::Arc* _arc = nullptr;
    std::list<NodeView*> _path;
    Tween::Action _onPathEnd;
};

} // namespace View::Items
