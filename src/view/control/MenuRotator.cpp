#include "view/control/MenuRotator.h"

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/tween/TweenSystem.h"
#include "view/control/ButtonScript.h"

#include <cmath>

namespace View::Control
{

namespace
{

void SetColliderEnabled(Engine::SceneObject* button, bool enabled)
{
    if (button == nullptr)
        return;
    if (auto* collider = button->GetComponent<Engine::BoxCollider>())
        collider->SetEnabled(enabled);
}

// The angle in [0, 360).
float Wrap(float degrees)
{
    const float wrapped = std::fmod(degrees, 360.0f);
    return wrapped < 0.0f ? wrapped + 360.0f : wrapped;
}

} // namespace

void MenuRotator::Awake()
{
    _topButton = TopButton != nullptr ? &TopButton->Owner() : nullptr;
    _bottomButton = BottomButton != nullptr ? &BottomButton->Owner() : nullptr;
    if (_topButton == nullptr || _bottomButton == nullptr)
        Engine::Log::Warning("The menu \"" + Owner().Name() + "\" misses the button of a face");
}

void MenuRotator::Start()
{
    SetColliderEnabled(_bottomButton, false);
}

void MenuRotator::ShowSettingsButtons()
{
    Flip(180.0f, _bottomButton, _topButton);
}

void MenuRotator::ShowLevelButtons()
{
    Flip(0.0f, _topButton, _bottomButton);
}

bool MenuRotator::IsTweening() const
{
    return Engine::TweenSystem::Of(World()).IsRunning(_rotationId);
}

void MenuRotator::Flip(float target, Engine::SceneObject* arriving, Engine::SceneObject* leaving)
{
    Engine::TweenSystem& tweens = Engine::TweenSystem::Of(World());
    // A flip that is still on its way stops where it stands; this one turns on from there. Its
    // completion would enable the collider of a face that is no longer wanted.
    tweens.Cancel(_rotationId);
    SetColliderEnabled(leaving, false);
    // Between the faces this is 180 - current or current; a flip that was cut short goes the rest
    // of the way forward.
    const float from = _angle;
    float degrees = Wrap(target - from);
    if (degrees > 359.99f)
        degrees = 0.0f;
    _rotationId = tweens.RotateAroundLocal(Owner(), {1.0f, 0.0f, 0.0f}, degrees, FlipTime)
                      .SetDelay(FlipDelay)
                      .SetEase(Engine::EaseType::InOutBack)
                      .OnUpdate([this, from](float angle) { _angle = Wrap(from + angle); })
                      .OnComplete(
                          [this, target, arriving]
                          {
                              _angle = target;
                              _currentRotation = target;
                              SetColliderEnabled(arriving, true);
                          });
}

} // namespace View::Control
