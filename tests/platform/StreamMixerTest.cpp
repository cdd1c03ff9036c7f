#include "platform/StreamMixer.h"

#include <gtest/gtest.h>
#include <vector>

namespace Platform
{
namespace
{

TEST(StreamMixerTest, AMonoLoopPlaysOnBothSidesAndWrapsAround)
{
    const std::vector<std::int16_t> clip{100, 200, 300};
    std::vector<std::int16_t> out(2 * 5, 0);
    double position = 1.0;
    EXPECT_TRUE(MixStream({clip, 1, 44100}, position, 1.0f, 1.0f, out, 44100));
    EXPECT_EQ(out, (std::vector<std::int16_t>{200, 200, 300, 300, 100, 100, 200, 200, 300, 300}));
    EXPECT_DOUBLE_EQ(position, 0.0); // 1 + 5 frames, wrapped in 3
}

TEST(StreamMixerTest, AClipPlayedOnceStopsAtItsEnd)
{
    const std::vector<std::int16_t> clip{100, 200, 300};
    std::vector<std::int16_t> out(2 * 5, 0);
    double position = 1.0;
    EXPECT_FALSE(MixStream({clip, 1, 44100, false}, position, 1.0f, 1.0f, out, 44100));
    EXPECT_EQ(out, (std::vector<std::int16_t>{200, 200, 300, 300, 0, 0, 0, 0, 0, 0}));
    std::vector<std::int16_t> more(2, 0);
    EXPECT_FALSE(MixStream({clip, 1, 44100, false}, position, 1.0f, 1.0f, more, 44100));
    EXPECT_EQ(more, (std::vector<std::int16_t>{0, 0}));
    double start = 0.0;
    std::vector<std::int16_t> part(2 * 2, 0);
    EXPECT_TRUE(MixStream({clip, 1, 44100, false}, start, 1.0f, 1.0f, part, 44100));
    EXPECT_EQ(part, (std::vector<std::int16_t>{100, 100, 200, 200}));
}

TEST(StreamMixerTest, AHalfRateClipIsStretchedWithInterpolationAcrossTheJoin)
{
    const std::vector<std::int16_t> clip{0, 1000};
    std::vector<std::int16_t> out(2 * 4, 0);
    double position = 0.0;
    MixStream({clip, 1, 22050}, position, 1.0f, 1.0f, out, 44100);
    // 0, halfway, 1000, then halfway back to the first frame.
    EXPECT_EQ(out, (std::vector<std::int16_t>{0, 0, 500, 500, 1000, 1000, 500, 500}));
}

TEST(StreamMixerTest, StereoClipsKeepTheirSidesAndAddToWhatIsThere)
{
    const std::vector<std::int16_t> clip{10, -10, 20, -20};
    std::vector<std::int16_t> out{1, 1, 1, 1};
    double position = 0.0;
    MixStream({clip, 2, 44100}, position, 1.0f, 1.0f, out, 44100);
    EXPECT_EQ(out, (std::vector<std::int16_t>{11, -9, 21, -19}));
}

TEST(StreamMixerTest, VolumeRampsOverTheBufferAndLoudSumsAreClamped)
{
    const std::vector<std::int16_t> clip{30000};
    std::vector<std::int16_t> out(2 * 4, 0);
    out[6] = 30000;
    double position = 0.0;
    MixStream({clip, 1, 44100}, position, 0.0f, 1.0f, out, 44100);
    EXPECT_EQ(out[0], 0);     // the ramp starts at the old volume
    EXPECT_EQ(out[2], 7500);  // a quarter of the way
    EXPECT_EQ(out[4], 15000); // halfway
    EXPECT_EQ(out[6], 32767); // 30000 + 22500, clamped
}

TEST(StreamMixerTest, AStartPastTheEndWrapsAndAnEmptyClipAddsNothing)
{
    const std::vector<std::int16_t> clip{1, 2, 3, 4};
    std::vector<std::int16_t> out(2, 0);
    double position = 9.0; // 9 mod 4 = 1
    MixStream({clip, 1, 44100}, position, 1.0f, 1.0f, out, 44100);
    EXPECT_EQ(out, (std::vector<std::int16_t>{2, 2}));

    std::vector<std::int16_t> untouched{5, 5};
    double none = 0.0;
    EXPECT_FALSE(MixStream({{}, 1, 44100}, none, 1.0f, 1.0f, untouched, 44100));
    EXPECT_EQ(untouched, (std::vector<std::int16_t>{5, 5}));
}

} // namespace
} // namespace Platform
