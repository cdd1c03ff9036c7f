/*
 * Checks how the spawner builds a level's node, field and arc views, flies them in as a timed wave
 * and takes them away again. The tests spawn one of three small levels, advance the scene's clock,
 * and then read the view maps, the colours and transforms, and the audio events the silent backend
 * recorded. Sounds serve as timestamps, so a test that counts them clears the backend or starts
 * from a fresh scene. DestroyBoard empties the maps at once, but the view objects live on for
 * about three seconds, which is why some tests run on before counting objects.
 */
#include "BoardScene.h"
#include "core/game/Puzzle.h"
#include "engine/LogCapture.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TweenSystem.h"
#include "utility/HsbColor.h"
#include "view/control/GameDef.h"
#include "view/items/ArcView.h"
#include "view/items/FieldView.h"
#include "view/items/NodeView.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace Testing;
using Core::Data::Direction;
using Core::Data::Point;
using Core::Data::PointDir;
using Engine::AudioEvent;
using View::Control::GameDef;
using View::Items::ArcView;
using View::Items::FieldView;
using View::Items::NodeView;

// A square of four nodes: the start island is the lower row, joined by an arc; the upper row
// holds an arc of its own, away from the player, and the final node at its right end.
//     (0,2) === (2,2) final
//       |         |
//     (0,0) === (2,0)
Core::Game::Level Square(std::int64_t winCount = 0)
{
    Fixtures::LevelValues values;
    values.name = "Square";
    values.nodes = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
    // The left and right sides carry no arc, so nothing links the upper row to the start island.
    values.arcs = {{{0, 0}, Direction::Right}, {{0, 2}, Direction::Right}};
    values.startNode = {0, 0};
    values.finalNode = {2, 2};
    // Above zero, the level counts as won before and its final node gets the mark.
    values.winCount = winCount;
    return Fixtures::MakeLevel(values);
}

// A row of n nodes one step apart, the first joined to the second.
Core::Game::Level Row(int n)
{
    Fixtures::LevelValues values;
    values.name = "Row";
    // Only the row's own nodes may remain, whatever the values start out with.
    values.nodes.clear();
    for (int x = 0; x < n; ++x)
        values.nodes.push_back({x, 0});
    // The arc joins x = 0 and x = 1, so n must be at least 2. For n = 5 the final node is (4, 0).
    values.arcs = {{{0, 0}, Direction::Right}};
    values.startNode = {0, 0};
    values.finalNode = {n - 1, 0};
    return Fixtures::MakeLevel(values);
}

// Keeps the order of recording, so the k-th result is the k-th time the clip was played.
std::vector<AudioEvent> Named(const std::vector<AudioEvent>& events, const std::string& clip)
{
    std::vector<AudioEvent> found;
    std::copy_if(events.begin(), events.end(), std::back_inserter(found),
                 [&clip](const AudioEvent& event) { return event.Clip == clip; });
    return found;
}

// The largest channel is the brightness of the HSB model: (0.2, 0.8, 0.5) gives 0.8. Darkening a
// colour by a factor scales this value by the same factor.
float Brightness(Engine::Color color)
{
    return std::max({color.r, color.g, color.b});
}

// The renderer is used without a check, so the object must have one; for a node that is the rotor.
Engine::Color ColourOf(const Engine::SceneObject& object)
{
    return object.Renderer()->Material().Color();
}

class PuzzleSpawnerTest : public ::testing::Test
{
protected:
    // Levels by index: 0 is a square never won, 1 the same square won once, 2 a row of five nodes.
    explicit PuzzleSpawnerTest(std::vector<Core::Game::Level> levels = {Square(), Square(1), Row(5)})
        : _scene(levels)
    {
    }

    // The caller owns the puzzle, and the result is null when the level cannot be built. Speed
    // stretches the fly-in and delayScale the fixed wait before it.
    std::unique_ptr<Core::Game::Puzzle> Spawn(int level, float speed = 1.0f, float delayScale = 1.0f)
    {
        return _scene.spawner->SpawnBoard(level, speed, delayScale, false);
    }

    // A position without a node makes at() throw, which fails the test instead of dereferencing
    // nothing.
    NodeView& NodeAt(Point p) const { return *_scene.spawner->NodeMap().at(p); }
    // The rotor carries the node's colour, its breathing scale and the mark, while the view's own
    // object makes the fly-in move.
    static Engine::SceneObject& RotorOf(const NodeView& node) { return *node.Rotor; }
    const GameDef& Def() const { return GameDef::Get(_scene.world); }

