#pragma once

#include "core/data/Direction.h"
#include "core/data/Point.h"
#include "engine/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Template.h"
#include "view/tween/Action.h"

namespace Core::Items
{
class Node;
}

namespace View::Game
{
class ScaleScript;
}

namespace View::Tween
{
class Colorizer;
class NodeTransit;
} // namespace View::Tween

namespace View::Items
{

// The view of one node: a child of the board object whose turning part, the Rotor, carries the
// node body and whatever turns with it (arcs that stand on the node, the mark of a level won
// before). Placement, colour and motion are its siblings' work; the view sets them up and passes
// the board's requests on.
class NodeView final : public Engine::Behaviour
{
public:
    explicit NodeView(Engine::SceneObject& owner);

    // Set in the scene: the turning part, a direct child of this object with no children of its
    // own until the mark is made; and the template of the mark.
    Engine::SceneObject* Rotor = nullptr;
    Engine::Template MarkTemplate;

    // The name the mark object gets.
    static constexpr const char* MarkName = "Checkmark";

    void Awake() override;

    // Places and colours the view for the node: outside the start island a node starts dark at
    // once; the final node stays bright, pulses, and shows the mark when the level was won before.
    void Init(const Core::Items::Node& node, bool inStartIsland, bool levelCompleted);

    // Brightens (true) or darkens the node with the colour transition's defaults; the final node
    // keeps its colour.
    void Highlight(bool enable);
    void WaveIn(int delay, int maxDelay, Tween::Action onComplete, float animationSpeed, float delayScale);
    void WaveOut(int delay, int maxDelay, float animationSpeed, float delayScale, Tween::Action onComplete,
                 bool playSound);
    void Rotate(Core::Data::Direction dir, Tween::Action onComplete);
    void Shake(Core::Data::Direction dir, Tween::Action onComplete);
    void SlightRotate(Core::Data::Direction dir, int arcLength);
    void PushDown();
    void WinAnimation(Core::Data::Direction spinDir);

    // Null before Init.
    const Core::Items::Node* Node() const { return _node; }
    Core::Data::Point Position() const;
    Engine::Color NodeColor() const;
    Engine::Color NodeFinalColor() const;

private:
    void StartFinalPulse();
    void CreateMark();

    Game::ScaleScript* _nodeScale = nullptr;
    Tween::Colorizer* _colorizer = nullptr;
    Tween::NodeTransit* _nodeTransit = nullptr;
    const Core::Items::Node* _node = nullptr;
};

} // namespace View::Items
