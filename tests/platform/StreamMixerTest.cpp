/*
 * Checks the mixer that adds a clip to interleaved stereo 16-bit output, with hand-worked numbers
 * for the basic rules and by comparison for clips read in pieces. MixStream takes the whole clip
 * in memory, WindowOf tells which clip frames a stretch of output needs, and MixStreamed reads a
 * clip through a scratch buffer. Positions count clip frames, fractions included, and a mixing
 * call moves the caller's position on, so the next call carries on from there. The return value
 * tells whether the clip is still playing.
 */
#include "platform/StreamMixer.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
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
    // Leaving out the fourth field of the clip makes it loop. At equal rates each output frame
    // moves the position by one, so five frames from 1 read clip frames 1, 2, 0, 1, 2.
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
    // The position left by the call above is used again: a finished clip stays finished and adds
    // nothing.
    EXPECT_FALSE(MixStream({clip, 1, 44100, false}, position, 1.0f, 1.0f, more, 44100));
    EXPECT_EQ(more, (std::vector<std::int16_t>{0, 0}));
    double start = 0.0;
    std::vector<std::int16_t> part(2 * 2, 0);
    // Two frames from 0 end at 2.0, short of the clip's three, so it is still playing.
    EXPECT_TRUE(MixStream({clip, 1, 44100, false}, start, 1.0f, 1.0f, part, 44100));
    EXPECT_EQ(part, (std::vector<std::int16_t>{100, 100, 200, 200}));
}

TEST(StreamMixerTest, AHalfRateClipIsStretchedWithInterpolationAcrossTheJoin)
{
    const std::vector<std::int16_t> clip{0, 1000};
    std::vector<std::int16_t> out(2 * 4, 0);
    double position = 0.0;
    // Each output frame moves 22050 / 44100 = 0.5 clip frames. The last one, at 1.5, lies between
    // frame 1 and, across the join, frame 0: (1000 + 0) / 2 = 500.
    MixStream({clip, 1, 22050}, position, 1.0f, 1.0f, out, 44100);
    // 0, halfway, 1000, then halfway back to the first frame.
    EXPECT_EQ(out, (std::vector<std::int16_t>{0, 0, 500, 500, 1000, 1000, 500, 500}));
}

TEST(StreamMixerTest, StereoClipsKeepTheirSidesAndAddToWhatIsThere)
{
    // With two channels these four samples are two frames, left before right.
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
    // Index 6 is the left side of the fourth frame, where the ramp has reached 0.75. The target
    // volume itself is not reached within the buffer.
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
    // False although the clip loops, since there is nothing to play.
    EXPECT_FALSE(MixStream({{}, 1, 44100}, none, 1.0f, 1.0f, untouched, 44100));
    EXPECT_EQ(untouched, (std::vector<std::int16_t>{5, 5}));
}

TEST(StreamMixerTest, TheWindowHoldsEveryFrameTheOutputReadsAndWhereItEnds)
{
    struct Case
    {
        double Position;
        std::size_t Frames;
        int ClipRate;
        ClipWindow Expected;
    };
    // The count takes in both neighbours of the position where the output ends, not only those of
    // the frames that are heard.
    for (const Case& c : {
             Case{0.0, 4, 22050, {0, 4}},   // 0, 0.5, 1, 1.5 read frames 0..2; it ends at 2.0, then 3
             Case{1.75, 1, 44100, {1, 3}},  // 1.75 reads 1 and 2, ends at 2.75
             Case{10.5, 3, 88200, {10, 8}}, // 10.5, 12.5, 14.5 (and 15), ends at 16.5
             Case{-3.0, 2, 44100, {0, 4}},  // before the start counts as the start
             Case{5.0, 0, 44100, {0, 0}},   // no output, no frames
         })
    {
        const ClipWindow window = WindowOf(c.Position, c.Frames, c.ClipRate, 44100);
        EXPECT_EQ(window.First, c.Expected.First) << c.Position;
        EXPECT_EQ(window.Count, c.Expected.Count) << c.Position;
    }
}

// A clip made a stretch at a time: reads wrap at its end and are counted.
struct PiecewiseClip
{
    std::vector<std::int16_t> Samples;
    // Mutable because Read is const, yet the volume test needs to know whether it was called.
    mutable int Reads = 0;

    std::size_t Frames() const { return Samples.size(); }
    void Read(std::size_t first, std::span<std::int16_t> out) const
    {
        ++Reads;
        for (std::size_t i = 0; i < out.size(); ++i)
        {
            // Wrapping here lets one read cross the join. With no samples the remainder would
            // divide by zero, so the mixer has to turn an empty clip away before reading.
            out[i] = Samples[(first + i) % Samples.size()];
        }
    }
};

PiecewiseClip Zigzag()
{
    PiecewiseClip clip;
    for (int i = 0; i < 300; ++i)
    {
        // Values run from -9000 to 8910 and repeat only after 200 frames, so a read that is off by
        // a few frames gives clearly different samples.
        clip.Samples.push_back(static_cast<std::int16_t>((i * 37 % 200 - 100) * 90));
    }
    return clip;
}

struct StreamedCase
{
    // Becomes part of the test's name, so it has to be unique and made of letters and digits only.
    std::string Name;
    int ClipRate;
    bool Loop;
    double Start;
    std::size_t OutputFrames;
    std::size_t ScratchFrames; // small ones split the output into several pieces
    float FromVolume;
    float ToVolume;
};

