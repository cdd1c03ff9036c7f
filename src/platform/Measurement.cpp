/*
 * Gathers the figures of a measured run and prints them as text. IdleMeter notes the wall clock
 * and the CPU time when it is built and counts the frames reported to it; Figures gives the
 * differences since then. StartupTimeline turns successive marks into step lengths.
 * PrintMeasuredRun writes what a MeasuredRun holds, but reads the memory figures itself at the
 * moment of printing.
 */
#include "platform/Measurement.h"

#include <sys/resource.h>

namespace Platform
{
namespace
{

double Seconds(const timeval& time)
{
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
}

double Megabytes(std::uint64_t bytes)
{
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

} // namespace

// Adds up all threads of the process, so over a period it can exceed the time that passed on the
// clock.
CpuTime ProcessCpuTime()
{
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0)
    {
        return {};
    }
    return {Seconds(usage.ru_utime), Seconds(usage.ru_stime)};
}

IdleMeter::IdleMeter(double seconds, double rateHz)
    : _start(Clock::now()), _cpuAtStart(ProcessCpuTime()), _seconds(seconds), _rateHz(rateHz)
{
}

void IdleMeter::CountFrame(bool drawn)
{
    ++_frames;
    _drawn += drawn ? 1 : 0;
}

// Only compares the time passed and stops nothing: frames are still counted afterwards, so the
// caller has to keep asking.
bool IdleMeter::Done() const
{
    return std::chrono::duration<double>(Clock::now() - _start).count() >= _seconds;
}

IdleFigures IdleMeter::Figures() const
{
    const CpuTime now = ProcessCpuTime();
    IdleFigures figures;
    figures.Seconds = std::chrono::duration<double>(Clock::now() - _start).count();
    figures.RateHz = _rateHz;
    figures.Cpu = {now.User - _cpuAtStart.User, now.System - _cpuAtStart.System};
    figures.Frames = _frames;
    figures.FramesDrawn = _drawn;
    return figures;
}

// One clock reading both ends this step and starts the next, so no time falls between them: marks
// 30 ms and 45 ms after the start give steps of 30 and 15.
void StartupTimeline::Mark(std::string_view name)
{
    const Clock::time_point now = Clock::now();
    _steps.push_back({name, std::chrono::duration<double, std::milli>(now - _last).count()});
    _last = now;
}

void PrintMeasuredRun(const MeasuredRun& run, std::FILE* out)
{
    std::fprintf(out, "frames measured: %zu (after the first)\n", run.Frames.Frames);
    std::fprintf(out, "frame time: median %.3f ms, p99 %.3f ms, max %.3f ms\n", run.Frames.MedianMs,
                 run.Frames.P99Ms, run.Frames.MaxMs);
    std::fprintf(out, "first frame: %.0f ms after process start (%.0f ms after main)\n", run.FirstFrameMs,
                 run.FirstFrameAfterMainMs);
    if (!run.Startup.empty())
    {
        std::fputs("start-up steps:", out);
        const char* separator = " ";
        for (const StartupStep& step : run.Startup)
        {
            // The length goes along with the pointer, so the name needs no terminating zero;
            // printf expects that length as an int.
            std::fprintf(out, "%s%.*s %.1f ms", separator, static_cast<int>(step.Name.size()),
                         step.Name.data(), step.Ms);
            separator = ", ";
        }
        std::fputs("\n", out);
    }
    // Without a drawn frame there is nothing to divide by. Otherwise 900 calls over 600 drawn
    // frames print as 1.5.
    if (run.Draws.Frames > 0)
    {
        const auto perFrame = [&](std::uint64_t total)
        { return static_cast<double>(total) / static_cast<double>(run.Draws.Frames); };
        std::fprintf(
            out, "drawn per frame: %.0f items, %.0f triangles, %.1f draw calls (over %lld frames drawn)\n",
            perFrame(run.Draws.Items), perFrame(run.Draws.Triangles), perFrame(run.Draws.Calls),
            static_cast<long long>(run.Draws.Frames));
    }
    const ResidentMemory now = CurrentResidentMemory();
    std::fprintf(out,
                 "peak resident memory: %.1f MB (now %.1f MB private, %.1f MB of mapped files: libraries "
                 "such as the GL driver)\n",
                 Megabytes(PeakResidentBytes()), Megabytes(now.PrivateBytes), Megabytes(now.FileBytes));
    if (run.Idle)
    {
        const IdleFigures& idle = *run.Idle;
        std::fprintf(out,
                     "idle: %.1f s at %.0f Hz, CPU %.2f %% of one core (user %.2f s, system %.2f s), "
                     "%lld of %lld frames drawn\n",
                     idle.Seconds, idle.RateHz, idle.CpuShare(), idle.Cpu.User, idle.Cpu.System,
                     static_cast<long long>(idle.FramesDrawn), static_cast<long long>(idle.Frames));
    }
    std::fflush(out);
}

} // namespace Platform
