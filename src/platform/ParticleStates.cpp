/*
 * Keeps each emitter's particles between frames. BeginFrame sets the step, Advance runs once per
 * emitter, and EndFrame drops the emitters whose SeenFrame was not brought up to _frame. A second
 * Advance of one emitter in a frame would age its particles twice.
 */
#include "platform/ParticleStates.h"

#include "engine/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

namespace Platform
{

void ParticleStates::BeginFrame(float deltaSeconds)
{
    ++_frame;
    _deltaSeconds = std::max(deltaSeconds, 0.0f);
}

std::span<const ParticleStates::Particle> ParticleStates::Advance(const Engine::ParticleEmitter& source,
                                                                  std::uint32_t ordinal, glm::vec3 origin,
                                                                  const glm::quat& cameraRotation)
{
    Emitter& emitter = _emitters[Key{source.Owner().Id(), ordinal}];
    // BeginFrame counts up before any Advance, so 0 marks an entry just made by the lookup.
    if (emitter.SeenFrame == 0)
    {
        emitter.Particles.reserve(MaximumParticles);
        emitter.Random ^= static_cast<std::uint32_t>(source.Owner().Id() * 2654435761U + ordinal);
    }
    emitter.SeenFrame = _frame;
    const float dt = _deltaSeconds;
    const float lifetime = std::max(source.Lifetime(), 0.01f);
    for (Particle& particle : emitter.Particles)
    {
        particle.Age += dt;
        particle.Position += particle.Velocity * dt;
    }
    std::erase_if(emitter.Particles, [lifetime](const Particle& p) { return p.Age >= lifetime; });
    if (source.EmissionEnabled())
    {
        emitter.Owed += std::max(source.RatePerSecond(), 0.0f) * dt;
        // At 30 a second and a step of 0.05, 1.5 are owed: one is born and 0.5 carries over.
        while (emitter.Owed >= 1.0f)
        {
            emitter.Owed -= 1.0f;
            if (emitter.Particles.size() >= MaximumParticles)
            {
                // The debt is already paid, so a full emitter drops births instead of saving them
                // for a burst.
                continue;
            }
            emitter.Random = emitter.Random * 1664525U + 1013904223U;
            // The upper 24 bits give a fraction of a turn below 1.
            const float angle = static_cast<float>(emitter.Random >> 8U) / 16777216.0f * 6.2831853f;
            const glm::vec3 direction = cameraRotation * glm::vec3{std::cos(angle), std::sin(angle), 0.0f};
            emitter.Particles.push_back({origin, direction * source.StartSpeed(), 0.0f});
        }
    }
    else
    {
        emitter.Owed = 0.0f;
    }
    return emitter.Particles;
}

void ParticleStates::EndFrame()
{
    std::erase_if(_emitters, [this](const auto& entry) { return entry.second.SeenFrame != _frame; });
}

} // namespace Platform
