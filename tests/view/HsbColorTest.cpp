/*
 * Checks the conversion between RGBA and hue, saturation and brightness in both directions. Two
 * parameterised suites feed tables of named cases through FromColor and ToColor, with the edge
 * cases of ties, greys and hues outside a full turn. A last test chains both conversions and
 * expects the starting colour back.
 */
#include "utility/HsbColor.h"

#include <gtest/gtest.h>
#include <string>

using Utility::HsbColor;

namespace
{

// One row of the table: the colour that goes in and the HSB value that must come out. The name
// becomes part of the test's name, so it must be unique and made of letters and digits.
struct FromCase
{
    std::string name;
    Engine::Color rgba;
    HsbColor hsb;
};

class HsbFromColor : public testing::TestWithParam<FromCase>
{
};

TEST_P(HsbFromColor, FollowsTheTieRules)
{
    const FromCase& c = GetParam();
    const HsbColor got = HsbColor::FromColor(c.rgba);
    // Hue is a fraction of a full turn, not degrees, which is why the table divides by 360.
    EXPECT_NEAR(got.H, c.hsb.H, 1e-6f);
    EXPECT_NEAR(got.S, c.hsb.S, 1e-6f);
    EXPECT_NEAR(got.B, c.hsb.B, 1e-6f);
    // Alpha takes no part in the conversion, so it must come through exactly.
    EXPECT_EQ(got.A, c.hsb.A);
}

// For red with more blue than green the hue is 60 × (0 - 0.5) / 1 = -30 degrees, and a full turn
// is added to give 330. Black and grey have no spread between their channels, so hue and
// saturation must be 0 rather than the result of a division by zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, HsbFromColor,
    testing::Values(FromCase{"YellowTakesTheGreenFormula", {1, 1, 0, 1}, {60.0f / 360.0f, 1, 1, 1}},
                    FromCase{"MagentaTakesTheBlueFormula", {1, 0, 1, 1}, {300.0f / 360.0f, 1, 1, 1}},
                    FromCase{"CyanTakesTheGreenFormula", {0, 1, 1, 0.5f}, {180.0f / 360.0f, 1, 1, 0.5f}},
                    FromCase{"GreyHasNoHue", {0.5f, 0.5f, 0.5f, 1}, {0, 0, 0.5f, 1}},
                    FromCase{"BlackKeepsItsAlpha", {0, 0, 0, 0.25f}, {0, 0, 0, 0.25f}},
                    FromCase{"RedWithMoreBlueWrapsAround", {1, 0, 0.5f, 1}, {330.0f / 360.0f, 1, 1, 1}},
                    FromCase{"OrangeIsOnTheRedFormula", {1, 0.5f, 0, 1}, {30.0f / 360.0f, 1, 1, 1}}),
    [](const testing::TestParamInfo<FromCase>& param) { return param.param.name; });

struct ToCase
{
    std::string name;
    HsbColor hsb;
    Engine::Color rgba;
};

class HsbToColor : public testing::TestWithParam<ToCase>
{
};

TEST_P(HsbToColor, PicksTheSector)
{
    const ToCase& c = GetParam();
    const Engine::Color got = HsbColor::ToColor(c.hsb);
    // Covers alpha too, as the fourth channel.
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(got[i], c.rgba[i], 1e-5f) << "channel " << i;
}

// The half saturated teal has its lowest channel at 0.8 × (1 - 0.5) = 0.4. A hue of exactly 1 is
// still red, but 1.1 turns, or 396 degrees, match no sector and give black with the alpha kept.
// Without saturation, brightness is capped at 1 while an alpha of 2 passes unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, HsbToColor,
    testing::Values(ToCase{"NoSaturationIsGrey", {0.3f, 0, 0.4f, 1}, {0.4f, 0.4f, 0.4f, 1}},
                    ToCase{"NoSaturationClampsBrightness", {0, 0, 1.5f, 2}, {1, 1, 1, 2}},
                    ToCase{"SixtyDegreesStartsTheSecondSector", {60.0f / 360.0f, 1, 1, 1}, {1, 1, 0, 1}},
                    ToCase{"TwoHundredFortyIsBlue", {240.0f / 360.0f, 1, 1, 1}, {0, 0, 1, 1}},
                    ToCase{"FullTurnIsRed", {1, 1, 1, 1}, {1, 0, 0, 1}},
                    ToCase{"BeyondAFullTurnIsBlack", {1.1f, 1, 1, 1}, {0, 0, 0, 1}},
                    ToCase{"NegativeHueFallsIntoTheFirstSector", {-0.1f, 1, 1, 1}, {1, 0, 0, 1}},
                    ToCase{
                        "HalfSaturatedTeal", {180.0f / 360.0f, 0.5f, 0.8f, 0.3f}, {0.4f, 0.8f, 0.8f, 0.3f}}),
    [](const testing::TestParamInfo<ToCase>& param) { return param.param.name; });

TEST(HsbColor, RoundTripsTheGameColours)
{
    // The last colour brings its own alpha, so the round trip is also checked for a translucent
    // one.
    for (const Engine::Color color : {Engine::FromBytes(85, 134, 171), Engine::FromBytes(119, 231, 115),
                                      Engine::FromBytes(155, 182, 181), Engine::FromBytes(45, 67, 75, 90)})
    {
        const Engine::Color back = HsbColor::ToColor(HsbColor::FromColor(color));
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(back[i], color[i], 1e-5f);
    }
}

} // namespace
