#pragma once

#include "engine/Color.h"
#include "engine/scene/Component.h"

namespace Engine
{

// A particle effect at its object. The engine keeps its settings; the backend simulates and draws
// the particles. With emission off no new particles appear (those alive fade out as usual).
class ParticleEmitter : public Component
{
public:
    explicit ParticleEmitter(SceneObject& owner) : Component(owner, ComponentKind::ParticleEmitter) {}

    bool EmissionEnabled() const { return _emissionEnabled; }
    void SetEmissionEnabled(bool enabled) { _emissionEnabled = enabled; }

    float RatePerSecond() const { return _ratePerSecond; }
    void SetRatePerSecond(float rate) { _ratePerSecond = rate; }
    float Lifetime() const { return _lifetime; }
    void SetLifetime(float seconds) { _lifetime = seconds; }
    float StartSize() const { return _startSize; }
    void SetStartSize(float size) { _startSize = size; }
    float StartSpeed() const { return _startSpeed; }
    void SetStartSpeed(float speed) { _startSpeed = speed; }
    Engine::Color StartColor() const { return _startColor; }
    void SetStartColor(Engine::Color color) { _startColor = color; }

private:
    bool _emissionEnabled = true;
    float _ratePerSecond = 10.0f;
    float _lifetime = 1.0f;
    float _startSize = 0.1f;
    float _startSpeed = 1.0f;
    Engine::Color _startColor = Colors::White;
};

} // namespace Engine
