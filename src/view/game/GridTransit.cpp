/*
 * Moves a lattice object in and out with delayed position tweens whose distances, times and
 * offsets come from the game definitions of its world. WaveIn and WaveOut build the tweens, and
 * Spread turns an item's place in the wave into its share of the delay. The definitions are asked
 * on each call, so the figures are those in force when a wave is started.
 */
#include "view/game/GridTransit.h"

#include "engine/World.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenSystem.h"
#include "view/control/GameDef.h"

namespace View::Game
{

namespace
{

// The lattice's travels are this share of the nodes'.
constexpr float TravelDivisor = 1.5f;

} // namespace

float GridTransit::WaveInTravel() const
{
    return Control::GameDef::Get(World()).WaveInTravel / TravelDivisor;
}

float GridTransit::WaveInMoveDelayOffsetScale() const
{
    return Control::GameDef::Get(World()).WaveInMoveDelayOffsetScale;
}

float GridTransit::WaveInTime() const
{
    return Control::GameDef::Get(World()).WaveInTime;
}

float GridTransit::WaveOutTravel() const
{
    return Control::GameDef::Get(World()).WaveOutTravel / TravelDivisor;
}

float GridTransit::WaveOutMoveDelayOffsetScale() const
{
    return Control::GameDef::Get(World()).WaveOutMoveDelayOffsetScale;
}

float GridTransit::WaveOutTime() const
{
    return Control::GameDef::Get(World()).WaveOutTime;
}

float GridTransit::Spread(float offsetScale, float delay, float maxDelay)
{
    // Also keeps a wave of no items (maxDelay 0) from a delay of NaN or infinity.
    if (!(maxDelay > 0.0f))
        return 0.0f;
    // With offsetScale 0.5, delay 3 and maxDelay 6 the item waits 0.25 s longer.
    return offsetScale * delay / maxDelay;
}

Engine::TweenId GridTransit::WaveIn(float delay, float maxDelay, glm::vec3 dir, Engine::EaseType ease,
                                    float animationSpeed, float delayScale)
{
    Engine::SceneObject& object = Owner();
    // Read before the shift below, so the tween ends where the object stood; the shift is half the
    // travel.
    const glm::vec3 home = object.LocalPosition();
    object.Translate(dir * (WaveInTravel() * 0.5f), Engine::Space::Self);
    // animationSpeed multiplies the duration, so 2 takes twice as long; delayScale affects the
    // starting delay but not the spread.
    return Engine::TweenSystem::Of(World())
        .MoveLocal(object, home, WaveInTime() * animationSpeed)
        .SetDelay(WaveInMoveDelayStart() * delayScale + Spread(WaveInMoveDelayOffsetScale(), delay, maxDelay))
        .SetEase(ease);
}

Engine::TweenId GridTransit::WaveOut(float delay, float maxDelay, glm::vec3 dir, Engine::EaseType ease,
                                     float animationSpeed, float delayScale)
{
    Engine::SceneObject& object = Owner();
    // Goes the full travel from the current position and leaves the object there.
    return Engine::TweenSystem::Of(World())
        .MoveLocal(object, object.LocalPosition() + dir * WaveOutTravel(), WaveOutTime() * animationSpeed)
        .SetDelay(WaveOutMoveDelayStart() * delayScale +
                  Spread(WaveOutMoveDelayOffsetScale(), delay, maxDelay))
        .SetEase(ease);
}

} // namespace View::Game
