#pragma once

#include "engine/scene/SceneObject.h"

#include <cstddef>
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <span>
#include <unordered_map>
#include <vector>

namespace Engine
{
class ParticleEmitter;
}

namespace Platform
{

// The live particles of every emitter in the scene, moved on frame by frame. An emitter's
// particles are kept under its object's id and its place among that object's emitters, never
// under its address: a new emitter made where a destroyed one lay starts with no particles.
class ParticleStates
{
public:
    static constexpr std::size_t MaximumParticles = 256;

    struct Particle
    {
        glm::vec3 Position{0.0f};
        glm::vec3 Velocity{0.0f};
        float Age = 0.0f;
    };

    // Starts a frame that moves every particle on by `deltaSeconds`.
    void BeginFrame(float deltaSeconds);
    // Ages and moves the particles of the emitter, the `ordinal`-th emitter of its object (0 for
    // the first), lets those past their lifetime go and, with emission on, lets new ones out of
    // `origin` in the camera's plane. Returns the live particles.
    std::span<const Particle> Advance(const Engine::ParticleEmitter& emitter, std::uint32_t ordinal,
                                      glm::vec3 origin, const glm::quat& cameraRotation);
    // Emitters not advanced since BeginFrame left the scene: their particles go with them.
    void EndFrame();

    std::size_t EmitterCount() const { return _emitters.size(); }

private:
    struct Key
    {
        Engine::ObjectId Object = Engine::NoObject;
        std::uint32_t Ordinal = 0;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash
    {
        std::size_t operator()(const Key& key) const
        {
            return std::hash<Engine::ObjectId>{}(key.Object) ^
                   (std::size_t{key.Ordinal} * static_cast<std::size_t>(0x9E3779B97F4A7C15ULL));
        }
    };
    struct Emitter
    {
        std::vector<Particle> Particles;
        float Owed = 0.0f; // particles due but not yet born
        std::uint32_t Random = 0x9E3779B9U;
        std::int64_t SeenFrame = 0;
    };

    std::unordered_map<Key, Emitter, KeyHash> _emitters;
    std::int64_t _frame = 0;
    float _deltaSeconds = 0.0f;
};

} // namespace Platform
