/*
 * Checks two decorative components, one that turns an object once after a delay and one that moves
 * it back and forth without end. Each test puts the component on a fresh object, advances
 * simulated time to an instant and compares the transform with a value worked out from the delay,
 * duration and easing. The sweep cases run one test body over a table of times and expected x
 * positions.
 */
#include "ViewTestWorld.h"
#include "view/tween/Oscillator.h"
#include "view/tween/SimpleRotator.h"

#include <cmath>
#include <glm/gtc/constants.hpp>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace
{

using ViewTest::ExpectNear;

// The angle in degrees, about z, of where the object's local x axis points.
float TurnAboutZ(const Engine::SceneObject& object)
{
    // Rotating the x axis and taking atan2 gives a signed angle from -180 to 180, without relying
    // on Euler angles. A turn of -90 sends (1, 0, 0) to (0, -1, 0), which reads back as -90.
    const glm::vec3 axis = object.LocalRotation() * glm::vec3(1.0f, 0.0f, 0.0f);
    return glm::degrees(std::atan2(axis.y, axis.x));
}

TEST(SimpleRotator, TurnsBackAQuarterTurnBetweenItsDelayAndItsEnd)
{
    ViewTest::TestWorld scene;
    Engine::SceneObject& object = scene.world.CreateObject("Decoration");
    auto& rotator = object.AddComponent<View::Tween::SimpleRotator>();
    // The start value is applied negated, so 90 here puts the object at -90 from the first frame.
    rotator.StartRotation = {0.0f, 0.0f, 90.0f};
    rotator.EndRotation = {0.0f, 0.0f, 0.0f};

    scene.world.Advance(ViewTest::Step);
    EXPECT_NEAR(TurnAboutZ(object), -90.0f, 1e-3f);
    scene.RunUntil(0.99);
    EXPECT_NEAR(TurnAboutZ(object), -90.0f, 1e-3f) << "the turn waits its delay";
    // The delay of 1 s plus half of the 5 s turn, hence half of the way from -90 to 0.
    scene.RunUntil(3.5);
    EXPECT_NEAR(TurnAboutZ(object), -45.0f, 0.1f) << "half way at half time";
    // The short way: from -90 straight up to 0, never round the other side.
    float previous = TurnAboutZ(object);
    while (scene.Now() < 6.0)
    {
        scene.world.Advance(ViewTest::Step);
        const float angle = TurnAboutZ(object);
        // Never falling and never passing 0 rules out the long way round, which would first drop
        // below -90.
        EXPECT_GE(angle, previous - 1e-3f);
        EXPECT_LE(angle, 1e-3f);
        previous = angle;
    }
    EXPECT_NEAR(TurnAboutZ(object), 0.0f, 1e-3f);
    scene.RunFor(1.0f);
    EXPECT_NEAR(TurnAboutZ(object), 0.0f, 1e-3f) << "the turn runs once";
}

TEST(SimpleRotator, DefaultsTurnNothingAfterASecondForFive)
{
    ViewTest::TestWorld scene;
    Engine::SceneObject& object = scene.world.CreateObject("Decoration");
    // This tilt should be overwritten by the component. Had it survived, the local z axis would
    // point to about (0.5, 0, 0.87) instead of (0, 0, 1). The 7 s run outlasts the delay and turn,
    // 6 s together.
    object.SetLocalEulerAngles({0.0f, 30.0f, 0.0f});
    const auto& rotator = object.AddComponent<View::Tween::SimpleRotator>();
    EXPECT_EQ(rotator.Delay, 1.0f);
    EXPECT_EQ(rotator.Time, 5.0f);
    scene.RunFor(7.0f);
    // The start orientation is the negated StartRotation, (0, 0, 0) by default.
    ExpectNear(object.LocalRotation() * glm::vec3(0.0f, 0.0f, 1.0f), {0.0f, 0.0f, 1.0f});
}

struct SweepCase
{
    std::string name;
    double time;
    // The expected absolute x, which includes the object's starting x of 1.
    float x;
    // GoogleTest finds this by argument-dependent lookup and prints the case's name in failure
    // messages.
    friend void PrintTo(const SweepCase& c, std::ostream* os) { *os << c.name; }
};

class OscillatorSweep : public testing::TestWithParam<SweepCase>
{
};

// With the defaults: one unit along x and back every 2 s, easing in and out at both ends.
TEST_P(OscillatorSweep, MovesBackAndForth)
{
    const SweepCase& c = GetParam();
    ViewTest::TestWorld scene;
    Engine::SceneObject& object = scene.world.CreateObject("Decoration");
    object.SetLocalPosition({1.0f, 2.0f, 3.0f});
    object.AddComponent<View::Tween::Oscillator>();
    scene.RunUntil(c.time);
    ExpectNear(object.LocalPosition(), {c.x, 2.0f, 3.0f}, 1e-3f);
}

// ease-in-out sine at a quarter of the way: (1 - cos(pi / 4)) / 2.
const float QuarterEased = (1.0f - std::cos(glm::pi<float>() / 4.0f)) / 2.0f;

// One cycle lasts 2 s, so late times reduce to the remainder: 5.0 leaves 1.0, the far end at x =
// 2, and 20.5 leaves 0.5, half way at 1.5. The names also become test names, so they must be
// unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, OscillatorSweep,
    testing::Values(SweepCase{"SlowAtTheStart", 0.25, 1.0f + QuarterEased},
                    SweepCase{"HalfWayAtHalfTime", 0.5, 1.5f}, SweepCase{"FarEndAfterASecond", 1.0, 2.0f},
                    SweepCase{"SlowAtTheFarEnd", 1.25, 2.0f - QuarterEased}, SweepCase{"BackHome", 2.0, 1.0f},
                    SweepCase{"AgainAndAgain", 5.0, 2.0f}, SweepCase{"AfterManySweeps", 20.5, 1.5f}),
    [](const testing::TestParamInfo<SweepCase>& param) { return param.param.name; });

TEST(Oscillator, FollowsItsSettings)
{
    ViewTest::TestWorld scene;
    Engine::SceneObject& object = scene.world.CreateObject("Decoration");
    auto& oscillator = object.AddComponent<View::Tween::Oscillator>();
    oscillator.MoveTime = 0.5f;
    oscillator.MoveEase = Engine::EaseType::Linear;
    oscillator.MoveDirection = {0.0f, -2.0f, 1.0f};
    scene.RunUntil(0.25);
    ExpectNear(object.LocalPosition(), {0.0f, -1.0f, 0.5f}, 1e-3f);
    // 0.5 s out and 0.375 s of the 0.5 s back leave a quarter of the offset (0, -2, 1).
    // MoveDirection is therefore the whole displacement, not a unit direction.
    scene.RunUntil(0.875);
    ExpectNear(object.LocalPosition(), {0.0f, -0.5f, 0.25f}, 1e-3f);
}

} // namespace
