#pragma once

#include "engine/scene/Component.h"

#include <cstddef>

namespace Engine
{

class Gui;

// Game logic on a scene object. The frame loop (World::Advance) calls, in the order of a
// behaviour's life:
// - Awake: once, when the object is complete and first active in the hierarchy. Behaviours added in
//   code wait for the next World::AwakePending (every frame begins with it; a top-level
//   Instantiate or SetActive(true) runs it too), so an object's behaviours can find each other in
//   Awake whatever order they were added in; waiting behaviours are awoken in the order they began
//   to wait. World::Instantiate returns its copy awoken, once the whole tree is built.
// - Start: once, at the start of the first frame in which it is awake, enabled and active.
// - FixedUpdate: every physics step (Time::FixedDeltaTime), while enabled and active.
// - Update: every frame, while enabled and active.
// - OnGui: every frame after all Update calls, for immediate-mode screen labels.
// - OnPointerDown: when the primary pointer goes down over a box collider of this object (the
//   nearest one under the pointer, seen from the main camera).
// - OnDestroy: once, when its object is destroyed, if it was awoken.
// Behaviours are called in the order in which they were added to the world. A behaviour added or
// started during a frame gets its first Update in the next frame.
class Behaviour : public Component
{
public:
    explicit Behaviour(SceneObject& owner) : Component(owner, ComponentKind::Behaviour) {}

    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void OnGui(Gui& gui) { static_cast<void>(gui); }
    virtual void OnPointerDown() {}
    virtual void OnDestroy() {}

    bool IsAwake() const { return _awake; }
    bool IsStarted() const { return _started; }

private:
    friend class World;
    std::size_t _worldIndex = 0;
    bool _awake = false;
    bool _started = false;
};

} // namespace Engine
