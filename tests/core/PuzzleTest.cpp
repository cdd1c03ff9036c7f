#include "core/game/Puzzle.h"

#include "TestLevels.h"
#include "core/data/DirectionExtensions.h"
#include "core/moves/PullMove.h"
#include "core/moves/PushMove.h"

#include <gtest/gtest.h>
#include <string>

using namespace Core;
using namespace TestLevels;
using Core::Game::Puzzle;

namespace
{

// S(0,1) start, A(2,1), D(0,4), B(2,4), C(5,4) final, E(1,0), G(1,3).
// Fields: S-A 2, S-D 3, A-B 3, D-B 2, B-C 3 and E-G 3, which crosses S-A at (1,1) and touches
// nothing the player can reach. Arcs lie in S-A and S-D (the second named from D's end).
Game::Level ThreeMoveLevel(std::int64_t moves = 0, std::int64_t best = 0)
{
    return MakeLevel({{0, 1}, {2, 1}, {0, 4}, {2, 4}, {5, 4}, {1, 0}, {1, 3}},
                     {{{0, 1}, Direction::Right}, {{0, 4}, Direction::Down}}, {0, 1}, {5, 4}, moves, best);
}

enum class Act
{
    Pull,
    Push
};

struct Step
{
    const char* what;
    Act act;
    Point pos;
    Direction dir;
    bool ok;
    std::int64_t movesAfter;
    bool heldAfter;
    Point standAfter; // the player's PullPosition
    bool winAfter;
};

} // namespace

