#pragma once

#include "engine/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/tween/Ease.h"
#include "view/control/ButtonType.h"

#include <glm/vec3.hpp>
#include <string>

namespace Engine
{
class PreferenceStore;
class World;
} // namespace Engine

namespace View::Control
{

// A 3D menu button. Its object carries a box collider; a press on it raises ButtonPressed with the
// button's type and sinks the button ButtonDistance along its local z, then brings it back, each way
// over ButtonTransitionTime with ButtonEase. Once the button has sunk in, it swaps its two looks
// (for a toggle: on and off). A press while any tween runs on the button's object is ignored.
//
// A button with a prefsKey takes its look from the preference store handed to it, before its first
// frame: a stored value other than 0 selects the secondary look, 0 the primary one, and the other
// look is turned off. Without a stored value (or without a store) the looks stay as the scene made
// them.
class ButtonScript final : public Engine::Behaviour
{
public:
    explicit ButtonScript(Engine::SceneObject& owner, Engine::PreferenceStore* preferences = nullptr)
        : Behaviour(owner), _preferences(preferences)
    {
    }

    // Settings of the scene.
    Control::ButtonType ButtonType = Control::ButtonType::LevelSelect;
    float ButtonDistance = 0.5f;
    // The two looks, one active at a time; either may be missing (a button with one look keeps it).
    Engine::SceneObject* ButtonShapePrimary = nullptr;
    Engine::SceneObject* ButtonShapeSecondary = nullptr;
    // The active look: the primary one when the button is made.
    Engine::SceneObject* CurrentShape = nullptr;
    // The preference key whose value selects the look at start; empty for none.
    std::string prefsKey;

    // Raised on every press that is not ignored, before the button moves.
    Engine::Event<Control::ButtonType> ButtonPressed;

    // The duration and ease of the sink and of the way back: the definitions' values, read at each
    // use.
    static float ButtonTransitionTime(const Engine::World& world);
    static Engine::EaseType ButtonEase(const Engine::World& world);

    void Awake() override;
    void Start() override;
    void OnPointerDown() override;

private:
    void Move();
    void MoveBack(glm::vec3 pos);
    // Deactivates the current look and activates shape in its place; nothing without a shape.
    void ShowShape(Engine::SceneObject* shape);

    Engine::PreferenceStore* _preferences;
};

} // namespace View::Control