    BoardScene _scene;
};

TEST_F(PuzzleSpawnerTest, ViewsAreNamedPerKindFromZeroAndFoundInTheMaps)
{
    const auto puzzle = Spawn(0);
    ASSERT_NE(puzzle, nullptr);
    const View::Game::NodeViewMap& nodes = _scene.spawner->NodeMap();
    ASSERT_EQ(nodes.size(), 4u);
    int k = 0;
    for (const auto& [position, view] : nodes)
    {
        // Numbers follow the map's iteration order, so k counts along with the loop.
        EXPECT_EQ(view->Owner().Name(), "Node " + std::to_string(k++));
        EXPECT_EQ(view->Owner().Parent(), _scene.board);
        EXPECT_EQ(view->Position(), position);
    }
    std::vector<std::string> fields;
    for (const FieldView* view : _scene.spawner->FieldMap().Fields())
        fields.push_back(view->Owner().Name());
    // The list may name a field more than once, so the names are sorted and repeats dropped. The
    // square's four sides leave four fields.
    std::sort(fields.begin(), fields.end());
    fields.erase(std::unique(fields.begin(), fields.end()), fields.end());
    EXPECT_EQ(fields, (std::vector<std::string>{"Field 0", "Field 1", "Field 2", "Field 3"}));

    // Each arc under both ends, a child of the node view at its position.
    ArcView* lower = _scene.spawner->ArcMap()[PointDir{{0, 0}, Direction::Right}];
    // Looking the arc up from its right end must give the same view, not a second one.
    EXPECT_EQ((_scene.spawner->ArcMap()[PointDir{{2, 0}, Direction::Left}]), lower);
    EXPECT_EQ(lower->Owner().Name(), "Arc 0");
    EXPECT_EQ(lower->Owner().Parent(), &NodeAt({0, 0}).Owner());
    EXPECT_EQ(lower->Parent(), &NodeAt({0, 0}).Owner());
    ArcView* upper = _scene.spawner->ArcMap()[PointDir{{2, 2}, Direction::Left}];
    EXPECT_EQ(upper->Owner().Name(), "Arc 1");

    // The puzzle plays on the very items the views show.
    EXPECT_EQ(lower->Arc(), puzzle->Board().GetArcAt({0, 0}, Direction::Right));
    // Compared by address: a copy of the level's nodes would let play and picture drift apart.
    EXPECT_EQ(NodeAt({0, 0}).Node(), puzzle->StartNode());
    EXPECT_FALSE(_scene.spawner->FinishedSpawn());
}

TEST_F(PuzzleSpawnerTest, ItemsAwayFromTheStartIslandStartDarkAtOnceAndTheFinalNodeBright)
{
    const auto puzzle = Spawn(0);
    const float dark = Def().DarkBrightnessScale;
    // Straight after the spawn, before any frame: no transition has run.
    EXPECT_NEAR(Brightness(ColourOf(RotorOf(NodeAt({0, 0})))), Brightness(Def().NodeColor), 1e-5f);
    EXPECT_NEAR(Brightness(ColourOf(RotorOf(NodeAt({2, 0})))), Brightness(Def().NodeColor), 1e-5f);
    EXPECT_NEAR(Brightness(ColourOf(RotorOf(NodeAt({0, 2})))), Brightness(Def().NodeColor) * dark, 1e-5f);
    // This node lies off the start island as (0,2) does, yet it keeps its full brightness.
    EXPECT_NEAR(Brightness(ColourOf(RotorOf(NodeAt({2, 2})))), Brightness(Def().NodeFinalColor), 1e-5f);
    const ArcView* lower = _scene.spawner->ArcMap()[PointDir{{0, 0}, Direction::Right}];
    const ArcView* upper = _scene.spawner->ArcMap()[PointDir{{0, 2}, Direction::Right}];
    EXPECT_NEAR(Brightness(ColourOf(lower->Owner())), Brightness(Def().ArcColor), 1e-5f);
    EXPECT_NEAR(Brightness(ColourOf(upper->Owner())), Brightness(Def().ArcColor) * dark, 1e-5f);

    // The final node is never darkened, and it breathes: its body grows and shrinks for ever.
    NodeAt({2, 2}).Highlight(false);
    _scene.Run(3.0f); // a swing of 1 s each way: at its widest now
    EXPECT_NEAR(Brightness(ColourOf(RotorOf(NodeAt({2, 2})))), Brightness(Def().NodeFinalColor), 1e-5f);
    const float grown = RotorOf(NodeAt({2, 2})).LocalScale().x;
    EXPECT_GT(grown, 1.05f);
    // Widest at 1 s and 3 s, so one more second brings the body back to its narrowest.
    _scene.Run(1.0f);
    EXPECT_LT(RotorOf(NodeAt({2, 2})).LocalScale().x, grown - 0.1f);
    // An exact comparison works because an ordinary node's rotor scale is left alone.
    EXPECT_EQ(RotorOf(NodeAt({0, 0})).LocalScale(), glm::vec3{1.0f});
}

