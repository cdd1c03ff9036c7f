/*
 * Checks the report on a level: problems make it fail, warnings leave it Ok, and the solver's
 * solution comes with it. Each test writes a level as YAML, reads it with LevelFromYaml, hands it
 * to ValidateLevel and looks at the report. Problem texts number nodes, arcs and tutorial steps
 * from 0. Where a level names no start or final node, the first node starts and the last one is
 * final, and several cases rest on that.
 */
#include "tools/levels/Validator.h"

#include "ToolLevels.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace
{

using testing::HasSubstr;
using Tools::Levels::LevelReport;
using Tools::Levels::ValidateLevel;
using ToolTests::LevelFromYaml;

// A valid level with a tutorial: pull towards (0,3), push right.
constexpr const char* Corner = "nodes: [[0, 0], [0, 3], [3, 3]]\narcs: [{parent: [0, 0], direction: Up}]\n"
                               "startNode: [0, 0]\nfinalNode: [3, 3]\n";

TEST(Validator, AcceptsASolvableLevelWithAWinningTutorial)
{
    // Corner ends in a line break so that more keys can be appended. The description is needed
    // here because a level without one draws a warning, and this test wants none.
    LevelReport report = ValidateLevel(
        LevelFromYaml(std::string(Corner) +
                      "description: Up and over\n"
                      "tutorial: [{parent: [0, 3], direction: Up}, {parent: [0, 3], direction: Right}]"));
    EXPECT_TRUE(report.Ok()) << testing::PrintToString(report.problems);
    EXPECT_TRUE(report.warnings.empty()) << testing::PrintToString(report.warnings);
    // The arc of length 3 moves from (0,0)-(0,3) into (0,3)-(3,3) and so joins the final node with
    // one push.
    EXPECT_EQ(report.solution.pushes, 1);
}

struct BrokenLevel
{
    // Becomes part of the test's name, so it may hold only letters, digits and underscores and
    // must differ from case to case.
    const char* name;
    // Owns its text, since some cases join Corner with further lines and a plain pointer into that
    // temporary would dangle.
    std::string yaml;
    // A part of the expected message; the report may say more around it.
    const char* problem;
};

// Test names and messages show the case, not its bytes.
void PrintTo(const BrokenLevel& p, std::ostream* os)
{
    *os << p.name;
}

class BrokenLevels : public testing::TestWithParam<BrokenLevel>
{
};

TEST_P(BrokenLevels, NamesTheFault)
{
    LevelReport report = ValidateLevel(LevelFromYaml(GetParam().yaml));
    ASSERT_FALSE(report.Ok());
    // One matching entry is enough; further problems in the same report do not fail the case.
    EXPECT_THAT(report.problems, testing::Contains(HasSubstr(GetParam().problem)));
}

// The order of the lists matters: (2,0) is at fault only because (0,0) and (4,0) came first and
// already span a field. The crossing fields meet at (1,1), where no node stands. A pull takes the
// arc that lies behind the node, opposite to the swipe, so the start pull Up from (0,0) finds
// nothing: Corner's arc lies above that node. Tutorial steps alternate between pull and push; the
// one without a win pulls the arc to (0,3) and pushes it Down, back into the field it came from.
const BrokenLevel Broken[] = {
    {"StartIsFinal", "nodes: [[0, 0], [2, 0]]\narcs: []\nstartNode: [2, 0]\nfinalNode: [2, 0]",
     "start and final node are the same point (2,0)"},
    {"TwoNodesOnePoint", "nodes: [[0, 0], [2, 0], [0, 0]]\narcs: []\nfinalNode: [2, 0]",
     "node 2 (0,0): a node already stands there"},
    {"NodeInsideAField", "nodes: [[0, 0], [4, 0], [2, 0]]\narcs: []",
     "node 2 (2,0): it lies inside the field (0,0) -> (4,0) [4] between two nodes listed before it"},
    {"NodesTooFarApartAcross",
     "nodes: [[-2000000000, 0], [0, 0], [2000000000, 0]]\narcs: []\nfinalNode: [0, 0]",
     "node 2 (2000000000,0): the nodes would span 4000000000 steps on an axis, more than 2147483647"},
    // The widest extent the board takes is 2^31 - 1 steps; one more is refused.
    {"NodesOneStepTooFarApartUpright", "nodes: [[0, 0], [0, 2147483647], [0, -1]]\narcs: []",
     "node 2 (0,-1): the nodes would span 2147483648 steps on an axis, more than 2147483647"},
    {"ArcWithoutNode", "nodes: [[0, 0], [2, 0]]\narcs: [{parent: [1, 1], direction: Up}]",
     "arc 0 (1,1) Up: no node stands at (1,1)"},
    {"ArcWithoutField", "nodes: [[0, 0], [2, 0]]\narcs: [{parent: [0, 0], direction: Up}]",
     "arc 0 (0,0) Up: the node has no field towards Up"},
    {"SameFieldFromBothEnds",
     "nodes: [[0, 0], [2, 0], [2, 2]]\narcs: [{parent: [0, 0], direction: Right}, {parent: [2, 0], "
     "direction: Left}]",
     "arc 1 (2,0) Left: the field (0,0) -> (2,0) [2] already holds an arc"},
    {"CrossingArcs",
     "nodes: [[0, 1], [1, 0], [1, 2], [2, 1]]\n"
     "arcs: [{parent: [0, 1], direction: Right}, {parent: [1, 0], direction: Up}]",
     "arc 1 (1,0) Up: the field (1,0) -> (1,2) [2] crosses the arc in (0,1) -> (2,1) [2]"},
    {"WonAtStart", "nodes: [[0, 0], [2, 0]]\narcs: [{parent: [0, 0], direction: Right}]",
     "the start island already holds the final node: the level is won at set-up, before any move"},
    // The start pull takes the arc to (4,0); (0,0) and the final (2,0) stay joined.
    {"WonAfterTheStartPull",
     "nodes: [[0, 0], [2, 0], [4, 0]]\narcs: [{parent: [0, 0], direction: Right}, {parent: [2, 0], "
     "direction: Right}]\nstartNode: [2, 0]\nfinalNode: [0, 0]\nstartPull: Left",
     "the start pull leaves the final node on the player's island: the level is won at set-up"},
    // The start pull finds nothing and leaves the hand free on a start island that holds the final.
    {"WonWithAStartPullThatFindsNoArc",
     "nodes: [[0, 0], [2, 0]]\narcs: [{parent: [0, 0], direction: Right}]\nstartPull: Right",
     "the start island already holds the final node: the level is won at set-up"},
    {"Unsolvable", "nodes: [[0, 0], [2, 0], [2, 3]]\narcs: [{parent: [0, 0], direction: Right}]",
     "no sequence of moves wins"},
    {"StartPullFindsNoArc", std::string(Corner) + "startPull: Up",
     "the start pull Up from (0,0) finds no arc"},
    {"TutorialPullRefused",
     std::string(Corner) + "tutorial: [{parent: [3, 3], direction: Up}, {parent: [0, 3], direction: Right}]",
     "tutorial step 0 (3,3) Up: the pull is refused"},
    {"TutorialPushRefused",
     std::string(Corner) + "tutorial: [{parent: [0, 3], direction: Up}, {parent: [0, 3], direction: Left}]",
     "tutorial step 1 (0,3) Left: the push is refused"},
    {"TutorialWithoutWin",
     std::string(Corner) + "tutorial: [{parent: [0, 3], direction: Up}, {parent: [0, 3], direction: Down}]",
     "the tutorial ends without a win"},
    {"TutorialGoesOnAfterTheWin",
     std::string(Corner) + "tutorial: [{parent: [0, 3], direction: Up}, {parent: [0, 3], direction: Right},"
                           " {parent: [3, 3], direction: Right}]",
     "the tutorial wins at step 1, before its last step"},
};

INSTANTIATE_TEST_SUITE_P(Validator, BrokenLevels, testing::ValuesIn(Broken),
                         [](const testing::TestParamInfo<BrokenLevel>& param)
                         { return std::string(param.param.name); });

// Step 0 is the same swipe as the start pull. Played again with the arc already in hand, it would
// be a push into (0,0)-(2,0), so the check has to begin with the push Up from (2,0), which joins
// the final (2,2).
TEST(Validator, SkipsTheTutorialStepOfTheStartPull)
{
    // The level starts with the arc held, so the game shows the tutorial from its second step.
    LevelReport report = ValidateLevel(
        LevelFromYaml("nodes: [[0, 0], [2, 0], [2, 2], [4, 0]]\narcs: [{parent: [2, 0], direction: Right}]\n"
                      "startNode: [2, 0]\nfinalNode: [2, 2]\nstartPull: Left\ndescription: held\n"
                      "tutorial: [{parent: [2, 0], direction: Left}, {parent: [2, 0], direction: Up}]"));
    EXPECT_TRUE(report.Ok()) << testing::PrintToString(report.problems);
}

// The push Left from (0,3) is the one refused in TutorialPushRefused, so an Ok report shows that
// the steps were not played. A move is a pull and a push, hence 3 * 2 = 6, past the last step
// index 1.
TEST(Validator, LeavesOutTheTutorialOfALevelSavedPastIt)
{
    // Three moves spent: the game would show step 6 of a two-step tutorial, that is none.
    LevelReport report = ValidateLevel(
        LevelFromYaml(std::string(Corner) +
                      "description: saved\nmoves: 3\n"
                      "tutorial: [{parent: [0, 3], direction: Up}, {parent: [0, 3], direction: Left}]"));
    EXPECT_TRUE(report.Ok()) << testing::PrintToString(report.problems);
}

// The fallback nodes keep the level playable: with (1,1) as start and (4,4) as final it is Corner
// shifted by one step on both axes, won by one push.
TEST(Validator, WarnsOfOdditiesTheGameCopesWith)
{
    // The empty last argument replaces the default name "Test" and so brings out the warning about
    // the name.
    LevelReport report = ValidateLevel(
        LevelFromYaml("nodes: [[1, 1], [1, 4], [4, 4]]\narcs: [{parent: [1, 1], direction: Up}]\n"
                      "startNode: [7, 7]\nfinalNode: [8, 8]",
                      ""));
    EXPECT_TRUE(report.Ok()) << testing::PrintToString(report.problems);
    // The whole list must match, in whatever order: one warning more or less fails the test.
    EXPECT_THAT(report.warnings,
                testing::UnorderedElementsAre("the level has no name", "the level has no description",
                                              "start (7,7) is no node; the first node starts",
                                              "final (8,8) is no node; the last node is final",
                                              "the lowest coordinates are (1,1), not (0,0)"));
}

} // namespace
