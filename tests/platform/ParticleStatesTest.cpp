#include "platform/ParticleStates.h"

#include "engine/World.h"
#include "engine/render/ParticleEmitter.h"

#include <gtest/gtest.h>
#include <optional>

namespace Platform
{
namespace
{

const glm::quat Facing{1.0f, 0.0f, 0.0f, 0.0f};

// One frame of one emitter, the first of its object.
std::size_t Frame(ParticleStates& states, const Engine::ParticleEmitter& emitter, float seconds,
                  std::uint32_t ordinal = 0)
{
    states.BeginFrame(seconds);
    const std::size_t alive = states.Advance(emitter, ordinal, {0.0f, 0.0f, 0.0f}, Facing).size();
    states.EndFrame();
    return alive;
}

TEST(ParticleStatesTest, ANewEmitterWhereAnOldOneLayStartsWithoutItsParticles)
{
    Engine::World world;
    Engine::SceneObject& first = world.CreateObject("Sparkles");
    Engine::SceneObject& second = world.CreateObject("Other sparkles");
    ParticleStates states;
    // The same storage for both emitters: the second one has the first one's address.
    std::optional<Engine::ParticleEmitter> slot;
    slot.emplace(first);
    slot->SetRatePerSecond(20.0f);
    slot->SetLifetime(5.0f);
    EXPECT_EQ(Frame(states, *slot, 0.5f), 10u);
    const Engine::ParticleEmitter* address = &*slot;

    slot.reset();
    slot.emplace(second);
    ASSERT_EQ(&*slot, address);
    slot->SetEmissionEnabled(false);
    slot->SetLifetime(5.0f);
    EXPECT_EQ(Frame(states, *slot, 0.1f), 0u) << "the new emitter took over the old one's particles";
    EXPECT_EQ(states.EmitterCount(), 1u) << "the old emitter's particles outlived it";
}

TEST(ParticleStatesTest, EmittersOfOneObjectKeepTheirOwnParticlesAndLeaveWithTheScene)
{
    Engine::World world;
    Engine::SceneObject& object = world.CreateObject("Sparkles");
    auto& busy = object.AddComponent<Engine::ParticleEmitter>();
    busy.SetRatePerSecond(20.0f);
    busy.SetLifetime(5.0f);
    auto& quiet = object.AddComponent<Engine::ParticleEmitter>();
    quiet.SetEmissionEnabled(false);

    ParticleStates states;
    states.BeginFrame(0.5f);
    EXPECT_EQ(states.Advance(busy, 0, {}, Facing).size(), 10u);
    EXPECT_EQ(states.Advance(quiet, 1, {}, Facing).size(), 0u);
    states.EndFrame();
    EXPECT_EQ(states.EmitterCount(), 2u);

    // Particles age and go at the end of their lifetime; emitters not drawn in a frame are gone.
    busy.SetEmissionEnabled(false);
    EXPECT_EQ(Frame(states, busy, 4.6f), 10u);
    EXPECT_EQ(states.EmitterCount(), 1u);
    EXPECT_EQ(Frame(states, busy, 0.5f), 0u);
}

} // namespace
} // namespace Platform
