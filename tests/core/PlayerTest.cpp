/*
 * Plays short levels through Puzzle and checks the move counter, the best score, the sets in
 * PlayerState and the paths between the player's nodes. A pull takes an arc in hand, a push lays
 * it into a field, and only a successful push is counted. Saved moves and a saved best score enter
 * through the level a puzzle is built from.
 */
#include "core/data/Player.h"

#include "TestLevels.h"
#include "core/data/PlayerState.h"
#include "core/game/Puzzle.h"

#include <gtest/gtest.h>
#include <limits>
#include <string>

using namespace Core;
using namespace TestLevels;
using Core::Game::Puzzle;

namespace
{

// S(0,0) start, X(0,2), F(2,0) final; an arc in S-X. Pulling it down onto S and pushing it into
// S-F wins with one push.
Game::Level OnePushLevel(std::int64_t moves, std::int64_t best)
{
    // Both fields are 2 long, so the arc taken from S-X fits S-F.
    return MakeLevel({{0, 0}, {0, 2}, {2, 0}}, {{{0, 0}, Direction::Up}}, {0, 0}, {2, 0}, moves, best);
}

} // namespace

TEST(Player, BestScoreRule)
{
    // 2^40 needs more than 32 bits, so a counter narrowed anywhere on the way would lose it.
    constexpr std::int64_t big = std::int64_t{1} << 40;
    constexpr std::int64_t max = std::numeric_limits<std::int64_t>::max();
    struct Case
    {
        const char* what;
        std::int64_t savedMoves, savedBest;
        std::int64_t movesAfter, bestAfter;
    };
    // A saved best of 0 counts as no best yet, so winning with 5 moves stores 5. Otherwise the
    // lower number stays: 3 is kept against 5, and 6 becomes 5.
    const Case cases[] = {
        {"first win with the fifth push", 4, 0, 5, 5},
        {"more moves than the best", 4, 3, 5, 3},
        {"fewer moves than the best", 4, 6, 5, 5},
        {"as many moves as the best", 4, 5, 5, 5},
        {"a first try", 0, 0, 1, 1},
        {"beyond 32 bits", big, 0, big + 1, big + 1},
        {"beyond 32 bits, better than the best", big, big + 7, big + 1, big + 1},
        {"the counter stops at its largest value", max, 0, max, max},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Puzzle puzzle(MustBuild(OnePushLevel(c.savedMoves, c.savedBest)));
        EXPECT_EQ(puzzle.NumMoves(), c.savedMoves);
        EXPECT_EQ(puzzle.MovesBestScore(), c.savedBest);
        // The direction says where the arc is pulled to, so Down at S takes the arc that lies
        // above S.
        ASSERT_TRUE(puzzle.PullArc({0, 0}, Direction::Down));
        EXPECT_EQ(puzzle.NumMoves(), c.savedMoves) << "pulls are free";
        // S has no field on its left. The arc stays in hand, ready for the winning push.
        EXPECT_FALSE(puzzle.PushArc({0, 0}, Direction::Left));
        EXPECT_EQ(puzzle.NumMoves(), c.savedMoves) << "a failed push counts nothing";
        ASSERT_TRUE(puzzle.PushArc({0, 0}, Direction::Right));
        EXPECT_TRUE(puzzle.Win());
        EXPECT_EQ(puzzle.NumMoves(), c.movesAfter);
        EXPECT_EQ(puzzle.MovesBestScore(), c.bestAfter);
    }
}

TEST(Player, StartingOnTheFinalIslandKeepsTheSavedBest)
{
    // The start is already joined to the final node, so the puzzle is won without a push. The 7
    // saved moves do not become the best score: 0 stays 0 and 4 stays 4.
    for (std::int64_t best : {0, 4})
    {
        SCOPED_TRACE(best);
        Puzzle puzzle(
            MustBuild(MakeLevel({{0, 0}, {2, 0}}, {{{0, 0}, Direction::Right}}, {0, 0}, {2, 0}, 7, best)));
        EXPECT_TRUE(puzzle.Win());
        EXPECT_EQ(puzzle.MovesBestScore(), best);
        EXPECT_EQ(puzzle.NumMoves(), 7);
    }
}

