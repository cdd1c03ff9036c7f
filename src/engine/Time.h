#pragma once

#include <cstdint>

namespace Engine
{

// The frame clock. It never reads a real clock: the frame loop (World::Advance) is told how much time
// passed, so tests drive it step by step and the same steps give the same run.
class Time
{
public:
    // The physics step, seconds.
    static constexpr float FixedDeltaTime = 0.02f;
    // A frame that reports more time than this is cut to it, so that a stall does not run a burst of
    // physics steps.
    static constexpr float DefaultMaximumDeltaTime = 1.0f / 3.0f;

    // Seconds of the current frame; inside a physics step, FixedDeltaTime.
    float DeltaTime() const { return _inFixedStep ? FixedDeltaTime : _deltaTime; }
    // Seconds of the current frame, also inside a physics step.
    float FrameDeltaTime() const { return _deltaTime; }
    // Seconds since the world was made, counted at the start of the current frame.
    double Now() const { return _now; }
    // Frames begun so far; 0 before the first frame.
    std::int64_t FrameCount() const { return _frameCount; }
    // Physics steps run so far.
    std::int64_t FixedStepCount() const { return _fixedStepCount; }
    bool InFixedStep() const { return _inFixedStep; }

    float MaximumDeltaTime() const { return _maximumDeltaTime; }
    void SetMaximumDeltaTime(float seconds) { _maximumDeltaTime = seconds; }

    // Frame loop only: starts a frame of the given length (cut to MaximumDeltaTime, never negative)
    // and returns how many physics steps it owes.
    int BeginFrame(float realDeltaSeconds);
    void BeginFixedStep();
    void EndFixedStep();

private:
    float _deltaTime = 0.0f;
    float _maximumDeltaTime = DefaultMaximumDeltaTime;
    double _now = 0.0;
    double _fixedAccumulator = 0.0;
    std::int64_t _frameCount = 0;
    std::int64_t _fixedStepCount = 0;
    bool _inFixedStep = false;
};

} // namespace Engine
