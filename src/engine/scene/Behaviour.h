#pragma once

#include "engine/scene/Component.h"

namespace Engine
{

class Gui;

// Game logic on a scene object. The frame loop calls, in this order of a behaviour's life:
// - Awake: once, when the behaviour exists and its object is first active in the hierarchy. For
//   objects built from a template, only after the whole tree is built, so siblings can be found.
// - Start: once, at the start of the first frame in which it is enabled and its object active.
// - FixedUpdate: every physics step (Time::FixedDeltaTime), while enabled and active.
// - Update: every frame, while enabled and active.
// - OnGui: every frame after Update, for immediate-mode screen labels.
// - OnDestroy: once, when its object is destroyed (only if it was awoken).
// Behaviours are called in the order in which they were added to the world.
class Behaviour : public Component
{
public:
    using Component::Component;

    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void OnGui(Gui&) {}
    virtual void OnDestroy() {}

    bool IsAwake() const { return _awake; }
    bool IsStarted() const { return _started; }

private:
    friend class World;
    bool _awake = false;
    bool _started = false;
};

} // namespace Engine
