#pragma once

namespace Engine
{

class SceneObject;
class World;

// A per-world service that the frame loop drives: tweens, delayed calls, audio and the like. A
// system is made with World::AddSystem<T>(args...), whose constructor receives the world first;
// the world owns it and it lives until the world goes away, after every object is destroyed.
//
// Each frame, in this order (see World::Advance): physics steps (FixedUpdate of systems, then of
// behaviours), then Update of every system in the order they were added, then gestures and
// pointer presses, then Update of every behaviour.
class WorldSystem
{
public:
    explicit WorldSystem(Engine::World& world) : _world(world) {}
    virtual ~WorldSystem() = default;
    WorldSystem(const WorldSystem&) = delete;
    WorldSystem& operator=(const WorldSystem&) = delete;

    Engine::World& World() const { return _world; }

    // Once a frame; deltaTime is the frame's time in seconds (Time::DeltaTime).
    virtual void Update(float deltaTime) { static_cast<void>(deltaTime); }
    // Once per physics step (Time::FixedDeltaTime).
    virtual void FixedUpdate() {}
    // Called for every object of a destroyed tree while it still exists, after the OnDestroy calls
    // of its behaviours and before any of the tree is freed. Systems drop what refers to it here.
    virtual void OnObjectDestroyed(SceneObject& object) { static_cast<void>(object); }

private:
    Engine::World& _world;
};

} // namespace Engine
