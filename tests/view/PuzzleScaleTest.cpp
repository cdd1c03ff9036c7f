/*
 * Checks how PuzzleScale turns a board's grid extent into world dimensions, a centring offset, a
 * margin and a tilted hit box. The fixture puts one board with a box collider into a world and
 * runs a frame; the tests then call Init and read the scale, the board's transform and the
 * collider. The first Init places the board at once, while a later one of another size slides it,
 * so the world must be advanced before the final position can be read. Expected numbers rest on a
 * scaling of 2 and a node scaling of 1 unless a test changes them.
 */
#include "view/game/PuzzleScale.h"

#include "BoardTestSupport.h"
#include "engine/LogCapture.h"
#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "view/control/GameDef.h"

#include <gtest/gtest.h>
#include <vector>

using BoardTest::ExpectNear;
using Core::Data::Point;
using View::Control::GameDef;
using View::Game::PuzzleScale;

namespace
{

class PuzzleScaleTest : public testing::Test
{
protected:
    PuzzleScaleTest()
    {
        BoardTest::AddDefinitions(world);
        // The resting place: the first Init records it as InitialPosition, and later layouts stay
        // centred on it.
        board.SetLocalPosition({5.0f, 7.0f, 0.0f});
        collider = &board.AddComponent<Engine::BoxCollider>();
        scale = &board.AddComponent<PuzzleScale>();
        world.Advance(0.01f);
    }

