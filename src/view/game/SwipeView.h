#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Template.h"

namespace Engine
{
class ParticleEmitter;
}

namespace View::Game
{

// Prepares a particle effect under its object: a copy of the Particles template as the child
// "Particles", with its emission switched off.
class SwipeView final : public Engine::Behaviour
{
public:
    explicit SwipeView(Engine::SceneObject& owner) : Behaviour(owner) {}

    void Start() override;

    // The particle effect, set by the scene; its copy needs a particle emitter on its root.
    Engine::Template Particles;

    Engine::SceneObject* ParticleObject() const { return _particleObject; }
    Engine::ParticleEmitter* ParticleSystem() const { return _particleSystem; }

private:
    Engine::SceneObject* _particleObject = nullptr;
    Engine::ParticleEmitter* _particleSystem = nullptr;
};

} // namespace View::Game
