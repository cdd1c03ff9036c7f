/*
 * Runs the press of a 3D button and the swap of its two looks. OnPointerDown raises the event and
 * calls Move, whose completion starts MoveBack and shows the other look; Start restores a stored
 * look through the same ShowShape. There is no busy flag: the tweens on the button's object serve
 * as one.
 */
#include "view/control/ButtonScript.h"

#include "engine/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/tween/TweenSystem.h"
#include "view/control/GameDef.h"

namespace View::Control
{

float ButtonScript::ButtonTransitionTime(const Engine::World& world)
{
    return GameDef::Get(world).ButtonTransitionTime;
}

Engine::EaseType ButtonScript::ButtonEase(const Engine::World& world)
{
    return GameDef::Get(world).ButtonEase;
}

void ButtonScript::Awake()
{
    CurrentShape = ButtonShapePrimary;
}

void ButtonScript::Start()
{
    if (prefsKey.empty() || _preferences == nullptr || !_preferences->HasKey(prefsKey))
        return;
    const bool secondary = _preferences->GetInt(prefsKey) != 0;
    Engine::SceneObject* shown = secondary ? ButtonShapeSecondary : ButtonShapePrimary;
    Engine::SceneObject* other = secondary ? ButtonShapePrimary : ButtonShapeSecondary;
    ShowShape(shown);
    // The stored setting decides: the other look is off even if the scene made it active too.
    if (shown != nullptr && other != nullptr && other != shown)
        other->SetActive(false);
}

void ButtonScript::OnPointerDown()
{
    // Also protects the rest position: Move takes the current position as the place to return to,
    // so a press accepted halfway would leave the button displaced for good.
    if (Engine::TweenSystem::Of(World()).IsTweening(Owner()))
        return;
    ButtonPressed.Raise(ButtonType);
    Move();
}

void ButtonScript::Move()
{
    // With z at 2.0 and a ButtonDistance of 0.5 the button goes to 2.5, then MoveBack returns it
    // to this saved 2.0.
    const glm::vec3 pos = Owner().LocalPosition();
    Engine::TweenSystem::Of(World())
        .MoveLocalZ(Owner(), pos.z + ButtonDistance, ButtonTransitionTime(World()))
        .SetEase(ButtonEase(World()))
        .OnComplete(
            [this, pos]
            {
                MoveBack(pos);
                // If the other look is missing, ShowShape gets null and keeps the current one.
                if (CurrentShape != nullptr)
                    ShowShape(CurrentShape == ButtonShapePrimary ? ButtonShapeSecondary : ButtonShapePrimary);
            });
}

void ButtonScript::MoveBack(glm::vec3 pos)
{
    Engine::TweenSystem::Of(World())
        .MoveLocalZ(Owner(), pos.z, ButtonTransitionTime(World()))
        .SetEase(ButtonEase(World()));
}

void ButtonScript::ShowShape(Engine::SceneObject* shape)
{
    if (shape == nullptr)
        return;
    if (CurrentShape != nullptr && CurrentShape != shape)
        CurrentShape->SetActive(false);
    CurrentShape = shape;
    CurrentShape->SetActive(true);
}

} // namespace View::Control
