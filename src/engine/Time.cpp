#include "engine/Time.h"

#include <algorithm>

namespace Engine
{

int Time::BeginFrame(float realDeltaSeconds)
{
    // NaN fails every comparison, so it lands on 0 as well.
    const float delta = realDeltaSeconds > 0.0f ? std::min(realDeltaSeconds, _maximumDeltaTime) : 0.0f;
    _deltaTime = delta;
    _now += static_cast<double>(delta);
    ++_frameCount;

    // The accumulator counts in the same float step the game sees, widened to double, so a frame of
    // exactly FixedDeltaTime owes exactly one step and two half frames owe one step between them.
    constexpr double step = static_cast<double>(FixedDeltaTime);
    _fixedAccumulator += static_cast<double>(delta);
    int steps = 0;
    while (_fixedAccumulator >= step)
    {
        _fixedAccumulator -= step;
        ++steps;
    }
    return steps;
}

void Time::BeginFixedStep()
{
    _inFixedStep = true;
    ++_fixedStepCount;
}

void Time::EndFixedStep()
{
    _inFixedStep = false;
}

} // namespace Engine
