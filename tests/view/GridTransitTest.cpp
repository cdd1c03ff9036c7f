/*
 * Checks how far and when a grid item slides in the appear and disappear waves. The fixture puts a
 * line at its home position, gives it a GridTransit and steps the world in whole frames. The wave
 * tests start a wave and compare the line's local position at times picked around the end of the
 * delay and of the slide. The travels come from the world's GameDef, which one test changes to
 * show that they are read on each call.
 */
#include "view/game/GridTransit.h"

#include "BoardTestSupport.h"
#include "engine/World.h"
#include "view/control/GameDef.h"

#include <cmath>
#include <gtest/gtest.h>

using BoardTest::ExpectNear;
using View::Control::GameDef;
using View::Game::GridTransit;

namespace
{

// Frames of 1/64 s: exact in binary, so tween times land on their ends.
constexpr float GridFrame = 1.0f / 64.0f;

class GridTransitTest : public testing::Test
{
protected:
    GridTransitTest()
    {
        BoardTest::AddDefinitions(world);
        // The line is placed before the component is added and the first frame runs, so home is
        // the resting place the waves start from or return to.
        line.SetLocalPosition(home);
        transit = &line.AddComponent<GridTransit>();
        world.Advance(GridFrame);
    }

    void Run(float seconds)
    {
        // Time is rounded to whole frames: 0.3 s runs 19 of them, 0.296875 s in all.
        for (long frames = std::lround(seconds / GridFrame); frames > 0; --frames)
            world.Advance(GridFrame);
    }

    // Must stay declared before the references below, because their initialisers create objects in
    // it.
    Engine::World world;
    Engine::SceneObject& lattice = world.CreateObject("Lattice");
    Engine::SceneObject& line = lattice.CreateChild("GridLineHorizontal 0");
    GridTransit* transit = nullptr;
    const glm::vec3 home{1.0f, 1.0f, 0.5f};
};

TEST_F(GridTransitTest, TravelsAreTwoThirdsOfTheNodesAndFollowTheDefinitions)
{
    EXPECT_NEAR(transit->WaveInTravel(), 6.6667f, 1e-4f);
    EXPECT_NEAR(transit->WaveOutTravel(), 6.6667f, 1e-4f);
    EXPECT_EQ(GridTransit::WaveInMoveDelayStart(), 0.4f);
    EXPECT_EQ(GridTransit::WaveOutMoveDelayStart(), 0.0f);
    EXPECT_EQ(transit->WaveInTime(), 1.0f);
    EXPECT_EQ(transit->WaveOutTime(), 0.75f);

    GameDef& def = GameDef::GetMutable(world);
    def.WaveInTravel = 3.0f;
    def.WaveOutTravel = 1.5f;
    def.WaveInMoveDelayOffsetScale = 0.25f;
    // The component has already started, yet the new values must show: 3 × 2/3 = 2, and 1.5 × 2/3
    // = 1 below.
    EXPECT_FLOAT_EQ(transit->WaveInTravel(), 2.0f);
    EXPECT_FLOAT_EQ(transit->WaveOutTravel(), 1.0f);
    EXPECT_EQ(transit->WaveInMoveDelayOffsetScale(), 0.25f);
}

TEST_F(GridTransitTest, AnAppearWaveStartsHalfATravelAwayAndSlidesBackAfterItsDelay)
{
    // Delay 0.4 × 2 + 0.1 × 2 / 4 = 0.85 s, then 1 × 0.5 s.
    transit->WaveIn(2.0f, 4.0f, {1.0f, 0.0f, 0.0f}, Engine::EaseType::Linear, 0.5f, 2.0f);
    const glm::vec3 start = home + glm::vec3(10.0f / 3.0f, 0.0f, 0.0f);
    ExpectNear(line.LocalPosition(), start);

    Run(0.84375f);
    ExpectNear(line.LocalPosition(), start);
    Run(1.09375f - 0.84375f);
    // 0.24375 s of the 0.5 s slide have passed, a share of 0.4875. A frame covers about 0.104
    // units, so the tolerance forgives half a frame.
    ExpectNear(line.LocalPosition(), home + glm::vec3(10.0f / 3.0f * (1.0f - 0.4875f), 0.0f, 0.0f), 0.06f);
    Run(0.3f);
    ExpectNear(line.LocalPosition(), home);
}

TEST_F(GridTransitTest, TheAppearJumpFollowsTheObjectsOwnAxes)
{
    line.SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    transit->WaveIn(0.0f, 1.0f, {1.0f, 0.0f, 0.0f}, Engine::EaseType::OutSine, 1.0f, 1.0f);
    // A quarter turn about z points the line's own x axis along its parent's y, so the jump goes
    // up, not right.
    ExpectNear(line.LocalPosition(), home + glm::vec3(0.0f, 10.0f / 3.0f, 0.0f));
}

TEST_F(GridTransitTest, ADisappearWaveSlidesAWholeTravelAfterItsDelay)
{
    // Delay 0 × 3 + 0.05 × 1 / 2 = 0.025 s, then 0.75 × 2 s.
    transit->WaveOut(1.0f, 2.0f, {0.0f, -1.0f, 0.0f}, Engine::EaseType::Linear, 2.0f, 3.0f);
    ExpectNear(line.LocalPosition(), home);
    Run(GridFrame);
    ExpectNear(line.LocalPosition(), home);
    // Together with the frame before, 0.78125 s: about half of the 1.5 s slide is done once the
    // 0.025 s delay is taken off.
    Run(0.765625f);
    ExpectNear(line.LocalPosition(), home + glm::vec3(0.0f, -10.0f / 3.0f, 0.0f), 0.06f);
    Run(0.75f);
    ExpectNear(line.LocalPosition(), home + glm::vec3(0.0f, -20.0f / 3.0f, 0.0f));
}

TEST_F(GridTransitTest, AWaveOfNoItemsWaitsOnlyItsFixedDelay)
{
    transit->WaveIn(0.0f, 0.0f, {0.0f, -1.0f, 0.0f}, Engine::EaseType::Linear, 1.0f, 1.0f);
    // A count of zero must not spoil the delay through the division by it: 0.4 s remain, so the
    // line still waits here.
    Run(0.375f);
    ExpectNear(line.LocalPosition(), home + glm::vec3(0.0f, -10.0f / 3.0f, 0.0f));
    Run(1.1f);
    ExpectNear(line.LocalPosition(), home);
}

} // namespace
