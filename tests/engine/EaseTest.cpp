/*
 * Checks the easing curves by single values at chosen times, by the relations between the in, out
 * and in-out variants of a family, and against the formulas evaluated in double. The first two
 * kinds run as parameterised suites, with case names built from Eases::Name. Plain tests then
 * cover the series curves, Spring and Shake, times outside the tween and the lookup by name.
 * Evaluate is a function of type and time alone as far as these tests go, so their order doesn't
 * matter.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace Engine
{
namespace
{

// One sample of a curve: the time as a fraction of the tween and the value expected there.
// Expected may lie outside 0 to 1, as with InBack at 0.5.
struct KeyPoint
{
    EaseType Type;
    float T;
    float Expected;
};

// Names a case after its curve and its time in thousandths, cut to an integer: 0.5 gives 500 and
// 1/2.75 gives 363. GoogleTest needs unique names, so two samples of one curve must differ in that
// number.
std::string NameOf(const ::testing::TestParamInfo<KeyPoint>& point)
{
    return std::string(Eases::Name(point.param.Type)) + "_" +
           std::to_string(static_cast<int>(point.param.T * 1000));
}

class EaseKeyPointTest : public ::testing::TestWithParam<KeyPoint>
{
};

TEST_P(EaseKeyPointTest, MatchesTheCurveAtItsKeyPoints)
{
    const KeyPoint& point = GetParam();
    // The expected values are written to about seven decimals, so the tolerance leaves room for
    // only a few float rounding steps.
    EXPECT_NEAR(Eases::Evaluate(point.Type, point.T), point.Expected, 2e-6f);
}

// Values worked out by hand from each family's formula.
INSTANTIATE_TEST_SUITE_P(
    Families, EaseKeyPointTest,
    ::testing::Values(
        KeyPoint{EaseType::Linear, 0.3f, 0.3f}, KeyPoint{EaseType::InSine, 0.5f, 0.2928932f},
        KeyPoint{EaseType::OutSine, 0.5f, 0.7071068f}, KeyPoint{EaseType::InOutSine, 0.25f, 0.1464466f},
        KeyPoint{EaseType::InQuad, 0.5f, 0.25f}, KeyPoint{EaseType::InOutQuad, 0.25f, 0.125f},
        KeyPoint{EaseType::InCubic, 0.5f, 0.125f}, KeyPoint{EaseType::InOutCubic, 0.25f, 0.0625f},
        KeyPoint{EaseType::InQuart, 0.5f, 0.0625f}, KeyPoint{EaseType::InOutQuart, 0.25f, 0.03125f},
        KeyPoint{EaseType::InQuint, 0.5f, 0.03125f}, KeyPoint{EaseType::InOutQuint, 0.25f, 0.015625f},
        KeyPoint{EaseType::InExpo, 0.5f, 0.03125f}, KeyPoint{EaseType::InOutExpo, 0.25f, 0.015625f},
        KeyPoint{EaseType::InCirc, 0.5f, 0.1339746f}, KeyPoint{EaseType::InOutCirc, 0.25f, 0.0669873f},
        KeyPoint{EaseType::OutBounce, 0.5f, 0.765625f}, KeyPoint{EaseType::OutBounce, 1.0f / 2.75f, 1.0f},
        KeyPoint{EaseType::InOutBounce, 0.25f, 0.1171875f}, KeyPoint{EaseType::InBack, 0.5f, -0.0876975f},
        KeyPoint{EaseType::OutBack, 0.5f, 1.0876975f}, KeyPoint{EaseType::InOutBack, 0.25f, -0.0996818f},
        KeyPoint{EaseType::InElastic, 0.5f, -0.015625f}, KeyPoint{EaseType::OutElastic, 0.5f, 1.015625f},
        KeyPoint{EaseType::InOutElastic, 0.25f, 0.0119694f}, KeyPoint{EaseType::Spring, 0.1f, 0.3128766f},
        KeyPoint{EaseType::Spring, 0.5f, 1.0510158f}, KeyPoint{EaseType::Spring, 0.9f, 1.0042181f},
        KeyPoint{EaseType::Shake, 0.125f, 0.5f}, KeyPoint{EaseType::Shake, 0.25f, 1.0f},
        KeyPoint{EaseType::Shake, 0.375f, 0.6875f}, KeyPoint{EaseType::Shake, 0.5f, 0.0f},
        KeyPoint{EaseType::Shake, 0.75f, -1.0f}, KeyPoint{EaseType::Shake, 0.875f, -0.5f}),
    NameOf);

// The in, out and in-out variants of one family, in enumeration order.
struct Family
{
    EaseType In;
    EaseType Out;
    EaseType InOut;
    // Back and elastic give their in-out curve a constant of its own (a larger overshoot, a longer
    // period), so its halves are not the in and out curves squeezed.
    bool InOutSharesTheShape = true;
};

class EaseFamilyTest : public ::testing::TestWithParam<Family>
{
};

TEST_P(EaseFamilyTest, OutMirrorsInAndInOutIsPointSymmetric)
{
    const Family& family = GetParam();
    for (int i = 0; i <= 100; ++i)
    {
        const float t = static_cast<float>(i) / 100.0f;
        SCOPED_TRACE(t);
        // Out is in turned by half a turn. For the quadratic curve at t = 0.25, in at 0.75 is
        // 0.5625, so out must be 0.4375.
        EXPECT_NEAR(Eases::Evaluate(family.Out, t), 1.0f - Eases::Evaluate(family.In, 1.0f - t), 1e-5f);
        // Symmetry about the point (0.5, 0.5). At t = 0.5 the check compares the value with one
        // minus itself, which forces it to be 0.5.
        EXPECT_NEAR(Eases::Evaluate(family.InOut, t), 1.0f - Eases::Evaluate(family.InOut, 1.0f - t), 1e-5f);
        // The first half of in-out is the in curve squeezed into half the time and half the way.
        if (family.InOutSharesTheShape && t <= 0.5f)
        {
            // The condition stops at 0.5 because 2t would run past the end of the in curve. With
            // the quadratic curve at t = 0.25, half of in at 0.5 is 0.5 * 0.25 = 0.125, the value
            // listed among the key points.
            EXPECT_NEAR(Eases::Evaluate(family.InOut, t), 0.5f * Eases::Evaluate(family.In, 2.0f * t), 1e-5f);
        }
    }
}

TEST_P(EaseFamilyTest, StartsAndEndsWithoutAJump)
{
    for (EaseType type : {GetParam().In, GetParam().Out, GetParam().InOut})
    {
        SCOPED_TRACE(std::string(Eases::Name(type)));
        // The tolerance has to admit the steepest starts. The circular out curve rises to about
        // sqrt(2e-6) = 0.0014 within a millionth of the time, and the exponential in curve starts
        // near 2^-10, about 0.001.
        EXPECT_NEAR(Eases::Evaluate(type, 1e-6f), 0.0f, 2e-3f);
        EXPECT_NEAR(Eases::Evaluate(type, 1.0f - 1e-6f), 1.0f, 2e-3f);
        // The ends are compared exactly, so a finished tween lands on its target. The bare
        // exponential formula would give 2^-10 at time 0 instead of 0.
        EXPECT_EQ(Eases::Evaluate(type, 0.0f), 0.0f);
        EXPECT_EQ(Eases::Evaluate(type, 1.0f), 1.0f);
    }
}

// The case name drops the first two characters of the in curve's name, so InSine becomes Sine.
// Back and Elastic pass false to leave out the comparison of halves.
INSTANTIATE_TEST_SUITE_P(
    All, EaseFamilyTest,
    ::testing::Values(Family{EaseType::InSine, EaseType::OutSine, EaseType::InOutSine},
                      Family{EaseType::InQuad, EaseType::OutQuad, EaseType::InOutQuad},
                      Family{EaseType::InCubic, EaseType::OutCubic, EaseType::InOutCubic},
                      Family{EaseType::InQuart, EaseType::OutQuart, EaseType::InOutQuart},
                      Family{EaseType::InQuint, EaseType::OutQuint, EaseType::InOutQuint},
                      Family{EaseType::InExpo, EaseType::OutExpo, EaseType::InOutExpo},
                      Family{EaseType::InCirc, EaseType::OutCirc, EaseType::InOutCirc},
                      Family{EaseType::InBounce, EaseType::OutBounce, EaseType::InOutBounce},
                      Family{EaseType::InBack, EaseType::OutBack, EaseType::InOutBack, false},
                      Family{EaseType::InElastic, EaseType::OutElastic, EaseType::InOutElastic, false}),
    [](const ::testing::TestParamInfo<Family>& family)
    { return std::string(Eases::Name(family.param.In)).substr(2); });

// The sine and exponential curves are worked out by short series; across the whole range they stay
// within float precision of the formulas evaluated in double.
TEST(EaseTest, SeriesCurvesFollowTheirFormulasEverywhere)
{
    // Being constexpr, it can be read inside the lambdas without a capture. A capture would stop
    // them converting to the plain function pointer in Curve.
    constexpr double pi = 3.14159265358979323846;
    struct Curve
    {
        EaseType Type;
        double (*Formula)(double);
    };
    const std::array<Curve, 8> curves{{
        {EaseType::InSine, [](double t) { return 1.0 - std::cos(t * pi / 2.0); }},
        {EaseType::OutSine, [](double t) { return std::sin(t * pi / 2.0); }},
        {EaseType::InOutSine, [](double t) { return 0.5 * (1.0 - std::cos(pi * t)); }},
        {EaseType::InExpo, [](double t) { return std::exp2(10.0 * t - 10.0); }},
        {EaseType::OutExpo, [](double t) { return 1.0 - std::exp2(-10.0 * t); }},
        {EaseType::InOutExpo, [](double t)
         { return t < 0.5 ? 0.5 * std::exp2(20.0 * t - 10.0) : 1.0 - 0.5 * std::exp2(10.0 - 20.0 * t); }},
        {EaseType::InElastic, [](double t)
         { return -std::exp2(10.0 * t - 10.0) * std::sin((10.0 * t - 10.75) * 2.0 * pi / 3.0); }},
        {EaseType::OutElastic,
         [](double t) { return std::exp2(-10.0 * t) * std::sin((10.0 * t - 0.75) * 2.0 * pi / 3.0) + 1.0; }},
    }};
    for (const Curve& curve : curves)
    {
        SCOPED_TRACE(std::string(Eases::Name(curve.Type)));
        double worst = 0.0;
        // Both ends are left out: Evaluate returns exactly 0 and 1 there, while formulas such as
        // the exponential one miss them by about 0.001.
        for (int i = 1; i < 4000; ++i)
        {
            const float t = static_cast<float>(i) / 4000.0f;
            // The formula gets the same float time, widened to double, so rounding of t doesn't
            // count as an error of the curve.
            worst = std::max(worst, std::abs(Eases::Evaluate(curve.Type, t) - curve.Formula(t)));
        }
        EXPECT_LT(worst, 1e-6);
    }
}

TEST(EaseTest, SpringOvershootsOnceAndSettlesAtTheEnd)
{
    float peak = 0.0f;
    float peakT = 0.0f;
    for (int i = 0; i <= 1000; ++i)
    {
        const float t = static_cast<float>(i) / 1000.0f;
        const float value = Eases::Evaluate(EaseType::Spring, t);
        // The strict comparison keeps the earliest time at which the highest value occurs. A peak
        // above 1 is the overshoot past the target.
        if (value > peak)
        {
            peak = value;
            peakT = t;
        }
    }
    EXPECT_NEAR(peak, 1.0842f, 1e-3f);
    EXPECT_NEAR(peakT, 0.58f, 0.01f);
    // Just before the end the curve must already be close to 1, so that the exact 1 at the end
    // makes no visible jump.
    EXPECT_NEAR(Eases::Evaluate(EaseType::Spring, 0.999f), 1.0f, 1e-3f);
    EXPECT_EQ(Eases::Evaluate(EaseType::Spring, 1.0f), 1.0f);
}

// The curve goes from 0 up to 1 at a quarter of the time, down through 0 to -1 at three quarters,
// and back to 0. Those turning points and the two ends are the keys tested here.
TEST(EaseTest, ShakeIsFlatAtEveryKeyAndReturnsToTheStart)
{
    constexpr float h = 1e-3f;
    for (float key : {0.0f, 0.25f, 0.75f, 1.0f})
    {
        SCOPED_TRACE(key);
        const float before = Eases::Evaluate(EaseType::Shake, key - h);
        const float after = Eases::Evaluate(EaseType::Shake, key + h);
        const float at = Eases::Evaluate(EaseType::Shake, key);
        // Flat: a step of h away moves the value by about h², not h.
        if (key > 0.0f)
        {
            // With h = 0.001 a slope of 1 would move the value by 0.001, ten times the tolerance.
            // The guards skip the samples before 0 and after 1, where clamped time would make the
            // comparison pass whatever the slope.
            EXPECT_NEAR(before, at, 1e-4f);
        }
        if (key < 1.0f)
        {
            EXPECT_NEAR(after, at, 1e-4f);
        }
    }
    EXPECT_EQ(Eases::Evaluate(EaseType::Shake, 1.0f), 0.0f);
    EXPECT_FLOAT_EQ(Eases::Interpolate(EaseType::Shake, 0.0f, 30.0f, 0.25f), 30.0f);
    // The factor of -1 carries the result to the other side of the start, so Interpolate mustn't
    // limit it to the range between the two values.
    EXPECT_FLOAT_EQ(Eases::Interpolate(EaseType::Shake, 0.0f, 30.0f, 0.75f), -30.0f);
}

TEST(EaseTest, TimeOutsideTheTweenIsClamped)
{
    for (int i = 0; i < EaseTypeCount; ++i)
    {
        // The cast relies on the enumerators running from 0 to EaseTypeCount - 1 without gaps, as
        // does the names test below.
        const auto type = static_cast<EaseType>(i);
        SCOPED_TRACE(std::string(Eases::Name(type)));
        EXPECT_EQ(Eases::Evaluate(type, -0.5f), Eases::Evaluate(type, 0.0f));
        EXPECT_EQ(Eases::Evaluate(type, 7.0f), Eases::Evaluate(type, 1.0f));
        // NaN fails every ordered comparison, so a clamp has to be written with it in mind. It
        // counts as the start and gives 0 for each type, not NaN.
        EXPECT_EQ(Eases::Evaluate(type, std::nanf("")), 0.0f);
    }
}

TEST(EaseTest, NamesRoundTrip)
{
    for (int i = 0; i < EaseTypeCount; ++i)
    {
        const auto type = static_cast<EaseType>(i);
        EXPECT_EQ(Eases::FromName(Eases::Name(type)), type);
    }
    // An unknown spelling, here one with a small first letter, gives an empty optional and not a
    // default curve.
    EXPECT_EQ(Eases::FromName("inOutSine"), std::nullopt);
}

} // namespace
} // namespace Engine
