/*
 * Checks that a running puzzle can be turned into a level record and that the record, built again,
 * gives an equal puzzle. The tests play swipes on a board, call RecordLevel with the node of the
 * last pull, then pass the record through Rebuild and compare the result with ExpectSamePuzzle. A
 * held arc travels in the record as an arc in its old field plus a start pull, so the start node
 * has to be the node that pull was made from. The exception is an arc held on the final node of a
 * won board, which is recorded as lying.
 */
#include "core/game/RecordLevel.h"

#include "TestLevels.h"
#include "core/data/DirectionExtensions.h"
#include "core/game/Puzzle.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

using namespace Core;
using namespace TestLevels;
using Core::Game::Level;
using Core::Game::Puzzle;
using Core::Game::RecordLevel;

namespace
{

// Handed to Level by address. At namespace scope it outlives the tests, so the pointer stays valid
// for the levels and records made in them.
const std::vector<PointDir> HarbourTutorial{{{0, 1}, Direction::Down}, {{2, 4}, Direction::Down}};

// S(0,1) start, A(2,1), D(0,4), B(2,4), C(5,4) final, E(1,0), G(1,3); arcs in S-A and S-D (named
// from D). E-G crosses S-A and cannot be reached. Three pushes win it.
Level Harbour(std::int64_t moves = 0, std::int64_t best = 0, Direction startPull = Direction::None,
              Point start = {0, 1})
{
    // Each call makes its own table, so the played puzzle and its record can agree on the shared
    // one only if the record passes it on.
    auto localization = std::make_shared<Game::LevelLocalization>();
    localization->insert({"fr", "Port"});
    localization->insert({"de", "Hafen"});
    return Level("Harbour", "Bring the arcs home", 18,
                 std::vector<Point>{{0, 1}, {2, 1}, {0, 4}, {2, 4}, {5, 4}, {1, 0}, {1, 3}},
                 std::vector<PointDir>{{{0, 1}, Direction::Right}, {{0, 4}, Direction::Down}}, start, {5, 4},
                 startPull, moves, best, 12.5, 2, &HarbourTutorial, localization);
}

// Items as text, in the order given or sorted: the order of an island's members follows the
// joins that made it, which a record does not keep, so islands and what is derived from them
// compare as sets.
template <typename Items> std::vector<std::string> Texts(const Items& items, bool sorted = false)
{
    // The two puzzles compared own separate boards, so their item pointers can't be equal; the
    // text of the items can.
    std::vector<std::string> result;
    for (const auto* item : items)
        result.push_back(item->ToString());
    if (sorted)
        std::sort(result.begin(), result.end());
    return result;
}

// Pull options as text, one entry for an arc and a direction, so an arc that can be pulled both
// ways gives two. Sorted because the order of the options may differ between a played puzzle and a
// rebuilt one.
std::vector<std::string> Pulls(const Puzzle& puzzle)
{
    std::vector<std::string> result;
    for (const Puzzle::PullOption& option : puzzle.PullOptions())
        result.push_back(option.arc->ToString() + " " + std::string(Data::ToString(option.direction)));
    std::sort(result.begin(), result.end());
    return result;
}

// A record played back as the game sets a board up: built, then the start pull played from the
// start node.
std::unique_ptr<Puzzle> Rebuild(const Level& record)
{
    auto puzzle = std::make_unique<Puzzle>(MustBuild(record));
    if (record.StartPull() != Direction::None)
    {
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and so
        // can't be used in a function that returns the puzzle. A refused pull shows up again in
        // ExpectSamePuzzle, as a difference in IsPulled.
        EXPECT_TRUE(puzzle->PullArc(record.StartNode(), record.StartPull())) << "the start pull is refused";
    }
    return puzzle;
}

// Compares what a player could see or do next, not the path that led there. Nodes and lying arcs
// are compared in their own order, so a record has to keep that order; the player's nodes, push
// options and pull options are compared as sets.
void ExpectSamePuzzle(const Puzzle& rebuilt, const Puzzle& played)
{
    EXPECT_EQ(Texts(rebuilt.Board().Nodes()), Texts(played.Board().Nodes()));
    EXPECT_EQ(Texts(rebuilt.Board().Arcs()), Texts(played.Board().Arcs()));
    // Fatal, since the checks below read the held arc of both puzzles and need one on each side.
    ASSERT_EQ(rebuilt.IsPulled(), played.IsPulled());
    if (played.IsPulled())
    {
        // The old field must match as well as the length: it is one of the fields the arc can be
        // pushed back into.
        EXPECT_EQ(rebuilt.PulledArc()->PrevField()->PointDir(), played.PulledArc()->PrevField()->PointDir());
        EXPECT_EQ(rebuilt.PulledArc()->Length(), played.PulledArc()->Length());
        EXPECT_EQ(rebuilt.PulledDirection(), played.PulledDirection());
        EXPECT_EQ(rebuilt.PlayerState().PullPosition(), played.PlayerState().PullPosition());
    }
    EXPECT_EQ(Texts(rebuilt.PlayerState().PlayerNodes(), true),
              Texts(played.PlayerState().PlayerNodes(), true));
    EXPECT_EQ(Texts(rebuilt.PushOptions(), true), Texts(played.PushOptions(), true));
    EXPECT_EQ(Pulls(rebuilt), Pulls(played));
    EXPECT_EQ(rebuilt.NumMoves(), played.NumMoves());
    EXPECT_EQ(rebuilt.MovesBestScore(), played.MovesBestScore());
    EXPECT_EQ(rebuilt.Win(), played.Win());
}

// One step of play. For a pull, the position is the node the arc is drawn onto and the direction
// is the way it is drawn. For a push, they name the target field from one of its ends: (2,4) Down
// is the field from B to A.
struct Swipe
{
    const char* what;
    bool pull;
    Point pos;
    Direction dir;
    bool ok;
};

} // namespace

