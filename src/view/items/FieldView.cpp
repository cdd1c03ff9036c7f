/*
 * Shows a field as a pulsing target and hides it again. The Colorizer handles the alpha, while two
 * endless tweens started by Pulse swing the size and the emission colour around the values Init
 * recorded. Init must therefore run before Highlight, and after Awake has found the components.
 */
#include "view/items/FieldView.h"

#include "core/items/Field.h"
#include "engine/World.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TweenSystem.h"
#include "view/control/GameDef.h"
#include "view/game/ScaleScript.h"
#include "view/tween/Colorizer.h"

namespace View::Items
{
namespace
{

// The pulse: the field grows by this much, and its glow swings between these factors of its colour.
constexpr float PulseGrowth = 0.05f;
constexpr float GlowLow = 0.7f;
constexpr float GlowHigh = 1.1f;

} // namespace

FieldView::FieldView(Engine::SceneObject& owner) : Behaviour(owner) {}

void FieldView::Awake()
{
    _fieldScale = Owner().GetComponent<Game::ScaleScript>();
    _colorizer = Owner().GetComponent<Tween::Colorizer>();
    _renderer = Owner().Renderer();
}

void FieldView::Init(const Core::Items::Field& field, NodeView& parent, NodeView& connected)
{
    _field = &field;
    _parentNode = &parent;
    _connectedNode = &connected;
    _fieldScale->SetField(field);
    _colorizer->SetPrimaryColor(FieldColor());
    _colorizer->Fade(0.0f, 0.0f, _colorizer->Ease(), nullptr);
    // Read after SetField has stretched the view; taken earlier, the pulse and the reset would
    // lose the field's length.
    _initScale = Owner().LocalScale();
    _initEmissionColor = _renderer->Material().Color();
}

void FieldView::Highlight(bool enable)
{
    Engine::TweenSystem& tweens = Engine::TweenSystem::Of(World());
    if (enable)
    {
        _colorizer->PulseAppear(PulseTime);
        Pulse(PulseTime);
        return;
    }
    // Stopping comes before the fade, as CancelAll would also end any tween the fade had started
    // on this object.
    tweens.CancelAll(Owner());
    tweens.Cancel(_emissionPulseId);
    // The size is restored only once the fade has ended, when the field is transparent and the
    // jump cannot be seen.
    _colorizer->Fade([this] { Owner().SetLocalScale(_initScale); });
}

void FieldView::Pulse(float time)
{
    Engine::TweenSystem& tweens = Engine::TweenSystem::Of(World());
    // The size tween stands for both, since they are started and cancelled together. Without this
    // test, repeated highlights would stack endless tweens.
    if (tweens.IsRunning(_scalePulseId))
        return;
    // The target is built from the recorded scale, so growth does not add up: 2 swings to 2.05 and
    // back, 0.6 seconds each way.
    _scalePulseId = tweens.ScaleLocal(Owner(), _initScale + glm::vec3{PulseGrowth}, time)
                        .SetEase(Engine::EaseType::InOutSine)
                        .SetPingPong(Engine::Tween::Forever);
    // Bound to the field's object, so it never outlives the renderer it colours.
    _emissionPulseId = tweens
                           .Value(&Owner(), GlowLow, GlowHigh, time,
                                  [this](float value)
                                  { _renderer->Material().SetEmissionColor(_initEmissionColor * value); })
                           .SetEase(Engine::EaseType::InOutSine)
                           .SetPingPong(Engine::Tween::Forever);
}

Engine::Color FieldView::FieldColor() const
{
    return Control::GameDef::Get(World()).FieldColor;
}

} // namespace View::Items
