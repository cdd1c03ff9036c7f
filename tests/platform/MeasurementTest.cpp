/*
 * Checks the measurement report and the meters that supply its figures. Printed turns the report
 * into a string, so the tests can look for whole lines, and also for the absence of lines whose
 * figures were not gathered. The start-up timeline and the idle meter run on real clocks, so their
 * times are checked by limits, while fixed figures are used where the exact wording matters.
 */
#include "platform/Measurement.h"

#include <chrono>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>

namespace Platform
{
namespace
{

// What PrintMeasuredRun writes, as text.
std::string Printed(const MeasuredRun& run)
{
    std::FILE* file = std::tmpfile();
    if (file == nullptr)
    {
        // The empty text fails the checks that look for a line.
        return {};
    }
    PrintMeasuredRun(run, file);
    // A stream must be repositioned between writing and reading; this also returns to the start of
    // the report.
    std::rewind(file);
    std::string text;
    char buffer[512];
    std::size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, file)) > 0)
    {
        text.append(buffer, read);
    }
    std::fclose(file);
    return text;
}

// The game and the bare window print these lines, and the side-by-side script reads them: their
// words and the order of their figures stay as they are.
TEST(MeasurementTest, TheFiguresArePrintedInTheLinesTheComparisonReads)
{
    MeasuredRun run;
    // Frame count, median, 99th percentile and maximum, in the order they are printed.
    run.Frames = {599, 1.5, 2.25, 3.0};
    // Printed as whole milliseconds: 160.4 becomes 160, and 141.6 below becomes 142.
    run.FirstFrameMs = 160.4;
    run.FirstFrameAfterMainMs = 141.6;
    const std::string plain = Printed(run);
    EXPECT_NE(plain.find("frames measured: 599 (after the first)\n"), std::string::npos) << plain;
    EXPECT_NE(plain.find("frame time: median 1.500 ms, p99 2.250 ms, max 3.000 ms\n"), std::string::npos)
        << plain;
    EXPECT_NE(plain.find("first frame: 160 ms after process start (142 ms after main)\n"), std::string::npos)
        << plain;
    // Memory use varies between runs, so only the words are checked.
    EXPECT_NE(plain.find("peak resident memory: "), std::string::npos) << plain;
    EXPECT_NE(plain.find(" MB private, "), std::string::npos) << plain;
    EXPECT_EQ(plain.find("idle:"), std::string::npos) << "no idle stretch, no idle line";

    IdleFigures idle;
    idle.Seconds = 20.0;
    idle.RateHz = 60.0;
    idle.Cpu = {0.4, 0.1};
    idle.Frames = 1200;
    idle.FramesDrawn = 3;
    run.Idle = idle;
    // 0.4 s user and 0.1 s system over 20 s are 2.5 percent.
    EXPECT_DOUBLE_EQ(idle.CpuShare(), 2.5);
    EXPECT_NE(
        Printed(run).find("idle: 20.0 s at 60 Hz, CPU 2.50 % of one core (user 0.40 s, system 0.10 s), 3 of "
                          "1200 frames drawn\n"),
        std::string::npos)
        << Printed(run);
}

TEST(MeasurementTest, StartUpStepsAreTimedOneAfterAnotherAndPrintedWithTheDrawFiguresWhenThereAreAny)
{
    // A start in the past gives the first step a known minimum of 30 ms without sleeping.
    const auto start = StartupTimeline::Clock::now() - std::chrono::milliseconds(30);
    StartupTimeline timeline(start);
    timeline.Mark("window");
    timeline.Mark("scene");
    const auto end = StartupTimeline::Clock::now();
    ASSERT_EQ(timeline.Steps().size(), 2u);
    EXPECT_EQ(timeline.Steps()[0].Name, "window");
    EXPECT_GE(timeline.Steps()[0].Ms, 30.0) << "from the start given";
    EXPECT_GE(timeline.Steps()[1].Ms, 0.0);
    const double elapsedMs = std::chrono::duration<double, std::milli>(end - start).count();
    // Each step begins where the last one ended, so their sum cannot exceed the time to a clock
    // reading taken after both.
    EXPECT_LE(timeline.Steps()[0].Ms + timeline.Steps()[1].Ms, elapsedMs);

    MeasuredRun run;
    EXPECT_EQ(Printed(run).find("start-up steps:"), std::string::npos) << "no steps, no line";
    EXPECT_EQ(Printed(run).find("drawn per frame:"), std::string::npos) << "nothing drawn, no line";
    // Two unequal frames show that averages are printed: 40 and 60 items give 50, and 10 and 13
    // calls give 11.5.
    run.Draws.CountFrame(40, 20000, 10);
    run.Draws.CountFrame(60, 30000, 13);
    EXPECT_NE(Printed(run).find(
                  "drawn per frame: 50 items, 25000 triangles, 11.5 draw calls (over 2 frames drawn)\n"),
              std::string::npos)
        << Printed(run);
    // Rounded to one decimal: 112.04 prints as 112.0 and 9.96 as 10.0.
    run.Startup = {{"window", 112.04}, {"first draw", 9.96}};
    EXPECT_NE(Printed(run).find("start-up steps: window 112.0 ms, first draw 10.0 ms\n"), std::string::npos)
        << Printed(run);
}

TEST(MeasurementTest, TheIdleMeterCountsFramesAndTheProcessesCpuTime)
{
    const CpuTime before = ProcessCpuTime();
    IdleMeter meter(0.0, 30.0);
    EXPECT_TRUE(meter.Done()); // no time asked for: done at once
    meter.CountFrame(true);
    meter.CountFrame(false);
    meter.CountFrame(false);
    // Some work, so that the process's CPU time moves on.
    volatile double sum = 0.0;
    // Ends once 20 ms of CPU time are used, or after 20 million rounds if the reading does not
    // move. The volatile sum keeps the compiler from dropping the work.
    for (int i = 0; i < 20'000'000 && ProcessCpuTime().Total() - before.Total() < 0.02; ++i)
    {
        sum = sum + 1.0 / (i + 1.0);
    }
    const IdleFigures figures = meter.Figures();
    EXPECT_EQ(figures.Frames, 3);
    EXPECT_EQ(figures.FramesDrawn, 1);
    EXPECT_EQ(figures.RateHz, 30.0);
    EXPECT_GT(figures.Cpu.Total(), 0.0);
    EXPECT_GE(figures.Cpu.User, 0.0);
    EXPECT_GE(figures.Cpu.System, 0.0);
    EXPECT_GT(figures.Seconds, 0.0);
    EXPECT_DOUBLE_EQ(IdleFigures{}.CpuShare(), 0.0); // no time, no share
}

} // namespace
} // namespace Platform
