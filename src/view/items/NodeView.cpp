/*
 * Sets up a node's look and passes its animations on to NodeTransit. Init places the node, colours
 * it, starts the final node's pulse and may add a mark, then hands Rotor to the transit, so it has
 * to run before any wave, turn or shake. Arcs attached to Rotor are its children and follow its
 * motion, which is how PuzzleView makes them ride along. Final nodes are treated apart: they have
 * their own colour and are neither darkened nor highlighted.
 */
#include "view/items/NodeView.h"

#include "core/items/Node.h"
#include "engine/World.h"
#include "engine/tween/TweenSystem.h"
#include "view/control/GameDef.h"
#include "view/game/ScaleScript.h"
#include "view/items/ArcMarker.h"
#include "view/tween/Colorizer.h"
#include "view/tween/NodeTransit.h"

#include <utility>

namespace View::Items
{
namespace
{

// The final node breathes: its body grows by this much and back, for ever.
constexpr float FinalPulseGrowth = 0.15f;
constexpr float FinalPulseTime = 1.0f;

// The first colorizer on the object or below it (own object first) that is not an arc's.
Tween::Colorizer* FindNodeColorizer(const Engine::SceneObject& object)
{
    // Only the arc object's own colorizer is passed over; its children are still searched below.
    if (object.GetComponent<ArcMarker>() == nullptr)
    {
        if (auto* colorizer = object.GetComponent<Tween::Colorizer>())
            return colorizer;
    }
    // Depth first: a whole branch is searched before the next sibling, and the first match wins.
    for (const auto& child : object.Children())
    {
        if (auto* colorizer = FindNodeColorizer(*child))
            return colorizer;
    }
    return nullptr;
}

} // namespace

NodeView::NodeView(Engine::SceneObject& owner) : Behaviour(owner) {}

void NodeView::Awake()
{
    _nodeScale = Owner().GetComponent<Game::ScaleScript>();
    // Init and Highlight use the result without a null check, so the node needs a colorizer on
    // itself or below.
    _colorizer = FindNodeColorizer(Owner());
    _nodeTransit = Owner().GetComponent<Tween::NodeTransit>();
}

void NodeView::Init(const Core::Items::Node& node, bool inStartIsland, bool levelCompleted)
{
    _node = &node;
    _nodeScale->SetNode(node);
    _colorizer->SetPrimaryColor(node.Final() ? NodeFinalColor() : NodeColor());
    // A final node keeps its full colour even outside the start island.
    if (!inStartIsland && !node.Final())
        _colorizer->Darken(0.0f, 0.0f, _colorizer->Ease());
    if (node.Final())
    {
        StartFinalPulse();
        if (levelCompleted)
            CreateMark();
    }
    // Takes the rotor's first child, the mark if there is one.
    _nodeTransit->Init(Rotor);
}

void NodeView::StartFinalPulse()
{
    // The tween takes an absolute target, so the growth is added to the current scale: 1 swings to
    // 1.15 and back, one second each way. Whatever hangs on Rotor grows with it.
    const glm::vec3 scale = Rotor->LocalScale();
    Engine::TweenSystem::Of(World())
        .ScaleLocal(*Rotor, scale + glm::vec3{FinalPulseGrowth}, FinalPulseTime)
        .SetEase(Engine::EaseType::InOutSine)
        .SetPingPong(Engine::Tween::Forever);
}

void NodeView::CreateMark()
{
    Engine::SceneObject& mark = World().Instantiate(MarkTemplate);
    // The mark starts out inactive and stays unseen until it is activated.
    mark.SetActive(false);
    mark.SetName(MarkName);
    // Keeping the world placement matters only for the size, because position and angles are
    // overwritten right after. The mark ends up centred on Rotor and turned 45 degrees about z.
    mark.SetParent(Rotor, true);
    mark.SetLocalPosition(glm::vec3{0.0f});
    mark.SetLocalEulerAngles({0.0f, 0.0f, 45.0f});
}

void NodeView::Highlight(bool enable)
{
    // Keeps the final node's colour out of the brighten and darken requests PuzzleView sends to
    // whole lists of nodes.
    if (_node != nullptr && _node->Final())
        return;
    if (enable)
        _colorizer->Highlight();
    else
        _colorizer->Darken();
}

void NodeView::WaveIn(int delay, int maxDelay, Tween::Action onComplete, float animationSpeed,
                      float delayScale)
{
    _nodeTransit->WaveIn(delay, maxDelay, std::move(onComplete), animationSpeed, delayScale);
}

void NodeView::WaveOut(int delay, int maxDelay, float animationSpeed, float delayScale,
                       Tween::Action onComplete, bool playSound)
{
    _nodeTransit->WaveOut(delay, maxDelay, animationSpeed, delayScale, std::move(onComplete), playSound);
}

void NodeView::Rotate(Core::Data::Direction dir, Tween::Action onComplete)
{
    // The action is handed through to the transit; for PuzzleView's turns it is the one that
    // raises ViewUpdated.
    _nodeTransit->Rotate90(dir, std::move(onComplete));
}

void NodeView::Shake(Core::Data::Direction dir, Tween::Action onComplete)
{
    _nodeTransit->Shake(dir, std::move(onComplete));
}

void NodeView::SlightRotate(Core::Data::Direction dir, int arcLength)
{
    _nodeTransit->SlightRotate(dir, arcLength);
}

void NodeView::PushDown()
{
    _nodeTransit->PushDown();
}

void NodeView::WinAnimation(Core::Data::Direction spinDir)
{
    _nodeTransit->RotateFast(spinDir);
}

Core::Data::Point NodeView::Position() const
{
    // Valid only after Init, as _node is null until then; PuzzleView tests Node() before asking
    // for the position.
    return _node->Position();
}

Engine::Color NodeView::NodeColor() const
{
    return Control::GameDef::Get(World()).NodeColor;
}

Engine::Color NodeView::NodeFinalColor() const
{
    return Control::GameDef::Get(World()).NodeFinalColor;
}

} // namespace View::Items
