#include "platform/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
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
                const double s = loop[static_cast<std::size_t>(second * MusicRate + i)] / 32768.0;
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

// Made a part at a time (the web page, one part per frame) a loop is the very loop Music() makes,
// in many small parts; nothing is given before it is done, and a loop that is not there is empty.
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
    EXPECT_EQ(maker.Take(), Loops[1]);
    // Cancelled part-way, Music() gives nothing.
    int asked = 0;
    EXPECT_TRUE(Music(0, [&asked] { return ++asked > 3; }).empty());
    MusicMaker none(MusicNames.size());
    EXPECT_TRUE(none.Step());
    EXPECT_TRUE(none.Take().empty());
}

} // namespace
} // namespace Platform::SoundSynth