TEST(Puzzle, PlaysALevelFromItsRecordToTheWin)
{
    Puzzle puzzle(MustBuild(ThreeMoveLevel()));
    ASSERT_FALSE(puzzle.Win());
    EXPECT_EQ(puzzle.BoardSize(), Point(5, 4));
    EXPECT_EQ(puzzle.StartNode()->Position(), Point(0, 1));
    EXPECT_EQ(puzzle.Metadata().Name(), "test");

    const Step steps[] = {
        {"push with a free hand", Act::Push, {2, 1}, Direction::Up, false, 0, false, {0, 1}, false},
        {"pull from a node without an arc behind it",
         Act::Pull,
         {2, 1},
         Direction::Up,
         false,
         0,
         false,
         {0, 1},
         false},
        {"pull S-D down onto S", Act::Pull, {0, 1}, Direction::Down, true, 0, true, {0, 1}, false},
        {"pull while holding", Act::Pull, {2, 1}, Direction::Right, false, 0, true, {0, 1}, false},
        {"push into E-G, off the island", Act::Push, {1, 0}, Direction::Up, false, 0, true, {0, 1}, false},
        {"push into occupied S-A", Act::Push, {0, 1}, Direction::Right, false, 0, true, {0, 1}, false},
        {"push with no field that way", Act::Push, {0, 1}, Direction::Left, false, 0, true, {0, 1}, false},
        {"push into A-B, named from B", Act::Push, {2, 4}, Direction::Down, true, 1, false, {2, 1}, false},
        {"pull S-A right onto A", Act::Pull, {2, 1}, Direction::Right, true, 1, true, {2, 1}, false},
        {"push the short arc into B-C", Act::Push, {2, 4}, Direction::Right, false, 1, true, {2, 1}, false},
        {"push into D-B", Act::Push, {2, 4}, Direction::Left, true, 2, false, {0, 4}, false},
        {"pull A-B up onto B", Act::Pull, {2, 4}, Direction::Up, true, 2, true, {2, 4}, false},
        {"push into B-C and win", Act::Push, {2, 4}, Direction::Right, true, 3, false, {2, 4}, true},
    };
    std::size_t played = 0;
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.what);
        bool ok = s.act == Act::Pull ? puzzle.PullArc(s.pos, s.dir) : puzzle.PushArc(s.pos, s.dir);
        EXPECT_EQ(ok, s.ok);
        played += ok ? 1 : 0;
        EXPECT_EQ(puzzle.NumMoves(), s.movesAfter);
        EXPECT_EQ(puzzle.IsPulled(), s.heldAfter);
        EXPECT_EQ(puzzle.PlayerState().PullPosition(), s.standAfter);
        EXPECT_EQ(puzzle.Win(), s.winAfter);
        EXPECT_EQ(puzzle.MoveHistory().size(), played);
        // The board's arcs are exactly the arcs that lie in fields.
        EXPECT_EQ(puzzle.Board().Arcs().size(), s.heldAfter ? 1u : 2u);
        ExpectPartitions(puzzle, played > 0);
    }
    EXPECT_EQ(puzzle.MovesBestScore(), 3);
    ASSERT_EQ(puzzle.MoveHistory().size(), 6u);
    EXPECT_NE(dynamic_cast<const Moves::PullMove*>(puzzle.MoveHistory()[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<const Moves::PushMove*>(puzzle.MoveHistory()[1].get()), nullptr);
    // The arcs end in D-B and B-C.
    EXPECT_NE(puzzle.Board().GetArcAt({0, 4}, Direction::Right), nullptr);
    EXPECT_NE(puzzle.Board().GetArcAt({5, 4}, Direction::Left), nullptr);
    EXPECT_EQ(puzzle.Board().GetArcAt({0, 1}, Direction::Right), nullptr);
}

TEST(Puzzle, SwipePullsTheArcBehindTheNode)
{
    // O(2,2) in the middle of four arcs, each of another length so that the pulled one is known.
    auto level = MakeLevel({{2, 2}, {5, 2}, {2, 4}, {1, 2}, {2, -2}},
                           {{{2, 2}, Direction::Right},
                            {{2, 2}, Direction::Up},
                            {{2, 2}, Direction::Left},
                            {{2, 2}, Direction::Down}},
                           {2, 2}, {9, 9});
    struct Case
    {
        Point from;
        Direction swipe;
        std::int32_t pulledLength; // 0: nothing pulled
        Point standsOn;
    };
    const Case cases[] = {
        // From the centre: the arc on the side opposite to the swipe; the player stays there,
        // whichever end of the field is its parent.
        {{2, 2}, Direction::Right, 1, {2, 2}},
        {{2, 2}, Direction::Left, 3, {2, 2}},
        {{2, 2}, Direction::Up, 4, {2, 2}},
        {{2, 2}, Direction::Down, 2, {2, 2}},
        // From an outer node, swiping away from the centre: the player ends on that node.
        {{5, 2}, Direction::Right, 3, {5, 2}},
        {{1, 2}, Direction::Left, 1, {1, 2}},
        {{2, 4}, Direction::Up, 2, {2, 4}},
        {{2, -2}, Direction::Down, 4, {2, -2}},
        // Swiping towards the centre finds no arc behind the outer node.
        {{5, 2}, Direction::Left, 0, {2, 2}},
        {{2, 2}, Direction::None, 0, {2, 2}},
        {{7, 7}, Direction::Up, 0, {2, 2}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.from.ToString() + " " + std::string(ToString(c.swipe)));
        Puzzle puzzle(MustBuild(level));
        EXPECT_EQ(puzzle.PullArc(c.from, c.swipe), c.pulledLength != 0);
        EXPECT_EQ(puzzle.PlayerState().PullPosition(), c.standsOn);
        if (c.pulledLength == 0)
        {
            EXPECT_FALSE(puzzle.IsPulled());
            EXPECT_EQ(puzzle.PulledDirection(), Direction::None);
            continue;
        }
        ASSERT_TRUE(puzzle.IsPulled());
        EXPECT_EQ(puzzle.PulledArc()->Length(), c.pulledLength);
        EXPECT_EQ(puzzle.PulledDirection(), c.swipe);
        // Pulled from the centre the player keeps the other three arcs; from outside, it is alone.
        EXPECT_EQ(puzzle.PlayerState().PlayerNodes().size(), c.standsOn == Point(2, 2) ? 4u : 1u);
    }
}

TEST(Puzzle, RefusedMovesChangeNothing)
{
    // S(0,1) start with an arc to A(2,1); T(0,4) above S with no arc; T-U(3,4) holds an arc off
    // the island; V(1,0)-W(1,3) crosses S-A.
    auto level = MakeLevel({{0, 1}, {2, 1}, {0, 4}, {3, 4}, {1, 0}, {1, 3}},
                           {{{0, 1}, Direction::Right}, {{0, 4}, Direction::Right}}, {0, 1}, {3, 4});
    Puzzle puzzle(MustBuild(level));
    const Game::GameBoard& board = puzzle.Board();
    Items::Arc* offIsland = board.GetArcAt({0, 4}, Direction::Right);
    Items::Arc* mine = board.GetArcAt({0, 1}, Direction::Right);
    EXPECT_FALSE(puzzle.PullArc(offIsland, Direction::Right)) << "its field touches no player node";
    EXPECT_FALSE(puzzle.PullArc(nullptr, Direction::Right));
    EXPECT_FALSE(puzzle.PushArc(nullptr));
    EXPECT_FALSE(puzzle.PushArc(board.GetFieldAt({0, 1}, Direction::Up))) << "nothing held";
    EXPECT_FALSE(puzzle.IsPulled());

    // Hold the length 2 arc; T-U (3) is another length, V-W (3) likewise.
    ASSERT_TRUE(puzzle.PullArc(mine, Direction::Left));
    EXPECT_EQ(puzzle.PlayerState().PullPosition(), Point(0, 1));
    EXPECT_FALSE(puzzle.PullArc(offIsland, Direction::Left)) << "an arc is held";
    EXPECT_FALSE(puzzle.PullArc(mine, Direction::Left));
    EXPECT_EQ(puzzle.PulledArc(), mine);
    EXPECT_EQ(puzzle.PulledDirection(), Direction::Left);
    EXPECT_FALSE(puzzle.PushArc(board.GetFieldAt({0, 1}, Direction::Up))) << "length 3 field";
    EXPECT_EQ(puzzle.MoveHistory().size(), 1u);

    // Undo is not part of the game.
    std::int64_t moves = puzzle.NumMoves();
    EXPECT_FALSE(puzzle.MoveHistory()[0]->Undo());
    EXPECT_TRUE(puzzle.IsPulled());
    EXPECT_TRUE(mine->IsPulled());
    EXPECT_EQ(puzzle.NumMoves(), moves);
    EXPECT_FALSE(puzzle.MoveHistory()[0]->IsValid()) << "the arc no longer lies in a field";
}

TEST(Puzzle, PushIsRefusedWhileACrossingFieldHoldsAnArc)
{
    // Island: S(0,1) start, A(3,1), R(0,2), P(1,2), X(3,5), joined by arcs S-A (3), S-R (1),
    // R-P (1) and A-X (4). V(1,-2)-P is 4 long and crosses S-A at (1,1).
    auto level = MakeLevel({{0, 1}, {3, 1}, {0, 2}, {1, 2}, {3, 5}, {1, -2}},
                           {{{0, 1}, Direction::Right},
                            {{0, 1}, Direction::Up},
                            {{0, 2}, Direction::Right},
                            {{3, 1}, Direction::Up}},
                           {0, 1}, {1, -2});
    Puzzle puzzle(MustBuild(level));
    const Game::GameBoard& board = puzzle.Board();
    Items::Field* crossed = board.GetFieldAt({1, 2}, Direction::Down);
    ASSERT_NE(crossed, nullptr);
    ASSERT_TRUE(puzzle.PullArc({3, 1}, Direction::Down));
    Items::Arc* held = puzzle.PulledArc();
    EXPECT_FALSE(puzzle.PushOptions().contains(crossed));
    EXPECT_FALSE(puzzle.PushArc(crossed));
    EXPECT_EQ(puzzle.PulledArc(), held);
    EXPECT_EQ(puzzle.NumMoves(), 0);
    ASSERT_TRUE(puzzle.PushArc({3, 1}, Direction::Up));

    // Once S-A is pulled the crossing field is free to take a 4 long arc... but S-A's arc is 3.
    ASSERT_TRUE(puzzle.PullArc({0, 1}, Direction::Left));
    EXPECT_FALSE(puzzle.PushArc(crossed)) << "length 3 arc, length 4 field";
    EXPECT_EQ(puzzle.NumMoves(), 1);
}

namespace
{

std::vector<std::string> Texts(const Puzzle& puzzle)
{
    std::vector<std::string> texts;
    for (const Puzzle::PullOption& o : puzzle.PullOptions())
        texts.push_back(o.arc->ToString() + " " + std::string(ToString(o.direction)));
    return texts;
}

} // namespace

TEST(Puzzle, OptionsAreExactlyTheMovesThePuzzleAccepts)
{
    // At every state of the three-move level, every listed pull is accepted and no other swipe
    // pulls; every listed push field is accepted and no other field is.
    Game::Level level = ThreeMoveLevel();
    const std::vector<std::pair<Point, Direction>> solution = {
        {{0, 1}, Direction::Down}, {{2, 4}, Direction::Down}, {{2, 1}, Direction::Right},
        {{2, 4}, Direction::Left}, {{2, 4}, Direction::Up},   {{2, 4}, Direction::Right}};
    const Direction dirs[] = {Direction::Up, Direction::Down, Direction::Left, Direction::Right};
    for (std::size_t prefix = 0; prefix <= solution.size(); ++prefix)
    {
        SCOPED_TRACE(prefix);
        auto replay = [&]()
        {
            auto p = std::make_unique<Puzzle>(MustBuild(level));
            for (std::size_t i = 0; i < prefix; ++i)
            {
                auto [pos, dir] = solution[i];
                bool ok = i % 2 == 0 ? p->PullArc(pos, dir) : p->PushArc(pos, dir);
                EXPECT_TRUE(ok);
            }
            return p;
        };
        auto puzzle = replay();
        if (!puzzle->IsPulled())
        {
            EXPECT_TRUE(puzzle->PushOptions().empty());
            std::size_t accepted = 0;
            for (const Items::Node* node : puzzle->Board().Nodes())
                for (Direction d : dirs)
                {
                    auto trial = replay();
                    Items::Arc* arc =
                        trial->Board().GetArcAt(node->Position(), Data::DirectionExtensions::Opposite(d));
                    bool listed = false;
                    for (const Puzzle::PullOption& o : trial->PullOptions())
                        listed = listed || (o.arc == arc && o.direction == d);
                    bool ok = trial->PullArc(node->Position(), d);
                    EXPECT_EQ(ok, listed) << node->ToString() << " " << ToString(d);
                    accepted += ok ? 1 : 0;
                }
            // Each option is one swipe: from the field's end that lies in the pull direction.
            EXPECT_EQ(accepted, puzzle->PullOptions().size());
        }
        else
        {
            EXPECT_TRUE(puzzle->PullOptions().empty());
            for (const Items::Field* field : puzzle->Board().Fields())
            {
                auto trial = replay();
                Items::Field* same = trial->Board().GetFieldAt(field->Position(), field->Direction());
                bool listed = trial->PushOptions().contains(same);
                EXPECT_EQ(trial->PushArc(same), listed) << field->ToString();
            }
        }
    }
    Puzzle start(MustBuild(level));
    // The island's fields in the order the joins gave them: D's island took in the rest last.
    EXPECT_EQ(Texts(start),
              (std::vector<std::string>{"(0,1) -> (0,4) [3] Up", "(0,1) -> (0,4) [3] Down",
                                        "(0,1) -> (2,1) [2] Right", "(0,1) -> (2,1) [2] Left"}));
}