    Engine::World world;
    // Created from world in its initializer, so world has to stay declared above it.
    Engine::SceneObject& board = world.CreateObject("PuzzleGame (0)");
    Engine::BoxCollider* collider = nullptr;
    PuzzleScale* scale = nullptr;
};

TEST_F(PuzzleScaleTest, LaysOutAThreeByTwoBoard)
{
    // A frame has already run, yet no resting place is recorded: that happens in the first Init.
    EXPECT_EQ(scale->InitialPosition(), glm::vec3(-1.0f, -1.0f, -1.0f));
    scale->Init(Point(0, 0), Point(3, 2));

    // Three by two steps at scaling 2 give 6 by 4. The offset is minus half of that, so the
    // board's origin lands at 5 - 3 = 2 and 7 - 2 = 5.
    ExpectNear(scale->Dimensions(), {6.0f, 4.0f});
    ExpectNear(scale->Offset(), {-3.0f, -2.0f});
    ExpectNear(scale->Margin(), {2.0f, 3.0f});
    ExpectNear(scale->InitialPosition(), {5.0f, 7.0f, 0.0f});
    // The first layout puts the board in place at once.
    ExpectNear(board.LocalPosition(), {2.0f, 5.0f, 0.0f});
    ExpectNear(board.LocalEulerAngles(), {24.0f, 12.0f, 0.0f});
    // Width is 6 + 4 of border + sin 12° = 10.2079, height 4 + 4 + sin 24° = 8.4067. Half of each
    // tilt term shifts the centre: 3 + 0.1040 and 2 - 0.2034.
    ExpectNear(collider->Size(), {10.2079f, 8.4067f, 0.0f});
    ExpectNear(collider->Center(), {3.1040f, 1.7966f, -0.5f});

    world.AdvanceFor(1.5f, 0.05f);
    ExpectNear(board.LocalPosition(), {2.0f, 5.0f, 0.0f});
}

TEST_F(PuzzleScaleTest, AOneNodeBoardIsTheBorderAndTheTilt)
{
    // The second point is the extent, not the far corner, so zero there gives no dimensions
    // although the first point is (4, 4).
    scale->Init(Point(4, 4), Point(0, 0));

    ExpectNear(scale->Dimensions(), {0.0f, 0.0f});
    ExpectNear(scale->Offset(), {0.0f, 0.0f});
    ExpectNear(board.LocalPosition(), {5.0f, 7.0f, 0.0f});
    ExpectNear(collider->Size(), {4.2079f, 4.4067f, 0.0f});
    ExpectNear(collider->Center(), {0.1040f, -0.2034f, -0.5f});
}

TEST_F(PuzzleScaleTest, ALaterBoardOfAnotherSizeSlidesAroundTheSameRestingPlace)
{
    scale->Init(Point(0, 0), Point(3, 2));
    scale->Init(Point(0, 0), Point(1, 1));

    ExpectNear(scale->InitialPosition(), {5.0f, 7.0f, 0.0f});
    ExpectNear(scale->Dimensions(), {2.0f, 2.0f});
    // The slide starts from where the board stands.
    ExpectNear(board.LocalPosition(), {2.0f, 5.0f, 0.0f});

    // Halfway from (2, 5) to (4, 6) is (3, 5.5); the bounds leave a quarter of the way on either
    // side.
    world.AdvanceFor(0.5f, 0.05f);
    const glm::vec3 midway = board.LocalPosition();
    EXPECT_GT(midway.x, 2.5f);
    EXPECT_LT(midway.x, 3.5f);
    EXPECT_GT(midway.y, 5.25f);
    EXPECT_LT(midway.y, 5.75f);

    world.AdvanceFor(0.6f, 0.05f);
    ExpectNear(board.LocalPosition(), {4.0f, 6.0f, 0.0f});
    ExpectNear(collider->Size(), {6.2079f, 6.4067f, 0.0f});
}

TEST_F(PuzzleScaleTest, ListenersSeeTheNewLayoutAndTheOldHitBox)
{
    std::vector<glm::vec2> dimensions;
    std::vector<glm::vec2> offsets;
    std::vector<glm::vec3> hitBoxSizes;
    scale->PuzzleInit.Subscribe(
        [&]
        {
            dimensions.push_back(scale->Dimensions());
            offsets.push_back(scale->Offset());
            hitBoxSizes.push_back(collider->Size());
        });

    scale->Init(Point(0, 0), Point(3, 2));
    scale->Init(Point(0, 0), Point(5, 1));

    ASSERT_EQ(dimensions.size(), 2u);
    ExpectNear(dimensions[0], {6.0f, 4.0f});
    ExpectNear(offsets[0], {-3.0f, -2.0f});
    // The event comes before the collider is resized: the first call sees the box as it was before
    // any layout, the second the box of the 3 by 2 board.
    ExpectNear(hitBoxSizes[0], {1.0f, 1.0f, 1.0f});
    ExpectNear(dimensions[1], {10.0f, 2.0f});
    ExpectNear(offsets[1], {-5.0f, -1.0f});
    ExpectNear(hitBoxSizes[1], {10.2079f, 8.4067f, 0.0f});
    ExpectNear(collider->Size(), {14.2079f, 6.4067f, 0.0f});
}

TEST_F(PuzzleScaleTest, SettingsAreReadWhenUsedAndTheLayoutKeepsItsOwn)
{
    GameDef& def = GameDef::GetMutable(world);
    def.Scaling = 3.0f;
    def.NodeScaling = 0.5f;
    def.BoardRotation = {0.0f, 0.0f, 0.0f};
    scale->Init(Point(0, 0), Point(3, 2));

    ExpectNear(scale->Dimensions(), {9.0f, 6.0f});
    ExpectNear(scale->Margin(), {1.0f, 1.5f});
    // Without tilt only the border is added, and it follows the node scaling: 4 * 0.5 = 2 on each
    // axis.
    ExpectNear(collider->Size(), {11.0f, 8.0f, 0.0f});
    ExpectNear(collider->Center(), {4.5f, 3.0f, -0.25f});

    def.Scaling = 2.0f;
    def.NodeScaling = 2.0f;
    // Dimensions were fixed by Init at scaling 3, while Scale, Margin and Scaling answer with the
    // settings of the moment.
    ExpectNear(scale->Dimensions(), {9.0f, 6.0f});
    ExpectNear(scale->Scale({1.5f, -1.0f}), {3.0f, -2.0f});
    ExpectNear(scale->Margin(), {4.0f, 6.0f});
    EXPECT_EQ(scale->Scaling(), 2.0f);
}

TEST_F(PuzzleScaleTest, TheTiltComesFromTheWorldRotation)
{
    // A parent turned about the vertical adds its turn to the board's own 12 degrees.
    Engine::SceneObject& list = world.CreateObject("LevelList");
    list.SetLocalEulerAngles({0.0f, 18.0f, 0.0f});
    board.SetParent(&list, false);
    scale->Init(Point(0, 0), Point(3, 2));

    // 18 + 12 = 30 degrees, and sin 30° = 0.5, so the width is 6 + 4 + 0.5.
    ExpectNear(collider->Size(), {10.5f, 8.4067f, 0.0f});
    ExpectNear(collider->Center(), {3.25f, 1.7966f, -0.5f});
}

TEST_F(PuzzleScaleTest, ABoardRestingAtMinusOneEverywhereKeepsItsRestingPlace)
{
    board.SetLocalPosition({-1.0f, -1.0f, -1.0f});
    scale->Init(Point(0, 0), Point(3, 2));
    ExpectNear(board.LocalPosition(), {-4.0f, -3.0f, -1.0f});

    // The resting place equals the value InitialPosition holds before any Init. Reading it as "not
    // recorded yet" would take (-4, -3, -1) as the new resting place and end the slide at (-5, -4,
    // -1).
    scale->Init(Point(0, 0), Point(1, 1));
    ExpectNear(scale->InitialPosition(), {-1.0f, -1.0f, -1.0f});
    world.AdvanceFor(1.1f, 0.05f);
    ExpectNear(board.LocalPosition(), {-2.0f, -2.0f, -1.0f});
}

TEST(PuzzleScale, ABoardWithoutHitBoxIsLaidOutAndSaysSo)
{
    Engine::World world;
    BoardTest::AddDefinitions(world);
    Engine::SceneObject& board = world.CreateObject("Bare board");
    auto& scale = board.AddComponent<PuzzleScale>();
    world.Advance(0.01f);

    Engine::LogCapture log;
    int raised = 0;
    scale.PuzzleInit.Subscribe([&] { ++raised; });
    scale.Init(Point(0, 0), Point(2, 2));

    EXPECT_EQ(raised, 1);
    ExpectNear(board.LocalPosition(), {-2.0f, -2.0f, 0.0f});
    // The missing collider costs one warning; placing the board and telling the listeners still
    // happen.
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].Level, Engine::LogLevel::Warning);
}

} // namespace
