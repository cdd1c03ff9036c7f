#pragma once

#include "VectorExpect.h"
#include "engine/World.h"
#include "engine/audio/SilentAudioBackend.h"
#include "view/control/GameDef.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace ViewTest
{

// Frames of 1/128 s: a binary fraction, so the clock adds up exactly.
inline constexpr float Step = 1.0f / 128.0f;

// A world whose first object holds the definitions, as in the game's scene.
class TestWorld
{
public:
    TestWorld() { world.CreateObject("Definitions").AddComponent<View::Control::GameDef>(); }

    // Runs frames until the clock reads at least `seconds` since the world was made.
    void RunUntil(double seconds)
    {
        while (world.Time().Now() + 1e-9 < seconds)
            world.Advance(Step);
    }
    void RunFor(float seconds) { world.AdvanceFor(seconds, Step); }
    double Now() const { return world.Time().Now(); }

    Engine::World world;
};

using Testing::ExpectNear;

// The angle in [0, 360) of a rotation about the x axis alone.
inline float AngleAboutX(const glm::quat& rotation)
{
    float degrees = glm::degrees(2.0f * std::atan2(rotation.x, rotation.w));
    degrees = std::fmod(degrees, 360.0f);
    return degrees < 0.0f ? degrees + 360.0f : degrees;
}

// The one-shot clips the silent backend was asked to start, by name, in order.
inline std::vector<std::string> OneShotClips(const Engine::SilentAudioBackend& backend)
{
    std::vector<std::string> names;
    for (const Engine::AudioEvent& event : backend.Starts())
    {
        if (!event.Loop)
            names.push_back(event.Clip);
    }
    return names;
}

} // namespace ViewTest
