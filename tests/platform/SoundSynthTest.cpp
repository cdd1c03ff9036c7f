#include "platform/SoundSynth.h"

#include "AllocationCounter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Platform::SoundSynth
{
namespace
{

std::vector<float> Left(const std::vector<std::int16_t>& stereo)
{
    std::vector<float> mono;
    for (std::size_t i = 0; i < stereo.size(); i += 2)
    {
        mono.push_back(static_cast<float>(stereo[i]) / 32768.0f);
    }
    return mono;
}

// Sign changes per second: a plain measure of how high a sound is.
double CrossingsPerSecond(const std::vector<float>& samples, int rate)
{
    int crossings = 0;
    for (std::size_t i = 1; i < samples.size(); ++i)
    {
        crossings += (samples[i] >= 0.0f) != (samples[i - 1] >= 0.0f) ? 1 : 0;
    }
    return crossings / (static_cast<double>(samples.size()) / rate);
}

// Cosine similarity of the overlapping parts of two sounds.
double Similarity(const std::vector<float>& a, const std::vector<float>& b)
{
    const std::size_t n = std::min(a.size(), b.size());
    double ab = 0.0;
    double aa = 0.0;
    double bb = 0.0;
    for (std::size_t i = 0; i < n; ++i)
    {
        ab += a[i] * b[i];
        aa += a[i] * a[i];
        bb += b[i] * b[i];
    }
    return aa > 0.0 && bb > 0.0 ? ab / std::sqrt(aa * bb) : 1.0;
}

std::size_t IndexOf(std::string_view name)
{
    return static_cast<std::size_t>(std::find(EffectNames.begin(), EffectNames.end(), name) -
                                    EffectNames.begin());
}

TEST(SoundSynthTest, EveryEffectIsAudibleCleanAndAsLongAsAnnounced)
{
    for (std::size_t i = 0; i < EffectNames.size(); ++i)
    {
        SCOPED_TRACE(std::string(EffectNames[i]));
        const std::vector<std::int16_t> stereo = Effect(i);
        ASSERT_FALSE(stereo.empty());
        EXPECT_EQ(stereo.size() / 2, static_cast<std::size_t>(std::lround(EffectSeconds(i) * EffectRate)));
        int loudest = 0;
        for (const std::int16_t s : stereo)
        {
            loudest = std::max(loudest, std::abs(static_cast<int>(s)));
        }
        EXPECT_GT(loudest, 8000) << "too quiet";
        EXPECT_LT(loudest, 31000) << "at the edge of clipping";
        // Starting or stopping away from zero clicks.
        EXPECT_LT(std::abs(stereo.front()), 300);
        EXPECT_LT(std::abs(stereo.back()), 300);
    }
    EXPECT_TRUE(Effect(EffectNames.size()).empty());
    EXPECT_EQ(EffectSeconds(EffectNames.size()), 0.0);
}

TEST(SoundSynthTest, NoTwoEffectsSoundAlike)
{
    std::vector<std::vector<float>> effects;
    for (std::size_t i = 0; i < EffectNames.size(); ++i)
    {
        effects.push_back(Left(Effect(i)));
    }
    for (std::size_t i = 0; i < effects.size(); ++i)
    {
        for (std::size_t j = i + 1; j < effects.size(); ++j)
        {
            EXPECT_LT(Similarity(effects[i], effects[j]), 0.8) << EffectNames[i] << " and " << EffectNames[j];
        }
    }
}

TEST(SoundSynthTest, ShortArcsSoundHigherThanLongOnes)
{
    for (const std::string family : {"MovePush", "MovePull", "ArcMove"})
    {
        const double high = CrossingsPerSecond(Left(Effect(IndexOf(family + "High"))), EffectRate);
        const double mid = CrossingsPerSecond(Left(Effect(IndexOf(family + "Mid"))), EffectRate);
        const double low = CrossingsPerSecond(Left(Effect(IndexOf(family + "Low"))), EffectRate);
        EXPECT_GT(high, mid * 1.15) << family;
        EXPECT_GT(mid, low * 1.15) << family;
    }
}

TEST(SoundSynthTest, EffectsAreTheSameOnEveryRun)
{
    EXPECT_EQ(Effect(IndexOf("ArcMoveMid")), Effect(IndexOf("ArcMoveMid")));
}

// The first frame makes no effect; each later one makes the next still missing; one asked for
// early is made at once and not again.
TEST(EffectBankTest, EffectsComeOneAFrameAfterTheFirstAndAnEarlyOneAtOnce)
{
    EffectBank bank;
    EXPECT_EQ(bank.MadeCount(), 0u);
    EXPECT_EQ(bank.Tick(), std::nullopt) << "the first frame";
    const std::size_t early = IndexOf("WinBoard");
    const std::span<const std::int16_t> asked = bank.Get(early);
    EXPECT_TRUE(std::ranges::equal(asked, Effect(early)));
    EXPECT_EQ(bank.MadeCount(), 1u);
    std::vector<std::size_t> order;
    for (std::size_t frame = 0; frame < EffectBank::Count + 3; ++frame)
    {
        const std::size_t before = bank.MadeCount();
        if (const std::optional<std::size_t> made = bank.Tick())
        {
            order.push_back(*made);
            EXPECT_TRUE(bank.Made(*made));
            EXPECT_EQ(bank.MadeCount(), before + 1) << "one a frame";
        }
    }
    std::vector<std::size_t> expected;
    for (std::size_t i = 0; i < EffectBank::Count; ++i)
    {
        if (i != early)
        {
            expected.push_back(i);
        }
    }
    EXPECT_EQ(order, expected);
    EXPECT_EQ(bank.Get(early).data(), asked.data()) << "made once, and kept where it is";
    EXPECT_TRUE(std::ranges::equal(bank.Get(IndexOf("GameEnd")), Effect(IndexOf("GameEnd"))));
    EXPECT_TRUE(bank.Get(EffectBank::Count).empty());
    EXPECT_FALSE(bank.Made(EffectBank::Count));
}

// A part a call: after the first frame each effect still missing takes its parts (at least a note
// and the final scaling) and comes out as Effect() makes it, in order; one asked for while it is
// being made is finished at once and not handed out again.
TEST(EffectBankTest, TickPartMakesEachEffectOverSeveralCallsWithTheSameSamples)
{
    EffectBank bank;
    EXPECT_EQ(bank.TickPart(), std::nullopt) << "the first frame";
    const std::size_t early = IndexOf("NodeEnter");
    for (std::size_t index = 0; index < EffectBank::Count; ++index)
    {
        SCOPED_TRACE(std::string(EffectNames[index]));
        const std::size_t parts = EffectMaker::Parts(index);
        ASSERT_GE(parts, 2u) << "an effect is spread over frames";
        for (std::size_t part = 1; part <= parts; ++part)
        {
            if (index == early && part == 2)
            {
                // Asked for after its first part: finished there and then.
                EXPECT_FALSE(bank.Made(index));
                EXPECT_TRUE(std::ranges::equal(bank.Get(index), Effect(index)));
                EXPECT_EQ(bank.MadeCount(), index + 1);
                break;
            }
            const std::optional<std::size_t> made = bank.TickPart();
            EXPECT_EQ(made, part == parts ? std::optional<std::size_t>(index) : std::nullopt)
                << "part " << part;
            EXPECT_EQ(bank.Made(index), part == parts) << "part " << part;
        }
        EXPECT_TRUE(std::ranges::equal(bank.Get(index), Effect(index)));
    }
    EXPECT_EQ(bank.MadeCount(), EffectBank::Count);
    EXPECT_EQ(bank.TickPart(), std::nullopt) << "nothing left to make";
}

TEST(EffectMakerTest, AnIndexOutOfRangeIsEmptyAndDoneAtOnce)
{
    EffectMaker maker(EffectNames.size());
    EXPECT_EQ(EffectMaker::Parts(EffectNames.size()), 0u);
    EXPECT_TRUE(maker.Done());
    EXPECT_TRUE(maker.Step());
    EXPECT_TRUE(maker.Take().empty());
    EffectMaker unfinished(0);
    EXPECT_TRUE(unfinished.Take().empty()) << "nothing before it is done";
}

class MusicTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        for (std::size_t i = 0; i < MusicNames.size(); ++i)
        {
            Loops[i] = Music(i);
        }
    }
    static inline std::array<std::vector<std::int16_t>, 2> Loops;
};

