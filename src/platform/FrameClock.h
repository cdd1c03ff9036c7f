#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Platform
{

// Paces the frame loop to a fixed rate where the driver does not wait for the display, and keeps
// the frame times for the measuring output. A frame's time is the work from BeginFrame to EndFrame,
// without the wait that follows.
class FrameClock
{
public:
    using Clock = std::chrono::steady_clock;

    // `rateHz` 0 disables pacing (vsync does it, or a benchmark wants every frame at once).
    explicit FrameClock(double rateHz, std::size_t keptFrames = 1 << 16);

    // Starts a frame; returns the seconds since the previous frame started (0 for the first).
    double BeginFrame();
    // Ends the frame's work and records its time.
    void EndFrame();
    // Sleeps until the next frame is due.
    void Wait();

    struct Summary
    {
        std::size_t Frames = 0;
        double MedianMs = 0.0;
        double P99Ms = 0.0;
        double MaxMs = 0.0;
    };
    // Over the kept frames (the most recent `keptFrames`), optionally without the first `skip`.
    Summary Summarise(std::size_t skip = 0) const;

private:
    Clock::duration _period{0};
    Clock::time_point _frameStart{};
    Clock::time_point _previousStart{};
    Clock::time_point _nextDue{};
    bool _started = false;
    std::vector<float> _milliseconds;
    std::size_t _recorded = 0;
};

// The q-quantile (0..1) of the values, nearest rank; 0 for none. Sorts a copy.
double Quantile(std::vector<float> values, double q);

// Peak resident memory of this process in bytes (0 where the system does not tell).
std::uint64_t PeakResidentBytes();
struct ResidentMemory
{
    std::uint64_t PrivateBytes = 0; // heap, stacks, anonymous maps
    std::uint64_t FileBytes = 0;    // pages of mapped files (libraries), shared with other processes
};
// What this process holds in memory now (zeros where the system does not tell).
ResidentMemory CurrentResidentMemory();
// Seconds since this process was started by the system, as well as it can tell (-1 when it cannot).
double SecondsSinceProcessStart();

} // namespace Platform
