/*
 * Checks the nearest-rank quantile, the clock that summarises a limited history of frames, and the
 * process's own age and memory figures. Real timings differ from run to run, so the clock and
 * process tests check counts, order and wide limits instead of exact times.
 */
#include "platform/FrameClock.h"

#include <gtest/gtest.h>
#include <vector>

namespace Platform
{
namespace
{

TEST(FrameClockTest, QuantilesTakeTheNearestRank)
{
    struct Case
    {
        std::vector<float> Values;
        double Q;
        double Expected;
    };
    // The result is the sorted value at rank q times the count, rounded up and at least 1: 0.5 of
    // four values is rank 2. An empty list gives 0.
    const std::vector<Case> cases{
        {{}, 0.5, 0.0},
        {{7.0f}, 0.99, 7.0},
        {{4.0f, 1.0f, 3.0f, 2.0f}, 0.5, 2.0}, // the smaller middle value, not an average
        {{5.0f, 1.0f, 4.0f, 2.0f, 3.0f}, 0.5, 3.0},
        {{1.0f, 2.0f, 3.0f, 4.0f, 5.0f}, 0.0, 1.0},
        {{1.0f, 2.0f, 3.0f, 4.0f, 5.0f}, 1.0, 5.0},
        {{1.0f, 2.0f, 3.0f, 4.0f, 5.0f}, 7.0, 5.0}, // out of range is clamped
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Quantile(c.Values, c.Q), c.Expected)
            << "q " << c.Q << " of " << c.Values.size() << " values";
    }
    // The 99th percentile of 1..100 is 99: one frame in a hundred may be slower.
    std::vector<float> hundred;
    for (int i = 100; i >= 1; --i)
    {
        hundred.push_back(static_cast<float>(i));
    }
    EXPECT_EQ(Quantile(hundred, 0.99), 99.0);
}

TEST(FrameClockTest, SummariesCoverTheKeptFramesAfterTheSkippedOnes)
{
    // The second argument is how many frames are kept.
    FrameClock clock(0.0, 4);
    EXPECT_EQ(clock.Summarise().Frames, 0u);
    for (int frame = 0; frame < 3; ++frame)
    {
        clock.BeginFrame();
        clock.EndFrame();
    }
    EXPECT_EQ(clock.Summarise().Frames, 3u);
    EXPECT_EQ(clock.Summarise(1).Frames, 2u);
    EXPECT_EQ(clock.Summarise(10).Frames, 0u);
    for (int frame = 0; frame < 5; ++frame)
    {
        clock.BeginFrame();
        clock.EndFrame();
    }
    // Only the last four are kept.
    EXPECT_EQ(clock.Summarise().Frames, 4u);
    // Skipping counts from the first frame ever run, not from the oldest one kept: of eight
    // frames, 5 to 8 are kept, and skipping six leaves 7 and 8.
    EXPECT_EQ(clock.Summarise(6).Frames, 2u);
    const FrameClock::Summary summary = clock.Summarise();
    EXPECT_GE(summary.MaxMs, summary.P99Ms);
    EXPECT_GE(summary.P99Ms, summary.MedianMs);
    EXPECT_GE(summary.MedianMs, 0.0);
}

TEST(FrameClockTest, TheProcessKnowsItsAgeAndMemory)
{
    const double age = SecondsSinceProcessStart();
    EXPECT_GE(age, 0.0);
    EXPECT_LT(age, 3600.0);
    EXPECT_GT(PeakResidentBytes(), 1024U * 1024U);
    const ResidentMemory now = CurrentResidentMemory();
    EXPECT_GT(now.PrivateBytes, 0U);
    EXPECT_GT(now.FileBytes, 0U);
}

} // namespace
} // namespace Platform