TEST_F(MusicTest, EachLoopLastsAMinuteAndJoinsSeamlessly)
{
    for (const auto& loop : Loops)
    {
        ASSERT_EQ(loop.size(), static_cast<std::size_t>(MusicSeconds) * MusicRate);
        EXPECT_GE(MusicSeconds, 60);
        // The jump from the last sample back to the first is no bigger than steps inside the loop.
        int largestStep = 0;
        int loudest = 0;
        for (std::size_t i = 1; i < loop.size(); ++i)
        {
            largestStep = std::max(largestStep, std::abs(loop[i] - loop[i - 1]));
            loudest = std::max(loudest, std::abs(static_cast<int>(loop[i])));
        }
        EXPECT_LE(std::abs(loop.front() - loop.back()), largestStep);
        EXPECT_LT(loudest, 31000);
    }
    EXPECT_TRUE(Music(MusicNames.size()).empty());
}

TEST_F(MusicTest, TheMusicPlaysThroughoutAndTheTwoLoopsDiffer)
{
    // Every two seconds, including around 32 s where the game starts the second loop, carry sound.
    for (const auto& loop : Loops)
    {
        for (int second = 0; second < MusicSeconds; second += 2)
        {
            double energy = 0.0;
            for (int i = 0; i < MusicRate * 2; ++i)
            {
                const double s =
                    loop[static_cast<std::size_t>(second) * MusicRate + static_cast<std::size_t>(i)] /
                    32768.0;
                energy += s * s;
            }
            EXPECT_GT(std::sqrt(energy / (MusicRate * 2)), 0.03) << "quiet at " << second << " s";
        }
    }
    std::vector<float> first;
    std::vector<float> second;
    for (std::size_t i = 0; i < Loops[0].size(); ++i)
    {
        first.push_back(Loops[0][i]);
        second.push_back(Loops[1][i]);
    }
    EXPECT_LT(Similarity(first, second), 0.5);
}

