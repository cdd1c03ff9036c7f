#include "TestLevels.h"

#include "core/game/Puzzle.h"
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
        {"pull from a node without an arc behind it", Act::Pull, {2, 1}, Direction::Up, false, 0, false, {0, 1}, false},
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
