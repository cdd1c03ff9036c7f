#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenId.h"

#include <glm/vec3.hpp>

namespace View::Game
{

// Moves one lattice line or point in the lattice's appear and disappear waves. The k-th of n
// items of a wave waits k / n of the wave's spread longer than the first. Travels and spreads
// follow the game's definitions (the lattice travels two thirds as far as the nodes), read at
// each use; the appear wave has a fixed start delay of its own.
class GridTransit final : public Engine::Behaviour
{
public:
    explicit GridTransit(Engine::SceneObject& owner) : Behaviour(owner) {}

    float WaveInTravel() const;
    static constexpr float WaveInMoveDelayStart() { return 0.4f; }
    float WaveInMoveDelayOffsetScale() const;
    float WaveInTime() const;
    float WaveOutTravel() const;
    static constexpr float WaveOutMoveDelayStart() { return 0.0f; }
    float WaveOutMoveDelayOffsetScale() const;
    float WaveOutTime() const;

    // The object jumps half of WaveInTravel along dir (its own axes, world units) and slides
    // back to where it was over WaveInTime × animationSpeed, after
    // WaveInMoveDelayStart × delayScale + WaveInMoveDelayOffsetScale × delay / maxDelay seconds.
    Engine::TweenId WaveIn(float delay, float maxDelay, glm::vec3 dir, Engine::EaseType ease,
                           float animationSpeed, float delayScale);
    // The object slides WaveOutTravel along dir (in its parent's frame) over
    // WaveOutTime × animationSpeed, after
    // WaveOutMoveDelayStart × delayScale + WaveOutMoveDelayOffsetScale × delay / maxDelay seconds.
    Engine::TweenId WaveOut(float delay, float maxDelay, glm::vec3 dir, Engine::EaseType ease,
                            float animationSpeed, float delayScale);

private:
    // delay / maxDelay of the spread; a wave of no items has no spread.
    static float Spread(float offsetScale, float delay, float maxDelay);
};

} // namespace View::Game