// The first frame where two runs of samples differ, or their common length.
std::size_t FirstDifference(std::span<const std::int16_t> a, std::span<const std::int16_t> b)
{
    const std::size_t n = std::min(a.size(), b.size());
    return static_cast<std::size_t>(
        std::mismatch(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(n), b.begin()).first - a.begin());
}

// The loop as the game plays it, made as it goes: the same samples as the loop made whole, whatever
// the pieces, where they start and where they cross the loop's end.
class StreamedMusicTest : public ::testing::TestWithParam<std::size_t>
{
};

TEST_P(StreamedMusicTest, IsTheWholeLoopPieceByPiece)
{
    const std::size_t index = GetParam();
    const std::vector<std::int16_t> whole = Music(index);
    const MusicLoop loop(index);
    ASSERT_EQ(loop.Frames(), whole.size());
    const std::size_t frames = whole.size();
    // Once round from 32 s in, where the game starts it, in pieces of an odd size.
    const std::size_t start = static_cast<std::size_t>(32 * MusicRate);
    std::vector<std::int16_t> expected(whole.begin() + static_cast<std::ptrdiff_t>(start), whole.end());
    expected.insert(expected.end(), whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(start));
    std::vector<std::int16_t> streamed(frames);
    constexpr std::size_t Piece = 1021;
    for (std::size_t done = 0; done < frames; done += Piece)
    {
        loop.Read(start + done, std::span(streamed).subspan(done, std::min(Piece, frames - done)));
    }
    EXPECT_EQ(FirstDifference(streamed, expected), frames) << "the streamed loop differs there";

    // Short reads of many sizes at the start, at 32 s, and over the join back to the start.
    for (const std::size_t from : {std::size_t{0}, std::size_t{255}, start, frames - 3, frames + 10})
    {
        for (const std::size_t size : {1U, 2U, 255U, 256U, 257U, 1024U, 1025U, 5000U})
        {
            std::vector<std::int16_t> piece(size);
            loop.Read(from, piece);
            std::vector<std::int16_t> want(size);
            for (std::size_t i = 0; i < size; ++i)
            {
                want[i] = whole[(from + i) % frames];
            }
            EXPECT_EQ(FirstDifference(piece, want), size) << size << " frames from frame " << from;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Loops, StreamedMusicTest, ::testing::Range(std::size_t{0}, MusicNames.size()),
                         [](const ::testing::TestParamInfo<std::size_t>& loop)
                         { return std::string(MusicNames[loop.param]); });

TEST(MusicLoopTest, APreparedLoopHoldsNoSamplesAndReadingAllocatesNothing)
{
    const std::uint64_t before = Testing::AllocatedBytes();
    const MusicLoop loop(1);
    const std::uint64_t prepared = Testing::AllocatedBytes() - before;
    // Its notes only: far less than the loop's samples.
    EXPECT_LT(prepared, loop.Frames() * sizeof(std::int16_t) / 50);
    std::vector<std::int16_t> buffer(4096);
    const std::uint64_t allocations = Testing::AllocationCount();
    loop.Read(32 * MusicRate, buffer);
    loop.Read(loop.Frames() - 100, buffer);
    EXPECT_EQ(Testing::AllocationCount(), allocations);
    EXPECT_TRUE(std::any_of(buffer.begin(), buffer.end(), [](std::int16_t s) { return std::abs(s) > 1000; }));
}

TEST(MusicLoopTest, AnUnknownOrCancelledLoopIsEmptyAndReadsSilence)
{
    const auto cancelled = [] { return true; };
    for (const MusicLoop& loop : {MusicLoop(MusicNames.size()), MusicLoop(0, cancelled)})
    {
        EXPECT_EQ(loop.Frames(), 0u);
        std::vector<std::int16_t> buffer(16, 5);
        loop.Read(3, buffer);
        EXPECT_EQ(buffer, std::vector<std::int16_t>(16, 0));
    }
    EXPECT_TRUE(Music(0, cancelled).empty());
}

// Made a part at a time (the web page, one part per frame) a loop is the very loop Music() makes
// and the desktop streams, in many small parts; nothing is given before it is done, and a loop that
// is not there is empty.
TEST_F(MusicTest, MadeStepByStepTheLoopIsTheSame)
{
    MusicMaker maker(1);
    EXPECT_TRUE(maker.Take().empty()) << "nothing before the loop is done";
    int steps = 1;
    while (!maker.Step())
    {
        ++steps;
    }
    EXPECT_GE(steps, 40) << "the work is spread over many frames";
    EXPECT_TRUE(maker.Done());
    const std::vector<std::int16_t> made = maker.Take();
    EXPECT_EQ(made, Loops[1]);
    const MusicLoop streamed(1);
    std::vector<std::int16_t> read(streamed.Frames());
    streamed.Read(0, read);
    EXPECT_EQ(FirstDifference(made, read), made.size()) << "the streamed loop differs there";
    // Cancelled part-way, Music() gives nothing.
    int asked = 0;
    EXPECT_TRUE(Music(0, [&asked] { return ++asked > 3; }).empty());
    MusicMaker none(MusicNames.size());
    EXPECT_TRUE(none.Step());
    EXPECT_TRUE(none.Take().empty());
}

} // namespace
} // namespace Platform::SoundSynth