// GoogleTest finds this by argument type and prints the case's name instead of the struct's raw
// bytes.
void PrintTo(const StreamedCase& c, std::ostream* out)
{
    *out << c.Name;
}

class StreamedMixTest : public ::testing::TestWithParam<StreamedCase>
{
};

// Mixing a clip read in pieces sounds as mixing the whole clip at once, across the loop's join, the
// pieces' borders and a clip's end (to one step of rounding, where the volume ramps by pieces).
TEST_P(StreamedMixTest, SoundsAsTheWholeClipMixedAtOnce)
{
    const StreamedCase& c = GetParam();
    const PiecewiseClip clip = Zigzag();
    // Both buffers start at 7 rather than 0, so that a mixer which overwrites instead of adding
    // shows up.
    std::vector<std::int16_t> whole(2 * c.OutputFrames, 7);
    std::vector<std::int16_t> streamed(whole);
    std::vector<std::int16_t> scratch(c.ScratchFrames);
    double wholePosition = c.Start;
    double streamedPosition = c.Start;
    const bool wholeGoing = MixStream({clip.Samples, 1, c.ClipRate, c.Loop}, wholePosition, c.FromVolume,
                                      c.ToVolume, whole, 44100);
    const bool streamedGoing = MixStreamed(clip, c.Loop, streamedPosition, c.FromVolume, c.ToVolume, streamed,
                                           c.ClipRate, 44100, scratch);
    EXPECT_EQ(streamedGoing, wholeGoing);
    for (std::size_t i = 0; i < whole.size(); ++i)
    {
        ASSERT_LE(std::abs(whole[i] - streamed[i]), 1) << "sample " << i;
    }
    // Where a clip has ended, only the samples and the return value have to agree, not the
    // position.
    if (wholeGoing)
    {
        EXPECT_NEAR(streamedPosition, wholePosition, 1e-6);
    }
}

// HalfRateAcrossTheJoin runs from 290 to 290 + 512 * 0.5 = 546 and so passes the join at 300.
// OnceEndingInTheBuffer is heard for (300 - 250) / 0.5 = 100 output frames, and the other 412 keep
// what they held.
INSTANTIATE_TEST_SUITE_P(
    Clips, StreamedMixTest,
    ::testing::Values(StreamedCase{"HalfRateAcrossTheJoin", 22050, true, 290.0, 512, 64, 1.0f, 1.0f},
                      StreamedCase{"SameRateInOnePiece", 44100, true, 0.0, 700, 1024, 1.0f, 1.0f},
                      StreamedCase{"QuarterRateRampingUp", 11025, true, 10.25, 400, 40, 0.2f, 0.9f},
                      StreamedCase{"AFasterClipRampingDown", 48000, true, 100.0, 333, 50, 0.8f, 0.1f},
                      StreamedCase{"TwiceTheRate", 88200, true, 3.0, 256, 32, 1.0f, 1.0f},
                      StreamedCase{"AStartPastTheEndWraps", 22050, true, 1234.5, 300, 64, 1.0f, 1.0f},
                      StreamedCase{"OnceEndingInTheBuffer", 22050, false, 250.0, 512, 64, 1.0f, 1.0f},
                      StreamedCase{"OnceFromPastItsEnd", 22050, false, 300.0, 16, 64, 1.0f, 1.0f}),
    [](const ::testing::TestParamInfo<StreamedCase>& c) { return c.param.Name; });

TEST(StreamMixerTest, AStreamedClipAtVolumeZeroIsOnlyMovedOn)
{
    const PiecewiseClip clip = Zigzag();
    std::vector<std::int16_t> out(2 * 512, 3);
    std::vector<std::int16_t> scratch(1024);
    double position = 290.0;
    EXPECT_TRUE(MixStreamed(clip, true, position, 0.0f, 0.0f, out, 22050, 44100, scratch));
    // These checks come before the fade below, which both reads the clip and changes the output.
    EXPECT_EQ(clip.Reads, 0);
    EXPECT_DOUBLE_EQ(position, 246.0); // 290 + 256, wrapped in 300
    EXPECT_EQ(out, std::vector<std::int16_t>(2 * 512, 3));
    // Played once, silence too runs out at the clip's end.
    double once = 100.0;
    // 100 + 512 * 0.5 = 356, past the clip's 300 frames.
    EXPECT_FALSE(MixStreamed(clip, false, once, 0.0f, 0.0f, out, 22050, 44100, scratch));
    // A fade from silence is heard, so it is read.
    EXPECT_TRUE(MixStreamed(clip, true, position, 0.0f, 0.5f, out, 22050, 44100, scratch));
    EXPECT_GT(clip.Reads, 0);
}

TEST(StreamMixerTest, AStreamedClipNeedsRoomForOneFrameAndSomethingToPlay)
{
    const PiecewiseClip clip = Zigzag();
    std::vector<std::int16_t> out(2 * 8, 0);
    std::vector<std::int16_t> tiny(3);
    double position = 0.0;
    // Three samples of scratch are too few even for a single output frame, so the call gives up
    // instead of looping without progress.
    EXPECT_FALSE(MixStreamed(clip, true, position, 1.0f, 1.0f, out, 22050, 44100, tiny));
    std::vector<std::int16_t> scratch(64);
    EXPECT_FALSE(MixStreamed(PiecewiseClip{}, true, position, 1.0f, 1.0f, out, 22050, 44100, scratch));
    EXPECT_EQ(out, std::vector<std::int16_t>(2 * 8, 0));
}

} // namespace
} // namespace Platform