// Records after each swipe, not just at the end, so the untouched board, a held arc, a lying arc
// and the win all go through the same comparison.
TEST(RecordLevel, ARecordPlayedBackIsThePuzzleItWasTakenFrom)
{
    Puzzle played(MustBuild(Harbour(4, 6)));
    const Swipe swipes[] = {
        {"nothing played yet", true, {0, 1}, Direction::None, false},
        {"pull S-D down onto S", true, {0, 1}, Direction::Down, true},
        {"push into A-B, named from B", false, {2, 4}, Direction::Down, true},
        {"pull S-A right onto A", true, {2, 1}, Direction::Right, true},
        {"push into D-B", false, {2, 4}, Direction::Left, true},
        {"pull A-B up onto B", true, {2, 4}, Direction::Up, true},
        {"push into B-C and win", false, {2, 4}, Direction::Right, true},
    };
    std::optional<Point> lastPullNode;
    for (const Swipe& swipe : swipes)
    {
        SCOPED_TRACE(swipe.what);
        // The first entry has no direction and plays nothing; it only lets the untouched board be
        // recorded.
        if (swipe.dir != Direction::None)
        {
            ASSERT_EQ(swipe.pull ? played.PullArc(swipe.pos, swipe.dir)
                                 : played.PushArc(swipe.pos, swipe.dir),
                      swipe.ok);
            // Only pulls update the node. After the push into A-B it is still S, although the push
            // was named from B.
            if (swipe.pull)
                lastPullNode = swipe.pos;
        }
        // The time passed in, 40.25, differs from the 12.5 the level was made with, so a record
        // that kept the old time would fail below.
        const Level record = RecordLevel(played, 18, 40.25, lastPullNode);
        EXPECT_EQ(record.Name(), "Harbour");
        EXPECT_EQ(record.Description(), "Bring the arcs home");
        EXPECT_EQ(record.Number(), 18);
        EXPECT_EQ(record.TimeElapsed(), 40.25);
        EXPECT_EQ(record.WinCount(), 2);
        ASSERT_NE(record.Tutorial(), nullptr);
        EXPECT_EQ(*record.Tutorial(), HarbourTutorial);
        EXPECT_EQ(record.SharedLocalization(), played.Metadata().SharedLocalization());
        EXPECT_EQ(record.FinalNode(), Point(5, 4));
        EXPECT_EQ(record.Moves(), played.NumMoves());
        EXPECT_EQ(record.MovesBestScore(), played.MovesBestScore());
        EXPECT_EQ(record.StartPull(), played.PulledDirection());
        // Before the first pull there is no swipe node and the level's own start (0,1) is
        // expected. Later the last pull node is still on the player's island at each step, so it
        // is taken as it is.
        EXPECT_EQ(record.StartNode(), lastPullNode.value_or(Point(0, 1)));
        ExpectSamePuzzle(*Rebuild(record), played);
    }
    EXPECT_TRUE(played.Win());
    // The count starts at 4 and only pushes add to it: three pushes give 7. The win in 7 leaves
    // the best score of 6 alone.
    EXPECT_EQ(played.NumMoves(), 7);
    EXPECT_EQ(played.MovesBestScore(), 6);
}

