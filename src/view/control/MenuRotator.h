#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/tween/TweenId.h"

namespace View::Control
{

class ButtonScript;

// The two-faced menu: the front face carries the button used in play mode (TopButton), the back
// face the one used in list mode (BottomButton). It flips half a turn about its local x axis to
// show the other face, always forward, over FlipTime after FlipDelay with an ease-in-out back
// swing. Only the shown face's button takes presses: the face being left loses its collider when
// the flip is asked for, the face arriving gets its collider when the flip ends.
//
// A flip to the face already shown turns by 0 degrees but still takes FlipDelay + FlipTime, during
// which IsTweening holds. A flip asked for while another one runs replaces it: the menu turns on,
// forward, from where it stands to the face asked for last.
class MenuRotator final : public Engine::Behaviour
{
public:
    static constexpr float FlipTime = 0.6f;
    static constexpr float FlipDelay = 0.2f;

    explicit MenuRotator(Engine::SceneObject& owner) : Behaviour(owner) {}

    // Set in the scene.
    ButtonScript* TopButton = nullptr;
    ButtonScript* BottomButton = nullptr;

    void Awake() override;
    void Start() override;

    // The back face, with the settings button (list mode).
    void ShowSettingsButtons();
    // The front face, with the level select button (play mode).
    void ShowLevelButtons();
    // The last flip is waiting for its delay or turning.
    bool IsTweening() const;

    // The face last shown in full: 0 the front, 180 the back.
    float CurrentRotation() const { return _currentRotation; }

private:
    // Turns forward to the face at `target` degrees (0 or 180); arriving enables that face's
    // collider.
    void Flip(float target, Engine::SceneObject* arriving, Engine::SceneObject* leaving);

    Engine::SceneObject* _topButton = nullptr;
    Engine::SceneObject* _bottomButton = nullptr;
    float _currentRotation = 0.0f;
    // Where the menu stands about its x axis, 0 to 360, also in the middle of a flip.
    float _angle = 0.0f;
    Engine::TweenId _rotationId;
};

} // namespace View::Control