TEST_F(PuzzleSpawnerTest, OnlyTheFinalNodeOfALevelWonBeforeShowsTheMarkAsItsRotorsFirstChild)
{
    struct Case
    {
        int level;
        bool mark;
    };
    // Both cases use the same square and differ only in the win count.
    for (const Case c : {Case{0, false}, Case{1, true}})
    {
        SCOPED_TRACE(c.level);
        const auto puzzle = Spawn(c.level);
        for (const auto& [position, view] : _scene.spawner->NodeMap())
        {
            const bool expected = c.mark && position == Point{2, 2};
            // Asserted, not expected, because Child(0) below needs the child to exist.
            ASSERT_EQ(RotorOf(*view).ChildCount(), expected ? 1u : 0u) << position.ToString();
            if (expected)
            {
                const Engine::SceneObject& mark = RotorOf(*view).Child(0);
                EXPECT_EQ(mark.Name(), NodeView::MarkName);
                EXPECT_FALSE(mark.ActiveSelf()); // until the node flies in
                EXPECT_NEAR(mark.LocalEulerAngles().z, 45.0f, 1e-3f);
            }
        }
        if (c.mark)
        {
            // Shown once the final node's appear move has started, and laid on its face.
            _scene.Run(3.0f);
            // Looked up again after the run. The wave is over by then: 1.25 + 0.1 * 3 / 4 + 1 =
            // 2.325 s.
            const Engine::SceneObject& mark = RotorOf(NodeAt({2, 2})).Child(0);
            EXPECT_TRUE(mark.ActiveSelf());
            EXPECT_NEAR(mark.LocalPosition().z, -0.5f, 1e-4f);
        }
        // Leaves nothing on the board for the next case.
        _scene.spawner->DestroyBoard(false);
    }
}

// When node k of n starts to fly in, seen from the audio it plays and from its motion.
struct WaveCase
{
    const char* name;
    // Factor on the one-second fly-in: 0.4 makes it take 0.4 s.
    float speed;
    // Factor on the fixed 1.25 s wait: 0 drops it. The 0.1 s spread between nodes is not scaled.
    float delayScale;
};

class SpawnWaveTest : public PuzzleSpawnerTest, public ::testing::WithParamInterface<WaveCase>
{
};

