/*
 * Checks the grid drawn behind a board: how many lines and points LatticeView makes, where they
 * settle, and how they arrive, fade and leave. The fixture puts the item pool on the board and the
 * lattice on a child of it, sets small templates and runs one frame; tests then call Build, step
 * time with Run and compare positions and alpha. The pool's template makes the lines and the
 * lattice's own makes the points. DestroyGrid empties the lists at once, while the objects stay in
 * the scene until they have slid away.
 */
#include "view/game/LatticeView.h"

#include "BoardTestSupport.h"
#include "engine/LogCapture.h"
#include "engine/World.h"
#include "engine/render/MeshRenderer.h"
#include "view/game/GridTransit.h"
#include "view/game/ItemPool.h"
#include "view/tween/Colorizer.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using BoardTest::ExpectNear;
using Engine::SceneObject;
using View::Game::GridTransit;
using View::Game::ItemPool;
using View::Game::LatticeView;

namespace
{

// Frames of 1/64 s: exact in binary, so tween times land on their ends.
constexpr float LatticeFrame = 1.0f / 64.0f;
// Lines and points get different alphas, so a fade that ends on the wrong template's value is
// noticed.
constexpr float LineAlpha = 0.8f;
constexpr float PointAlpha = 0.6f;
// Appear: the fade-in ends FadeDelay + FadeTime = 3 s after Init; the last move ends before.
constexpr float Settled = 3.25f;

// Gives a recipe for a grid item that can be coloured and moved. The alpha is captured by value
// because the recipe runs later, when the template is copied, and it is the value the fade-in must
// end on.
Engine::Template::Recipe GridItem(float alpha)
{
    return [alpha](SceneObject& root)
    {
        root.AddComponent<Engine::MeshRenderer>("Cube").Material().SetColor({0.4f, 0.5f, 0.6f, alpha});
        root.AddComponent<View::Tween::Colorizer>();
        root.AddComponent<GridTransit>();
    };
}

// The object must have a renderer, as everything made from GridItem does.
float Alpha(const SceneObject& object)
{
    return object.Renderer()->Material().Color().a;
}

// Turns objects into their names in the same order, so one comparison checks both the count and
// the order.
std::vector<std::string> Names(const std::vector<SceneObject*>& objects)
{
    std::vector<std::string> names;
    names.reserve(objects.size());
    for (const SceneObject* object : objects)
        names.push_back(object->Name());
    return names;
}

class LatticeTest : public testing::Test
{
protected:
    LatticeTest()
    {
        BoardTest::AddDefinitions(world);
        // The pool belongs to the lattice's parent, where the lattice has to find it. Without a
        // pool there would be no lines, as the last test shows.
        ItemPool& pool = board.AddComponent<ItemPool>();
        pool.GridLineTemplate = Engine::Template("GridLine", GridItem(LineAlpha));
        lattice = &latticeObject.AddComponent<LatticeView>();
        lattice->GridPointTemplate = Engine::Template("GridPoint", GridItem(PointAlpha));
        lattice->GridPointTemplate.SetLocalScale(glm::vec3(0.3f));
        lattice->RotorTemplate = Engine::Template("Rotor", {});
        // This scale enters the length of the lines: a grid step of 2 units counts as 2 × 0.9 =
        // 1.8.
        lattice->RotorTemplate.SetLocalScale(glm::vec3(0.9f));
        world.Advance(LatticeFrame);
    }

    void Run(float seconds)
    {
        // Steps frame by frame instead of in one jump. The times used with exact fractions, such
        // as 0.4375 s, are whole frame counts, here 28.
        for (long frames = std::lround(seconds / LatticeFrame); frames > 0; --frames)
            world.Advance(LatticeFrame);
    }

    // As the spawner starts it for a board of this size in grid steps, two units per step.
    void Build(int width, int height, float animationSpeed = 1.0f, float delayScale = 1.0f)
    {
        // Init takes counts of rows and columns, rows first, while a board is measured in steps,
        // width first. A board of 2 by 1 steps therefore becomes 2 rows and 3 columns.
        lattice->Init(height + 1, width + 1, 2.0f, animationSpeed, delayScale);
    }