TEST(Player, PlayerStateFollowsTheMoves)
{
    // S(0,0) start - A(2,0) with an arc; B(2,3) above A with no arc; F(5,0) final right of A.
    Puzzle puzzle(
        MustBuild(MakeLevel({{0, 0}, {2, 0}, {2, 3}, {5, 0}}, {{{0, 0}, Direction::Right}}, {0, 0}, {5, 0})));
    // Taken once by reference and read after each move, so the checks below see the state change.
    const Data::PlayerState& s = puzzle.PlayerState();
    Items::Arc* arc = puzzle.Board().AllArcs().nth(0)[0];
    EXPECT_EQ(s.PlayerNodes().size(), 2u);
    EXPECT_TRUE(s.PlayerArcs().contains(arc));
    EXPECT_TRUE(s.PushFields().empty());
    ExpectPartitions(puzzle, false);

    // The arc lies to the left of A, so pulling it right brings it onto A. S is cut off by that,
    // which leaves A as the player's only node.
    ASSERT_TRUE(puzzle.PullArc({2, 0}, Direction::Right));
    EXPECT_EQ(s.PullPosition(), Point(2, 0));
    EXPECT_EQ(s.PlayerNodes().size(), 1u);
    EXPECT_TRUE(s.NonPlayerArcs().contains(arc)) << "a held arc is no player's arc";
    EXPECT_TRUE(arc->IsPulled());
    // Length 2 fits only its old field; A-B is 3 long and A-F 3 long.
    ASSERT_EQ(s.PushFields().size(), 1u);
    EXPECT_EQ(s.PushFields().nth(0)[0], arc->PrevField());
    ExpectPartitions(puzzle);

    ASSERT_TRUE(puzzle.PushArc(arc->PrevField()));
    EXPECT_TRUE(s.PushFields().empty());
    EXPECT_EQ(s.NonPushFields().size(), puzzle.Board().Fields().size());
    EXPECT_EQ(s.PullPosition(), Point(0, 0)) << "the player stands on the field's parent";
    EXPECT_EQ(puzzle.NumMoves(), 1) << "pushing back where it came from counts";
    ExpectPartitions(puzzle);
}

TEST(Player, PushPath)
{
    // A row of three joined nodes and one node off the island.
    Puzzle puzzle(
        MustBuild(MakeLevel({{0, 0}, {2, 0}, {4, 0}, {4, 5}},
                            {{{0, 0}, Direction::Right}, {{2, 0}, Direction::Right}}, {0, 0}, {4, 5})));
    const Game::GameBoard& board = puzzle.Board();
    // Indexes follow the order of Nodes(), which here is (0,0), (2,0), (4,0), (4,5).
    auto node = [&](std::size_t i) { return board.Nodes().nth(i)[0]; };
    auto text = [](const std::vector<Items::Node*>& path)
    {
        std::string t;
        for (const Items::Node* n : path)
            t += n->ToString();
        return t;
    };
    const Data::PlayerState& s = puzzle.PlayerState();
    // The path runs from the first argument to the second, unlike the list Island::FindPath fills,
    // which begins with the end.
    EXPECT_EQ(text(s.PushPath(*node(0), *node(2))), "(0,0)(2,0)(4,0)");
    EXPECT_EQ(text(s.PushPath(*node(2), *node(0))), "(4,0)(2,0)(0,0)");
    EXPECT_EQ(text(s.PushPath(*node(1), *node(1))), "(2,0)");
    EXPECT_TRUE(s.PushPath(*node(0), *node(3)).empty());
    // (4,5) is not on the player's island, so even the path from it to itself is empty, while
    // (2,0) to itself gives one node.
    EXPECT_TRUE(s.PushPath(*node(3), *node(3)).empty());
}

TEST(Player, NeedsABoardWithAStartNode)
{
    Game::GameBoard empty(MakeLevel({}, {}, {0, 0}, {1, 1}));
    // The braces matter: as a statement, Data::Player(empty) would declare a variable named empty.
    // The board has no nodes, so its start position (0,0) names none.
    EXPECT_THROW(Data::Player{empty}, std::invalid_argument);
    EXPECT_THROW(Puzzle{nullptr}, std::invalid_argument);
}