TEST_P(SpawnWaveTest, NodeKOfNStartsAfterTheFixedDelayPlusItsShareOfTheSpread)
{
    const WaveCase c = GetParam();
    const double spawnTime = _scene.world.Time().Now();
    const auto puzzle = Spawn(2, c.speed, c.delayScale); // five nodes in a row
    const std::size_t n = 5;
    std::vector<glm::vec3> flownOut;
    // -1 marks a node that has not moved yet.
    std::vector<double> started(n, -1.0);
    std::vector<NodeView*> nodes;
    for (const auto& [position, view] : _scene.spawner->NodeMap())
        nodes.push_back(view);
    // When the last node is home: 1.25 + 0.08 + 1 = 2.33 s for Play, 0 + 0.08 + 0.4 = 0.48 s for
    // ListPreview.
    const double lastEnd =
        c.delayScale * 1.25 + 0.1 * static_cast<double>(n - 1) / static_cast<double>(n) + 1.0 * c.speed;
    while (_scene.world.Time().Now() - spawnTime < lastEnd + 0.5)
    {
        // Taken once, before the first frame, while the nodes still stand where the fly-in begins.
        if (flownOut.empty())
        {
            for (NodeView* node : nodes)
                flownOut.push_back(node->Owner().LocalPosition());
        }
        _scene.world.Advance(Frame);
        for (std::size_t k = 0; k < n; ++k)
        {
            // Only the first change of position counts. The time is read after the frame, so it
            // can be up to one frame late.
            if (started[k] < 0.0 && nodes[k]->Owner().LocalPosition() != flownOut[k])
                started[k] = _scene.world.Time().Now() - spawnTime;
        }
        // Done only once the last node's move has ended.
        const double now = _scene.world.Time().Now() - spawnTime;
        // The small margin keeps rounding in the summed frame times from failing the last frame
        // before the end.
        if (now < lastEnd - 1e-6)
        {
            ASSERT_FALSE(_scene.spawner->FinishedSpawn()) << now;
        }
    }
    EXPECT_TRUE(_scene.spawner->FinishedSpawn());

    const std::vector<AudioEvent> enters = Named(_scene.Effects(), "NodeEnter");
    // Asserted so that enters[k] exists; the k-th sound belongs to node k because the nodes start
    // in map order.
    ASSERT_EQ(enters.size(), n);
    for (std::size_t k = 0; k < n; ++k)
    {
        SCOPED_TRACE(k);
        // For k = 4 this is 1.25 + 0.08 = 1.33 s for Play and 0.08 s for ListPreview.
        const double expected = c.delayScale * 1.25 + 0.1 * static_cast<double>(k) / static_cast<double>(n);
        // The move shows from the first frame after its start.
        EXPECT_GT(started[k], expected - 1e-6);
        EXPECT_LE(started[k], expected + Frame + 1e-6);
        // The enter sound a tenth of a second after the start, at full volume.
        EXPECT_GE(enters[k].Time - spawnTime, expected + 0.1 - 1e-6);
        // Two frames of slack: the sound waits for the move's start and then for its own delay,
        // and either can be noticed a frame late.
        EXPECT_LE(enters[k].Time - spawnTime, expected + 0.1 + 2 * Frame + 1e-6);
        EXPECT_FLOAT_EQ(enters[k].Volume, 1.0f);
        EXPECT_FLOAT_EQ(enters[k].StartTime, 0.0f);
        // Home again.
        EXPECT_NEAR(
            glm::length(nodes[k]->Owner().LocalPosition() - glm::vec3(static_cast<float>(k) * 2.0f, 0, 0)),
            0.0f, 1e-4f);
    }
}

// The case name becomes the test's suffix, so a failure says which pair of scales it ran with.
INSTANTIATE_TEST_SUITE_P(Scales, SpawnWaveTest,
                         ::testing::Values(WaveCase{"Play", 1.0f, 1.0f}, WaveCase{"ListPreview", 0.4f, 0.0f}),
                         [](const ::testing::TestParamInfo<WaveCase>& param)
                         { return std::string(param.param.name); });

TEST_F(PuzzleSpawnerTest, SpawnPlaysTheStartSoundAfterItsDelay)
{
    struct Case
    {
        float delayScale;
    };
    for (const Case c : {Case{1.0f}, Case{0.0f}})
    {
        SCOPED_TRACE(c.delayScale);
        // Drops the sounds of the case before, so exactly one GameStart can be asked for.
        _scene.backend.Clear();
        const double spawnTime = _scene.world.Time().Now();
        const auto puzzle = Spawn(0, 1.0f, c.delayScale);
        _scene.Run(1.5f);
        const std::vector<AudioEvent> start = Named(_scene.Effects(), "GameStart");
        ASSERT_EQ(start.size(), 1u);
        // The fixed delay is 1.1 s at scale 1; at scale 0 the sound comes within two frames of the
        // spawn.
        EXPECT_GE(start[0].Time - spawnTime, c.delayScale * 1.1 - 1e-6);
        EXPECT_LE(start[0].Time - spawnTime, c.delayScale * 1.1 + 2 * Frame);
        EXPECT_FLOAT_EQ(start[0].Volume, 0.4f);
        EXPECT_FLOAT_EQ(start[0].StartTime, 0.0f);
        _scene.spawner->DestroyBoard(false);
        // Longer than the three seconds the departing views last, so the next case starts with
        // them gone.
        _scene.Run(3.5f);
    }
}

