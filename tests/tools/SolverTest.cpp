#include "tools/levels/Solver.h"

#include "ToolLevels.h"
#include "core/builders/GameBoardBuilder.h"
#include "core/game/Puzzle.h"
#include "tools/levels/Swipe.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace
{

using Core::Data::Direction;
using Core::Data::PointDir;
using Tools::Levels::PlaySwipe;
using Tools::Levels::Solution;
using Tools::Levels::Solve;
using Tools::Levels::SwipeResult;
using ToolTests::LevelFromYaml;

struct KnownLevel
{
    const char* name;
    const char* yaml;
    int pushes;
};

// Test names and messages show the case, not its bytes.
void PrintTo(const KnownLevel& p, std::ostream* os)
{
    *os << p.name;
}

// Levels whose fewest pushes are worked out by hand in the comments.
const KnownLevel KnownLevels[] = {
    // One arc of length 3 and one free field of length 3 at the far end of the arc: pull towards
    // (0,3), push right.
    {"corner",
     "nodes: [[0, 0], [0, 3], [3, 3]]\narcs: [{parent: [0, 0], direction: Up}]\n"
     "startNode: [0, 0]\nfinalNode: [3, 3]",
     1},
    // A staircase walked by one arc: every field on the way to (4,4) must take it once, and only
    // the field next to the arc is ever in reach.
    {"staircase",
     "nodes: [[0, 0], [2, 0], [2, 2], [4, 2], [4, 4]]\narcs: [{parent: [0, 0], direction: Right}]\n"
     "startNode: [0, 0]\nfinalNode: [4, 4]",
     3},
    // The island: the player stands on (0,0), pulls the bottom arc from (2,0), pushes it from
    // (2,3) to the left, then carries it up from (0,3). No single push reaches the only field
    // into (0,5), which does not touch the start island.
    {"island",
     "nodes: [[0, 0], [0, 3], [0, 5], [2, 0], [2, 3]]\n"
     "arcs: [{parent: [0, 0], direction: Right}, {parent: [2, 0], direction: Up}]\n"
     "startNode: [0, 0]\nfinalNode: [0, 5]",
     2},
    // Held from the start: the arc right of (2,0) is in hand, and the only push that reaches the
    // final is straight up from (2,0).
    {"start pull",
     "nodes: [[0, 0], [2, 0], [2, 2], [4, 0]]\narcs: [{parent: [2, 0], direction: Right}]\n"
     "startNode: [2, 0]\nfinalNode: [2, 2]\nstartPull: Left",
     1},
    // The start island holds the final (2,3) until the start pull takes the arc right of (0,0)
    // and leaves the player on (0,0) alone. Only the field it came from takes it back.
    {"start pull splits the final off",
     "nodes: [[0, 0], [2, 0], [2, 3]]\n"
     "arcs: [{parent: [0, 0], direction: Right}, {parent: [2, 0], direction: Up}]\n"
     "startNode: [0, 0]\nfinalNode: [2, 3]\nstartPull: Left",
     1},
    // As above with a way round: the start pull leaves (0,0) and (0,3) on the player's island,
    // and the held arc of length 2 fits back into its field or into (0,3)-(2,3); either push
    // joins the final.
    {"start pull splits the final off two ways back",
     "nodes: [[0, 0], [0, 3], [2, 0], [2, 3]]\n"
     "arcs: [{parent: [0, 0], direction: Right}, {parent: [2, 0], direction: Up}, {parent: [0, 0], "
     "direction: Up}]\n"
     "startNode: [0, 0]\nfinalNode: [2, 3]\nstartPull: Left",
     1},
};

class KnownMinimum : public testing::TestWithParam<KnownLevel>
{
};

TEST_P(KnownMinimum, FindsTheFewestPushesAndASequenceThatWinsWithThem)
{
    Core::Game::Level level = LevelFromYaml(GetParam().yaml);
    Solution solution = Solve(level);
    ASSERT_EQ(solution.outcome, Solution::Outcome::Solved);
    EXPECT_EQ(solution.pushes, GetParam().pushes);

    // The swipes play on a fresh puzzle, pull and push in turn (a start pull first), and win
    // with the last push, not before.
    Core::Game::Puzzle puzzle(Core::Builders::GameBoardBuilder::BuildBoard(level));
    ASSERT_EQ(solution.swipes.size() % 2, 0u);
    for (std::size_t i = 0; i < solution.swipes.size(); ++i)
    {
        EXPECT_EQ(PlaySwipe(puzzle, solution.swipes[i]),
                  i % 2 == 0 ? SwipeResult::Pulled : SwipeResult::Pushed)
            << "swipe " << i;
        if (i % 2 == 1 && i + 1 < solution.swipes.size())
        {
            EXPECT_FALSE(puzzle.Win()) << "won with swipe " << i;
        }
    }
    EXPECT_TRUE(puzzle.Win());
    EXPECT_EQ(puzzle.NumMoves(), solution.pushes);
}

INSTANTIATE_TEST_SUITE_P(Levels, KnownMinimum, testing::ValuesIn(KnownLevels),
                         [](const testing::TestParamInfo<KnownLevel>& param)
                         {
                             std::string name = param.param.name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

TEST(Solver, HandlesBoardsWithMoreFieldsThanOneWordOfState)
{
    // A 6 x 7 lattice has 71 fields of length 1; the arc lies in one of the last. From the
    // island (5,5)-(5,6) one push reaches (4,6), a second (3,6), and nothing shorter does.
    std::string nodes;
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 7; ++y)
            nodes += (nodes.empty() ? "" : ", ") + std::string("[") + std::to_string(x) + ", " +
                     std::to_string(y) + "]";
    Solution solution = Solve(LevelFromYaml("nodes: [" + nodes +
                                            "]\narcs: [{parent: [5, 5], direction: Up}]\n"
                                            "startNode: [5, 6]\nfinalNode: [3, 6]"));
    ASSERT_EQ(solution.outcome, Solution::Outcome::Solved);
    EXPECT_EQ(solution.pushes, 2);
}

TEST(Solver, BeginsALevelThatStartsWithAnArcHeldWithItsStartPull)
{
    Solution solution = Solve(LevelFromYaml(KnownLevels[3].yaml));
    ASSERT_EQ(solution.swipes.size(), 2u);
    EXPECT_EQ(solution.swipes[0], PointDir({2, 0}, Direction::Left));
    EXPECT_EQ(solution.swipes[1], PointDir({2, 0}, Direction::Up));
}

struct WonAtSetUpCase
{
    const char* name;
    const char* yaml;
    std::vector<PointDir> swipes;
};

// Test names and messages show the case, not its bytes.
void PrintTo(const WonAtSetUpCase& p, std::ostream* os)
{
    *os << p.name;
}

class WonAtSetUp : public testing::TestWithParam<WonAtSetUpCase>
{
};

TEST_P(WonAtSetUp, IsReportedWithNoPushAndOnlyTheStartPull)
{
    Solution solution = Solve(LevelFromYaml(GetParam().yaml));
    EXPECT_EQ(solution.outcome, Solution::Outcome::WonAtSetUp);
    EXPECT_EQ(solution.pushes, 0);
    EXPECT_EQ(solution.swipes, GetParam().swipes);
}

INSTANTIATE_TEST_SUITE_P(
    Solver, WonAtSetUp,
    testing::Values(
        WonAtSetUpCase{
            "NoStartPull", "nodes: [[0, 0], [2, 0]]\narcs: [{parent: [0, 0], direction: Right}]", {}},
        // The start pull takes the arc right of (2,0); (0,0) and (2,0) stay joined.
        WonAtSetUpCase{"StartPullKeepsTheFinal",
                       "nodes: [[0, 0], [2, 0], [4, 0]]\n"
                       "arcs: [{parent: [0, 0], direction: Right}, {parent: [2, 0], direction: Right}]\n"
                       "startNode: [2, 0]\nfinalNode: [0, 0]\nstartPull: Left",
                       {PointDir({2, 0}, Direction::Left)}},
        // A start pull with no arc behind the start node leaves the hand free.
        WonAtSetUpCase{
            "StartPullFindsNoArc",
            "nodes: [[0, 0], [2, 0]]\narcs: [{parent: [0, 0], direction: Right}]\nstartPull: Right",
            {}}),
    [](const testing::TestParamInfo<WonAtSetUpCase>& param) { return std::string(param.param.name); });

TEST(Solver, ReportsALevelThatNoMovesWin)
{
    // The only field into the final is 3 long; the only arc is 2 long.
    Solution solution = Solve(LevelFromYaml("nodes: [[0, 0], [2, 0], [2, 3]]\n"
                                            "arcs: [{parent: [0, 0], direction: Right}]\nfinalNode: [2, 3]"));
    EXPECT_EQ(solution.outcome, Solution::Outcome::Unsolvable);
    EXPECT_EQ(solution.pushes, -1);
    EXPECT_TRUE(solution.swipes.empty());
    EXPECT_GT(solution.freeStates, 0u);
}

TEST(Solver, GivesUpAtTheStateLimit)
{
    Solution solution = Solve(LevelFromYaml(KnownLevels[1].yaml), {.maxStates = 2});
    EXPECT_EQ(solution.outcome, Solution::Outcome::GaveUp);
    EXPECT_LE(solution.freeStates + solution.heldStates, 2u);
}

TEST(Solver, ReportsALevelThatDoesNotBuild)
{
    Solution solution = Solve(LevelFromYaml("nodes: [[0, 0], [0, 0], [2, 0]]\narcs: []"));
    EXPECT_EQ(solution.outcome, Solution::Outcome::Invalid);
}

TEST(Solver, PullsTowardsTheSideTheWinLiesOn)
{
    // Pulled towards (0,3) the arc can only go back or right into (0,3)-(3,3), which misses the
    // final; the one-push win pulls it towards (0,0) and pushes it right.
    Solution solution = Solve(LevelFromYaml("nodes: [[0, 0], [0, 3], [3, 0], [3, 3]]\n"
                                            "arcs: [{parent: [0, 0], direction: Up}]\n"
                                            "startNode: [0, 0]\nfinalNode: [3, 0]"));
    ASSERT_EQ(solution.outcome, Solution::Outcome::Solved);
    EXPECT_EQ(solution.pushes, 1);
    EXPECT_EQ(solution.swipes.front(), PointDir({0, 0}, Direction::Down));
}

TEST(Swipe, PushesOnlyFromANodeOfThePlayersIsland)
{
    Core::Game::Level level = LevelFromYaml(KnownLevels[0].yaml);
    Core::Game::Puzzle puzzle(Core::Builders::GameBoardBuilder::BuildBoard(level));
    ASSERT_EQ(PlaySwipe(puzzle, {{0, 3}, Direction::Up}), SwipeResult::Pulled);
    // The field (0,3)-(3,3) touches the island, but (3,3) is not on it: the swipe is refused.
    EXPECT_EQ(PlaySwipe(puzzle, {{3, 3}, Direction::Left}), SwipeResult::Refused);
    EXPECT_TRUE(puzzle.IsPulled());
    EXPECT_EQ(PlaySwipe(puzzle, {{0, 3}, Direction::Right}), SwipeResult::Pushed);
    EXPECT_TRUE(puzzle.Win());
    // With a free hand a swipe pulls; there is no arc behind (0,0) any more.
    EXPECT_EQ(PlaySwipe(puzzle, {{0, 0}, Direction::Down}), SwipeResult::Refused);
}

} // namespace