// Pins the exact form of a held arc. S-D was given as (0,4) Down and comes back as (0,1) Up, the
// same field named from its other end, and it moves behind the lying arc.
TEST(RecordLevel, AHeldArcIsRecordedAtTheFieldItCameFromWithItsPull)
{
    Puzzle played(MustBuild(Harbour()));
    ASSERT_TRUE(played.PullArc({0, 1}, Direction::Down)); // S-D, named from D, onto S
    const Level record = RecordLevel(played, 18, 0.0, Point(0, 1));
    // The lying arc first, then the held one at its old field, named from its parent end.
    const std::vector<PointDir> arcs{{{0, 1}, Direction::Right}, {{0, 1}, Direction::Up}};
    EXPECT_EQ(record.Arcs(), arcs);
    EXPECT_EQ(record.StartPull(), Direction::Down);
    EXPECT_EQ(record.StartNode(), Point(0, 1));
    ExpectSamePuzzle(*Rebuild(record), played);
}

// The swipe node is only a hint. It is used when it lies on the player's island and no arc is
// held; otherwise the player's own position or the node of the pull decides.
TEST(RecordLevel, TheStartNodeIsTheLastPullNodeWhenItIsOnThePlayersIsland)
{
    struct Case
    {
        const char* what;
        std::vector<Swipe> swipes;
        std::optional<Point> lastPullNode;
        Point startNode;
    };
    // In the last case A is on the player's island through S-A, yet S is expected: the start pull
    // is replayed from the start node, and Down from A would not lift S-D. G at (1,3) has no arc,
    // so it is never on the island.
    const Case cases[] = {
        {"no move, no swipe", {}, std::nullopt, {0, 1}},
        {"after a push, the node of the pull",
         {{"pull", true, {0, 1}, Direction::Down, true}, {"push", false, {2, 4}, Direction::Down, true}},
         Point(0, 1),
         {0, 1}},
        {"after a push without a swipe node, where the player stands",
         {{"pull", true, {0, 1}, Direction::Down, true}, {"push", false, {2, 4}, Direction::Down, true}},
         std::nullopt,
         {2, 1}},
        {"a refused swipe off the island is passed over",
         {{"pull", true, {0, 1}, Direction::Down, true}, {"push", false, {2, 4}, Direction::Down, true}},
         Point(1, 3),
         {2, 1}},
        {"a refused swipe before any move", {}, Point(1, 0), {0, 1}},
        {"with an arc held, the node the pull was made from",
         {{"pull", true, {0, 1}, Direction::Down, true}},
         Point(2, 1),
         {0, 1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Puzzle played(MustBuild(Harbour()));
        for (const Swipe& swipe : c.swipes)
            ASSERT_TRUE(swipe.pull ? played.PullArc(swipe.pos, swipe.dir)
                                   : played.PushArc(swipe.pos, swipe.dir));
        const Level record = RecordLevel(played, 18, 0.0, c.lastPullNode);
        EXPECT_EQ(record.StartNode(), c.startNode);
        ExpectSamePuzzle(*Rebuild(record), played);
    }
}

// The last swipe draws the winning arc onto C, the final node, where the usual rule would put the
// start node on C itself.
TEST(RecordLevel, AWonPuzzlePlayedOnNeverRecordsAStartOnTheFinalNode)
{
    const Swipe toTheWin[] = {
        {"pull S-D", true, {0, 1}, Direction::Down, true},
        {"push A-B", false, {2, 4}, Direction::Down, true},
        {"pull S-A", true, {2, 1}, Direction::Right, true},
        {"push D-B", false, {2, 4}, Direction::Left, true},
        {"pull A-B", true, {2, 4}, Direction::Up, true},
        {"push B-C", false, {2, 4}, Direction::Right, true},
        {"pull B-C onto C", true, {5, 4}, Direction::Right, true},
    };
    Puzzle played(MustBuild(Harbour()));
    for (const Swipe& swipe : toTheWin)
        ASSERT_TRUE(swipe.pull ? played.PullArc(swipe.pos, swipe.dir) : played.PushArc(swipe.pos, swipe.dir))
            << swipe.what;
    ASSERT_TRUE(played.Win());
    ASSERT_EQ(played.PlayerState().PullPosition(), Point(5, 4));

    // Held on the final node: laid back, started from the field's other end.
    Level record = RecordLevel(played, 18, 0.0, Point(5, 4));
    // Without a start pull, Rebuild leaves the arc lying in B-C, so the win is kept and the start
    // moves to B at (2,4).
    EXPECT_EQ(record.StartPull(), Direction::None);
    EXPECT_EQ(record.StartNode(), Point(2, 4));
    std::unique_ptr<Puzzle> rebuilt = Rebuild(record);
    EXPECT_FALSE(rebuilt->IsPulled());
    EXPECT_TRUE(rebuilt->Win());
    // Laying the arc back in the record is not a push, so the count stays at 3.
    EXPECT_EQ(rebuilt->NumMoves(), played.NumMoves());
    EXPECT_EQ(rebuilt->MovesBestScore(), played.MovesBestScore());

    // Pushed back from the final node with a free hand: another node of the island.
    ASSERT_TRUE(played.PushArc({2, 4}, Direction::Right));
    record = RecordLevel(played, 18, 0.0, Point(5, 4));
    // C is the last pull node and on the island, so it would normally be chosen. Which other node
    // replaces it is left open.
    EXPECT_NE(record.StartNode(), Point(5, 4));
    ExpectSamePuzzle(*Rebuild(record), played);
}

TEST(RecordLevel, RandomPlayRecordedAfterEveryMoveRebuildsTheSamePuzzle)
{
    for (unsigned seed = 1; seed <= 6; ++seed)
    {
        SCOPED_TRACE(seed);
        // A fixed seed makes a failure repeatable, and the raw generator output with a modulo
        // gives the same boards with any standard library.
        std::mt19937 random(seed);
        const std::vector<Point> nodes = RandomNodes(random, 6, 18);
        auto empty = MustBuild(MakeLevel(nodes, {}, nodes.front(), {99, 99}));
        std::vector<PointDir> arcs;
        for (const Items::Field* f : empty->Fields())
        {
            // Arcs are tried one at a time on a copy, so a field the builder refuses leaves the
            // accepted arcs as they were. The name is drawn from either end at random, so both
            // spellings of a field get recorded.
            std::vector<PointDir> trial = arcs;
            trial.push_back(random() % 2 == 0 ? f->PointDir() : f->ConnectedPointDir());
            if (random() % 2 == 0 && Builders::GameBoardBuilder::BuildBoard(
                                         MakeLevel(nodes, trial, nodes.front(), {99, 99})) != nullptr)
                arcs = trial;
        }
        ASSERT_FALSE(arcs.empty());
        Puzzle played(MustBuild(MakeLevel(nodes, arcs, nodes.front(), nodes.back(), 3, 0)));
        std::optional<Point> lastPullNode;
        for (int step = 0; step < 80; ++step)
        {
            if (!played.IsPulled())
            {
                const std::vector<Puzzle::PullOption> options = played.PullOptions();
                if (options.empty())
                    break;
                // Pulling S-A, which runs Right from S, to the Right puts it onto A, its connected
                // end; pulling it Left puts it onto S.
                const Puzzle::PullOption& option = options[random() % options.size()];
                // The swipe's node: the end of the arc's field that lies in the pull's direction.
                const Point from = option.direction == option.arc->Direction()
                                       ? option.arc->ConnectedPosition()
                                       : option.arc->Position();
                ASSERT_TRUE(played.PullArc(from, option.direction));
                lastPullNode = from;
            }
            else
            {
                // The modulo needs at least one push option; the held arc's old field is always
                // among them.
                Items::Field* target = *played.PushOptions().nth(random() % played.PushOptions().size());
                ASSERT_TRUE(played.PushArc(target));
            }
            const Level record = RecordLevel(played, 1, 0.0, lastPullNode);
            const std::unique_ptr<Puzzle> rebuilt = Rebuild(record);
            // Here the two puzzles differ on purpose, one holding the arc and the other not, so
            // only the win is compared.
            if (played.IsPulled() && record.StartPull() == Direction::None)
            {
                // An arc pulled onto the final node of a won board is recorded lying.
                EXPECT_TRUE(played.Win());
                EXPECT_TRUE(rebuilt->Win());
                continue;
            }
            ExpectSamePuzzle(*rebuilt, played);
            // Recording the rebuilt puzzle gives the same record: nothing drifts save after save.
            EXPECT_EQ(RecordLevel(*rebuilt, 1, 0.0, lastPullNode), record);
            // A fatal assertion inside ExpectSamePuzzle leaves only that function. Without this
            // return, play would go on and bury the first difference under later ones.
            if (HasFailure())
                return;
        }
    }
}