TEST_F(PuzzleSpawnerTest, TakingABoardAwayWithAndWithoutSound)
{
    struct Case
    {
        bool sound;
    };
    for (const Case c : {Case{true}, Case{false}})
    {
        SCOPED_TRACE(c.sound);
        // Counted before the spawn, so returning to this number at the end proves that no view
        // object is left behind.
        const std::size_t before = _scene.world.ObjectCount();
        const auto puzzle = Spawn(0);
        _scene.Run(3.0f);
        ASSERT_TRUE(_scene.spawner->FinishedSpawn());
        // The spawn's own sounds must go, or the silent case could not ask for an empty list.
        _scene.backend.Clear();
        const double destroyTime = _scene.world.Time().Now();
        _scene.spawner->DestroyBoard(c.sound);
        // The maps are empty as soon as the call returns, though the views are still flying.
        EXPECT_TRUE(_scene.spawner->NodeMap().empty());
        EXPECT_TRUE(_scene.spawner->FieldMap().Fields().empty());
        EXPECT_TRUE(_scene.spawner->ArcMap().Arcs().empty());
        EXPECT_FALSE(_scene.spawner->HasBoard());
        // Nothing more the second time.
        _scene.spawner->DestroyBoard(c.sound);
        _scene.Run(1.0f);

        const std::vector<AudioEvent> effects = _scene.Effects();
        const std::vector<AudioEvent> end = Named(effects, "GameEnd");
        const std::vector<AudioEvent> leaves = Named(effects, "NodeLeave");
        if (c.sound)
        {
            // One end sound although DestroyBoard was called twice.
            ASSERT_EQ(end.size(), 1u);
            EXPECT_NEAR(end[0].Time, destroyTime, 1e-9);
            EXPECT_FLOAT_EQ(end[0].Volume, 0.5f);
            EXPECT_FLOAT_EQ(end[0].StartTime, 0.0f);
            ASSERT_EQ(leaves.size(), 4u);
            for (std::size_t k = 0; k < leaves.size(); ++k)
            {
                // The leaving wave spreads over 0.05 s: the last of four nodes starts at 0.05 * 3
                // / 4 = 0.0375 s.
                EXPECT_GE(leaves[k].Time - destroyTime, 0.05 * static_cast<double>(k) / 4.0 - 1e-6);
                EXPECT_LE(leaves[k].Time - destroyTime, 0.05 * static_cast<double>(k) / 4.0 + 2 * Frame);
                EXPECT_FLOAT_EQ(leaves[k].Volume, 1.0f);
                EXPECT_FLOAT_EQ(leaves[k].StartTime, 0.0f);
            }
        }
        else
        {
            // Stricter than looking for the two clips: no effect of any kind may play.
            EXPECT_TRUE(effects.empty());
        }
        // The views fly away and are gone three seconds after.
        EXPECT_GT(_scene.world.ObjectCount(), before);
        // With the second already run this makes 3.1 s, just past the views' lifetime.
        _scene.Run(2.1f);
        EXPECT_EQ(_scene.world.ObjectCount(), before);
    }
}

TEST_F(PuzzleSpawnerTest, ALevelTheStoreCannotBuildIsLoggedAndTheShownBoardStays)
{
    const auto puzzle = Spawn(0);
    Engine::LogCapture log;
    // The store holds levels 0 to 2, so 99 cannot be built.
    EXPECT_EQ(Spawn(99), nullptr);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "The game board for level 99 is in an invalid format"), 1u);
    // The four nodes of level 0 are still there: a failed build must not take the shown board
    // away.
    EXPECT_EQ(_scene.spawner->NodeMap().size(), 4u);
    EXPECT_EQ(_scene.spawner->LevelCount(), 3);
}

TEST_F(PuzzleSpawnerTest, ABoardShownWhenTheNextSpawnsIsTakenAwayFirst)
{
    const auto first = Spawn(0);
    const auto second = Spawn(2);
    // The map knows only the new board at once; the first board's views are still flying off under
    // the same parent.
    EXPECT_EQ(_scene.spawner->NodeMap().size(), 5u);
    _scene.Run(3.5f);
    // Only the second board's views are left, each node once.
    std::size_t nodes = 0;
    // Walks the board's children instead of the map, because views left over from the first board
    // would show up only here.
    for (const auto& child : _scene.board->Children())
        nodes += child->GetComponent<NodeView>() != nullptr ? 1u : 0u;
    EXPECT_EQ(nodes, 5u);
    EXPECT_TRUE(_scene.spawner->FinishedSpawn());
}

TEST_F(PuzzleSpawnerTest, TheAppearWaveOfABoardTakenAwayNeverReportsOnTheNext)
{
    // Taken away in the middle of its wave; the next board spawns at once.
    const auto first = Spawn(2);
    // The first wave would have ended 2.33 s after its spawn, so it is cut off with 1.83 s to go.
    _scene.Run(0.5f);
    _scene.spawner->DestroyBoard(false);
    const auto second = Spawn(0, 1.0f, 4.0f); // a long delay: not done for five seconds
    // Long enough to pass the moment the first wave would have reported. The second needs 4 * 1.25
    // + 0.075 + 1 = 6.075 s, so a finished spawn here could only come from the board taken away.
    _scene.Run(4.0f);
    EXPECT_FALSE(_scene.spawner->FinishedSpawn());
}

} // namespace