    // Declared first, since the objects below are created in it.
    Engine::World world;
    SceneObject& board = world.CreateObject("PuzzleGame (0)");
    SceneObject& latticeObject = board.CreateChild("Lattice");
    LatticeView* lattice = nullptr;
};

// A board size in grid steps with the names expected for its lines and points. Points are named by
// row, then column, and listed row by row.
struct ShapeCase
{
    std::string name;
    int width;
    int height;
    std::vector<std::string> horizontal;
    std::vector<std::string> vertical;
    std::vector<std::string> points;
};

class LatticeShape : public LatticeTest, public testing::WithParamInterface<ShapeCase>
{
};

TEST_P(LatticeShape, HasALinePerRowAndColumnAndAPointPerGridPoint)
{
    const ShapeCase& c = GetParam();
    Build(c.width, c.height);
    EXPECT_EQ(Names(lattice->HorizontalLines()), c.horizontal);
    EXPECT_EQ(Names(lattice->VerticalLines()), c.vertical);
    EXPECT_EQ(Names(lattice->GridPoints()), c.points);
    // The children must be these lines and points and nothing else.
    EXPECT_EQ(latticeObject.ChildCount(), c.horizontal.size() + c.vertical.size() + c.points.size());
    for (const auto& child : latticeObject.Children())
    {
        // The quaternion takes w first, so this is no rotation. Items begin fully transparent, and
        // the fade-in raises their alpha later.
        EXPECT_EQ(child->LocalRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) << child->Name();
        EXPECT_EQ(Alpha(*child), 0.0f) << child->Name();
    }
}

// A direction without length gets no lines: 3 by 0 steps give one horizontal line, no vertical
// ones and 3 + 1 = 4 points. A single node leaves just its point.
INSTANTIATE_TEST_SUITE_P(
    Boards, LatticeShape,
    testing::Values(ShapeCase{"OneNode", 0, 0, {}, {}, {"GridPoint (0,0)"}},
                    ShapeCase{"OneRow",
                              3,
                              0,
                              {"GridLineHorizontal 0"},
                              {},
                              {"GridPoint (0,0)", "GridPoint (0,1)", "GridPoint (0,2)", "GridPoint (0,3)"}},
                    ShapeCase{"OneColumn",
                              0,
                              2,
                              {},
                              {"GridLineVertical 0"},
                              {"GridPoint (0,0)", "GridPoint (1,0)", "GridPoint (2,0)"}},
                    ShapeCase{"TwoByOne",
                              2,
                              1,
                              {"GridLineHorizontal 0", "GridLineHorizontal 1"},
                              {"GridLineVertical 0", "GridLineVertical 1", "GridLineVertical 2"},
                              {"GridPoint (0,0)", "GridPoint (0,1)", "GridPoint (0,2)", "GridPoint (1,0)",
                               "GridPoint (1,1)", "GridPoint (1,2)"}}),
    [](const testing::TestParamInfo<ShapeCase>& param) { return param.param.name; });

TEST_F(LatticeTest, LinesAndPointsSettleOnTheGridAndFadeIn)
{
    // An uneven scale tells apart sizes that follow the lattice's own scale and sizes that do not.
    latticeObject.SetLocalScale({1.0f, 2.0f, 1.0f});
    Build(2, 1);
    Run(Settled);

    const auto horizontal = lattice->HorizontalLines();
    const auto vertical = lattice->VerticalLines();
    const auto points = lattice->GridPoints();
    ASSERT_EQ(horizontal.size(), 2u);
    ASSERT_EQ(vertical.size(), 3u);
    ASSERT_EQ(points.size(), 6u);
    for (int k = 0; k < 2; ++k)
    {
        SceneObject& line = *horizontal[static_cast<std::size_t>(k)];
        // A line is placed by its middle: two steps of 2 units put that at x = 2, and row k lies
        // at y = 2k.
        ExpectNear(line.LocalPosition(), {2.0f, 2.0f * static_cast<float>(k), 0.5f});
        // Two steps of 2 × 0.9 node widths, less a point's width, times the lattice's own scale.
        ExpectNear(line.LocalScale(), {3.3f, 0.3f, 0.15f});
        EXPECT_NEAR(Alpha(line), LineAlpha, 1e-5f);
    }
    for (int k = 0; k < 3; ++k)
    {
        SceneObject& line = *vertical[static_cast<std::size_t>(k)];
        ExpectNear(line.LocalPosition(), {2.0f * static_cast<float>(k), 1.0f, 0.5f});
        // One step: (1.8 - 0.3) × 2 = 3 along y, where the lattice's scale of 2 counts. The
        // thickness of 0.15 lies along x and z and stays as it is.
        ExpectNear(line.LocalScale(), {0.15f, 3.0f, 0.15f});
        EXPECT_NEAR(Alpha(line), LineAlpha, 1e-5f);
    }
    for (int i = 0; i < 2; ++i)
    {
        for (int j = 0; j < 3; ++j)
        {
            // Row i, column j of a list kept row by row, with three columns to a row.
            SceneObject& point = *points[static_cast<std::size_t>(i) * 3 + static_cast<std::size_t>(j)];
            ExpectNear(point.LocalPosition(),
                       {2.0f * static_cast<float>(j), 2.0f * static_cast<float>(i), 0.5f});
            // The settled size is neither the template's 0.3 nor stretched by the lattice's scale.
            ExpectNear(point.LocalScale(), glm::vec3(0.2f));
            EXPECT_EQ(point.Parent(), &latticeObject);
            EXPECT_NEAR(Alpha(point), PointAlpha, 1e-5f);
        }
    }
}

TEST_F(LatticeTest, TheAppearWaveComesFromTheRightFromAboveAndFromBelow)
{
    Build(2, 1);
    // Half of the appear travel of 20/3 units, since items start half a travel from their place.
    const float away = 10.0f / 3.0f;
    ExpectNear(lattice->HorizontalLines()[1]->LocalPosition(), {2.0f + away, 2.0f, 0.5f});
    ExpectNear(lattice->VerticalLines()[2]->LocalPosition(), {4.0f, 1.0f + away, 0.5f});
    // Index 4 is row 1, column 1, whose place is (2, 2).
    ExpectNear(lattice->GridPoints()[4]->LocalPosition(), {2.0f, 2.0f - away, 0.5f});

    // Line k of n starts 0.4 + 0.1 × k / n s after Init: the second of two at 0.45 s.
    Run(0.4375f);
    ExpectNear(lattice->HorizontalLines()[1]->LocalPosition(), {2.0f + away, 2.0f, 0.5f});
    EXPECT_LT(lattice->HorizontalLines()[0]->LocalPosition().x, 2.0f + away);
    // Two more frames reach 0.46875 s, past the second line's start at 0.45 s.
    Run(0.03125f);
    EXPECT_LT(lattice->HorizontalLines()[1]->LocalPosition().x, 2.0f + away);
}

TEST_F(LatticeTest, WithNoDelayTheMoveStartsAtOnceAndTheFadeStillWaitsHalfItsDelay)
{
    // The last argument scales the delays, and zero removes the wait before the move. The fade
    // does not vanish with it: it keeps 0.5 s, half of its usual second.
    Build(2, 1, 1.0f, 0.0f);
    SceneObject& first = *lattice->HorizontalLines()[0];
    const float start = first.LocalPosition().x;

    Run(LatticeFrame);
    EXPECT_LT(first.LocalPosition().x, start);
    // Reaches 0.484375 s, just short of the fade's start; the next run goes to 0.546875 s.
    Run(0.46875f);
    EXPECT_EQ(Alpha(first), 0.0f);
    Run(0.0625f);
    EXPECT_GT(Alpha(first), 0.0f);
}

TEST_F(LatticeTest, WithTheUsualDelayTheFadeWaitsItsWholeDelay)
{
    Build(2, 1);
    // One frame short of the full second of delay; four more frames take the time past it.
    Run(0.984375f);
    EXPECT_EQ(Alpha(*lattice->GridPoints()[0]), 0.0f);
    Run(0.0625f);
    EXPECT_GT(Alpha(*lattice->GridPoints()[0]), 0.0f);
}

TEST_F(LatticeTest, DestroyGridSendsEverythingAwayAndOnlyOnce)
{
    Build(2, 1);
    Run(Settled);
    const std::size_t before = world.ObjectCount();
    // Copies of the lists, taken first because DestroyGrid clears the lattice's own. The objects
    // they point to may be used until the items have left.
    const auto horizontal = lattice->HorizontalLines();
    const auto vertical = lattice->VerticalLines();
    const auto points = lattice->GridPoints();

    lattice->DestroyGrid();
    EXPECT_TRUE(lattice->HorizontalLines().empty());
    EXPECT_TRUE(lattice->VerticalLines().empty());
    EXPECT_TRUE(lattice->GridPoints().empty());
    // The 2 + 3 lines and 6 points are still children here, since they have yet to slide out.
    EXPECT_EQ(latticeObject.ChildCount(), 11u);

    Engine::LogCapture log;
    // A second call finds empty lists, so it must neither log nor start the leaving again.
    lattice->DestroyGrid();
    EXPECT_TRUE(log.Entries().empty());

    // The slowest leaves 0.05 × (n - 1) / n s late and travels 0.75 s.
    Run(0.84375f);
    // The whole travel, twice the distance of the arrival. Each kind leaves by the side opposite
    // to the one it came from: horizontal lines to the left, vertical ones down, points up.
    const float away = 20.0f / 3.0f;
    ExpectNear(horizontal[1]->LocalPosition(), {2.0f - away, 2.0f, 0.5f});
    ExpectNear(vertical[2]->LocalPosition(), {4.0f, 1.0f - away, 0.5f});
    ExpectNear(points[5]->LocalPosition(), {4.0f, 2.0f + away, 0.5f});
    // The fade runs on the colour ease, which overshoots, so only its start shows here.
    EXPECT_LT(Alpha(*horizontal[0]), LineAlpha - 0.1f);

    // Brings the time to 1.53125 s, by when the items are gone from the world, not merely hidden.
    Run(0.6875f);
    EXPECT_EQ(latticeObject.ChildCount(), 0u);
    EXPECT_EQ(world.ObjectCount(), before - 11);

    lattice->DestroyGrid();
    // The emptied lattice can be built again.
    Build(0, 0);
    EXPECT_EQ(Names(lattice->GridPoints()), std::vector<std::string>{"GridPoint (0,0)"});
}

TEST_F(LatticeTest, DestroyingAnEmptyLatticeDoesNothing)
{
    Engine::LogCapture log;
    lattice->DestroyGrid();
    world.Advance(LatticeFrame);
    EXPECT_EQ(latticeObject.ChildCount(), 0u);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(LatticeTest, BuildingOverAStandingLatticeTakesTheOldOneAway)
{
    Build(1, 1);
    Run(Settled);
    const auto old = lattice->GridPoints();
    Engine::LogCapture log;
    Build(0, 0);
    // Building over a standing lattice is reported once, but it still works: the lists hold only
    // the new point right away.
    EXPECT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(lattice->GridPoints().size(), 1u);

    // The old items need time to slide out, so the children are counted only after that.
    Run(1.5f);
    EXPECT_EQ(latticeObject.ChildCount(), 1u);
    EXPECT_EQ(latticeObject.Child(0).Name(), "GridPoint (0,0)");
}

TEST_F(LatticeTest, AnAbsurdlyLargeBoardGoesWithoutALattice)
{
    Engine::LogCapture log;
    // These counts would ask for 2^40 points, more than a 32-bit integer can hold. The lattice
    // must refuse before it creates anything.
    lattice->Init(1 << 20, 1 << 20, 2.0f, 1.0f, 1.0f);
    EXPECT_EQ(latticeObject.ChildCount(), 0u);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].Level, Engine::LogLevel::Warning);
    // Destroying after the refusal must be harmless, since there is nothing to send away.
    lattice->DestroyGrid();
}

TEST(Lattice, WithoutAnItemPoolItShowsOnlyThePointsAndSaysSo)
{
    Engine::World world;
    BoardTest::AddDefinitions(world);
    SceneObject& object = world.CreateObject("Lattice");
    auto& lattice = object.AddComponent<LatticeView>();
    lattice.GridPointTemplate = Engine::Template("GridPoint", GridItem(PointAlpha));
    world.Advance(LatticeFrame);

    Engine::LogCapture log;
    // Two rows and two columns. The points do not need the pool, so all four appear even though
    // the lines are missing.
    lattice.Init(2, 2, 2.0f, 1.0f, 1.0f);
    EXPECT_EQ(
        log.Count(Engine::LogLevel::Error, "LatticeView: \"Lattice\" finds no item pool; it shows no lines"),
        1u);
    EXPECT_TRUE(lattice.HorizontalLines().empty());
    EXPECT_EQ(lattice.GridPoints().size(), 4u);
}

} // namespace
