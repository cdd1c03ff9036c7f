#pragma once

#include "platform/FrameClock.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string_view>
#include <vector>

namespace Platform
{

// CPU time this process has used so far, on all its threads (the GL driver's and the audio
// thread included), in seconds.
struct CpuTime
{
    double User = 0.0;
    double System = 0.0;
    double Total() const { return User + System; }
};
CpuTime ProcessCpuTime();

// A stretch of frames in which nobody touches the program: how much of a core it costs.
struct IdleFigures
{
    double Seconds = 0.0; // wall time
    double RateHz = 0.0;  // the rate the frame loop was paced to
    CpuTime Cpu;          // used in that time
    std::int64_t Frames = 0;
    std::int64_t FramesDrawn = 0;
    // CPU time over wall time, in per cent of one core.
    double CpuShare() const { return Seconds > 0.0 ? 100.0 * Cpu.Total() / Seconds : 0.0; }
};

// Measures an idle stretch from its construction on: count each frame, and ask whether the time is up.
class IdleMeter
{
public:
    IdleMeter(double seconds, double rateHz);
    void CountFrame(bool drawn);
    bool Done() const;
    IdleFigures Figures() const;

private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point _start;
    CpuTime _cpuAtStart;
    double _seconds;
    double _rateHz;
    std::int64_t _frames = 0;
    std::int64_t _drawn = 0;
};

// One step of the start-up and the time it took.
struct StartupStep
{
    std::string_view Name; // a literal, such as "window"
    double Ms = 0.0;
};

// What the start-up does before the first frame, step by step: each Mark ends the step that began
// at the previous mark (or at the start given).
class StartupTimeline
{
public:
    using Clock = FrameClock::Clock;

    explicit StartupTimeline(Clock::time_point start = Clock::now()) : _last(start) {}

    // The step that ends now; `name` must outlive the timeline (a literal).
    void Mark(std::string_view name);
    const std::vector<StartupStep>& Steps() const { return _steps; }

private:
    Clock::time_point _last;
    std::vector<StartupStep> _steps;
};

// What the frames drawn held, on average: items, the triangles they made, the draw calls.
struct DrawFigures
{
    std::int64_t Frames = 0;
    std::uint64_t Items = 0;
    std::uint64_t Triangles = 0;
    std::uint64_t Calls = 0;

    void CountFrame(std::size_t items, std::size_t triangles, int calls)
    {
        ++Frames;
        Items += items;
        Triangles += triangles;
        Calls += static_cast<std::uint64_t>(calls);
    }
};

// What a measuring run prints: frame times, the first frame, memory, and the idle stretch if there
// was one. The game and the bare-window benchmark print these the same way, so that they can be
// set side by side.
struct MeasuredRun
{
    // The first frame compiles shaders and fills caches: it is left out of the frame times.
    FrameClock::Summary Frames;
    double FirstFrameMs = -1.0;          // after the process started
    double FirstFrameAfterMainMs = -1.0; // after main began
    std::optional<IdleFigures> Idle;
    // Printed as one line when there are steps.
    std::vector<StartupStep> Startup;
    // Printed when frames were drawn (windowed runs).
    DrawFigures Draws;
};

// Prints the run, with the peak resident memory and what the process holds now (read at the call).
void PrintMeasuredRun(const MeasuredRun& run, std::FILE* out = stdout);

} // namespace Platform
