/*
 * Runs the level tool's commands inside the test process, with string streams in place of the
 * standard ones, and checks the exit status and the text of both outputs. The tests share one
 * helper that feeds the arguments and input and collects the result. Status 0 stands for success,
 * 1 for a level or file that fails and 2 for a wrong command line. Where a command prints levels
 * or a tutorial, the text goes back through the level parser and the validator, so it is checked
 * by its meaning too. Two parameterised suites cover wrong command lines and malformed files.
 */
#include "tools/levels/Commands.h"

#include "TestNames.h"
#include "core/game/LevelParser.h"
#include "tools/levels/Validator.h"

#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <ostream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{

using testing::HasSubstr;
using testing::Not;

// Set during static initialisation, so it is read in test bodies only; the parameter lists below,
// which are registered during that phase too, do without it.
const std::string Fixtures = TARVEX_TOOLS_FIXTURES;

struct Result
{
    // Not one of the statuses 0, 1 and 2, so a result that was not filled in cannot pass for an
    // outcome of the tool.
    int status = -1;
    std::string out;
    std::string err;
};

// The arguments start at the command, without a program name. With the default input a command
// that reads swipes meets the end of its input at once.
Result RunTool(std::vector<std::string> args, const std::string& input = "")
{
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    Result result;
    result.status = Tools::Levels::RunCommand(args, in, out, err);
    result.out = out.str();
    result.err = err.str();
    return result;
}

// Counts line ends, not pieces of text: "a\nb" is 1 and a last line without its newline is left
// out. A count of 1 thus also means that the message was ended.
std::size_t Lines(const std::string& text)
{
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

TEST(Validate, ListsThePushesOfEveryLevelOfAGoodPack)
{
    Result result = RunTool({"validate", Fixtures + "/tiny.yaml"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_THAT(result.out, HasSubstr("level 0 \"Corner\": 1 push, "));
    EXPECT_THAT(result.out, HasSubstr("level 1 \"Staircase\": 3 pushes, "));
    EXPECT_THAT(result.out, HasSubstr("2 levels, all valid"));
    EXPECT_EQ(result.err, "");
}

// The whole error text is compared, so a second fault line or a changed summary fails the test.
// The two paths in the message meet at (1,1): one runs up from (1,0) to (1,2), the other right
// from (0,1) to (2,1).
TEST(Validate, FailsWithOneLineNamingTheLevelAndTheReason)
{
    Result result = RunTool({"validate", Fixtures + "/bad-level.yaml"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err,
              Fixtures +
                  "/bad-level.yaml: level 1 \"Crossed\": error: the board does not build: arc 1 "
                  "(1,0) Up: the field (1,0) -> (1,2) [2] crosses the arc in (0,1) -> (2,1) [2]\n" +
                  Fixtures + "/bad-level.yaml: 1 of 2 levels fail\n");
}

TEST(Validate, FailsWithOneLineForAFileThatIsNoPack)
{
    // One file exists but does not parse, the other does not exist; both must give the same form
    // of message, and nothing on the normal output.
    for (const std::string& file : {Fixtures + "/broken-yaml.yaml", Fixtures + "/missing.yaml"})
    {
        Result result = RunTool({"validate", file});
        EXPECT_EQ(result.status, 1) << file;
        EXPECT_EQ(Lines(result.err), 1u) << result.err;
        EXPECT_THAT(result.err, testing::StartsWith(file + ": error: "));
        EXPECT_EQ(result.out, "");
    }
}

TEST(Solve, PrintsASolutionThatPlaysAsTheLevelsTutorial)
{
    Result result = RunTool({"solve", Fixtures + "/tiny.yaml", "--level", "1"});
    ASSERT_EQ(result.status, 0) << result.err;
    ASSERT_THAT(result.out, testing::StartsWith("level 1 \"Staircase\": 3 pushes ("));
    // The first line is the summary; what follows it is the tutorial text. The assertion above has
    // made sure that there is such a summary to cut off.
    std::string tutorial = result.out.substr(result.out.find('\n') + 1);

    // Pasted under the level, the printed tutorial is read back and plays to the win.
    std::string pack = "levels:\n- name: Staircase\n  description: Three steps\n"
                       "  nodes: [[0, 0], [2, 0], [2, 2], [4, 2], [4, 4]]\n"
                       "  arcs: [{parent: [0, 0], direction: Right}]\n"
                       "  finalNode: [4, 4]\n" +
                       tutorial;
    Core::Game::LevelPack parsed = Core::Game::LevelParser::ParseLevelPack(pack);
    // A reference into parsed, which has to outlive it.
    const Core::Game::Level& level = parsed.Levels().front();
    ASSERT_NE(level.Tutorial(), nullptr);
    // A push takes two swipes, one to pull the arc and one to push it, so 3 pushes make 6 entries.
    EXPECT_EQ(level.Tutorial()->size(), 6u);
    Tools::Levels::LevelReport report = Tools::Levels::ValidateLevel(level);
    EXPECT_TRUE(report.Ok()) << testing::PrintToString(report.problems);
}

// The start island holds the final node until the start pull splits it off: as in the game, the
// pull is played first and the level needs a push.
TEST(StartPull, IsPlayedBeforeTheWinIsLookedFor)
{
    // The file's start pull is carried over neither into the pack rebuilt below nor into its text;
    // the tutorial's first entry, Left at (0,0), stands for the pull.
    const std::string file = Fixtures + "/start-pull-splits-final.yaml";
    Result validated = RunTool({"validate", file});
    EXPECT_EQ(validated.status, 0) << validated.err;
    EXPECT_THAT(validated.out, HasSubstr("level 0 \"Let Go\": 1 push, "));

    Result solved = RunTool({"solve", file});
    ASSERT_EQ(solved.status, 0) << solved.err;
    ASSERT_THAT(solved.out, testing::StartsWith("level 0 \"Let Go\": 1 push ("));
    std::string pack = "levels:\n- nodes: [[0, 0], [2, 0], [2, 3]]\n  arcs: []\n" +
                       solved.out.substr(solved.out.find('\n') + 1);
    Core::Game::LevelPack parsed = Core::Game::LevelParser::ParseLevelPack(pack);
    const std::vector<Core::Data::PointDir>* tutorial = parsed.Levels().front().Tutorial();
    ASSERT_NE(tutorial, nullptr);
    // One push is again two entries: the pull to the left, then the push to the right.
    EXPECT_EQ(*tutorial, (std::vector<Core::Data::PointDir>{{{0, 0}, Core::Data::Direction::Left},
                                                            {{0, 0}, Core::Data::Direction::Right}}));

    // One swipe is enough here because the start pull has already been played, so the arc is in
    // hand when the input is read. It has length 2, the distance from (0,0) to (2,0).
    Result played = RunTool({"play", file, "--level", "0"}, "0 0 right\n");
    EXPECT_EQ(played.status, 0);
    EXPECT_THAT(played.out, HasSubstr("holding an arc of length 2"));
    EXPECT_THAT(played.out, testing::EndsWith("won with 1 move\n"));
}

// A level whose player's island holds the final node once it is set up, with or without a start
// pull, is won before the player moves: unfit for a pack.
TEST(StartPull, ALevelWonAtSetUpFails)
{
    const std::string file = Fixtures + "/won-at-set-up.yaml";
    // Level 0 is won without a start pull and level 1 after one, so each has its own reason. Both
    // validate and solve must print these same two lines, in this order.
    const std::string faults =
        file +
        ": level 0 \"Already There\": error: the start island already holds the final node: the "
        "level is won at set-up, before any move\n" +
        file +
        ": level 1 \"Still There\": error: the start pull leaves the final node on the player's "
        "island: the level is won at set-up, before any move\n";
    Result validated = RunTool({"validate", file});
    EXPECT_EQ(validated.status, 1);
    // validate ends with a summary line, while solve below prints the fault lines alone.
    EXPECT_EQ(validated.err, faults + file + ": 2 of 2 levels fail\n");
    Result solved = RunTool({"solve", file});
    EXPECT_EQ(solved.status, 1);
    EXPECT_EQ(solved.err, faults);
    EXPECT_EQ(solved.out, "");
    // Playing such a level is no error: the empty input is not needed, the win is announced and
    // the status is 0.
    Result played = RunTool({"play", file, "--level", "1"}, "");
    EXPECT_EQ(played.status, 0);
    EXPECT_THAT(played.out, testing::EndsWith("the level is won at set-up, before any move\n"));
}

TEST(Show, DrawsTheBoardTopRowFirstAndNamesStartAndFinal)
{
    Result result = RunTool({"show", Fixtures + "/tiny.yaml", "--level", "0"});
    EXPECT_EQ(result.status, 0) << result.err;
    // A grid step takes two characters, so x = 3 lies six characters after x = 0, with five
    // between them. Rows are doubled in the same way, which leaves room for the arc from (0,0) up
    // to (0,3). The trailing spaces are part of the comparison.
    EXPECT_EQ(result.out, "level 0 \"Corner\": Up and over\n"
                          "start (0,0), final (3,3), 3 nodes, 1 arc\n"
                          "3 O     O\n"
                          "  |      \n"
                          "2 |      \n"
                          "  |      \n"
                          "1 |      \n"
                          "  |      \n"
                          "0 O      \n"
                          "  0 1 2 3 \n");
}

TEST(Play, PlaysSwipesFromTheInputToTheWin)
{
    // The first two lines are refused, each with its own message, and the game goes on. The third
    // pulls the arc and the fourth pushes it to the right, with the direction shortened to one
    // letter. Pull and push together count as the one move of the last line.
    Result result =
        RunTool({"play", Fixtures + "/tiny.yaml", "--level", "0"}, "3 3 left\nnonsense\n0 3 up\n0 3 r\n");
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_THAT(result.out, HasSubstr("no arc of your island lies behind (3,3) Left"));
    EXPECT_THAT(result.out, HasSubstr("not a swipe: \"nonsense\""));
    EXPECT_THAT(result.out, HasSubstr("pulled\n"));
    EXPECT_THAT(result.out, HasSubstr("holding an arc of length 3"));
    EXPECT_THAT(result.out, HasSubstr("pushed\n"));
    EXPECT_THAT(result.out, testing::EndsWith("won with 1 move\n"));
}

TEST(Play, MarksWhereTheHeldArcFits)
{
    // Quitting with the arc still in hand is a normal end, with status 0. It also leaves the
    // marked board as the thing to look at, since no push has been made.
    Result result = RunTool({"play", Fixtures + "/tiny.yaml", "--level", "0"}, "0 3 up\nquit\n");
    EXPECT_EQ(result.status, 0);
    // Held at (0,3): the field to the right and the one it came from take it.
    EXPECT_THAT(result.out, HasSubstr("3 O#####O\n  #      \n"));
}

// The message has to be the whole first line after the tool's name, while the usage may be just
// the beginning of the usage line, as in "tarvex-levels solve".
struct BadCommandLine
{
    std::vector<std::string> args;
    const char* message;
    // The usage shown is the one of the command given.
    const char* usage;
};

// Test names and messages show the case, not its bytes.
void PrintTo(const BadCommandLine& p, std::ostream* os)
{
    *os << testing::PrintToString(p.args);
}

class BadCommandLines : public testing::TestWithParam<BadCommandLine>
{
};

TEST_P(BadCommandLines, NameTheFaultShowTheUsageAndExitWithTwo)
{
    Result result = RunTool(GetParam().args);
    EXPECT_EQ(result.status, 2);
    // The newline closes the message: without it, a longer message with the same beginning would
    // pass.
    EXPECT_THAT(result.err, testing::StartsWith(std::string("tarvex-levels: ") + GetParam().message + "\n"));
    EXPECT_THAT(result.err, HasSubstr(std::string("Usage: ") + GetParam().usage));
    EXPECT_EQ(result.out, "");
}

// The cases are about the words alone. The expected status is 2, not the 1 that a missing file
// gives, so the names a.yaml and b.yaml need no files behind them.
INSTANTIATE_TEST_SUITE_P(
    Commands, BadCommandLines,
    testing::Values(
        BadCommandLine{{}, "A subcommand is required", "tarvex-levels [OPTIONS] SUBCOMMAND"},
        BadCommandLine{{"fly", "x.yaml"}, "unknown command \"fly\"", "tarvex-levels [OPTIONS] SUBCOMMAND"},
        BadCommandLine{{"--fly"}, "unexpected argument: --fly", "tarvex-levels [OPTIONS] SUBCOMMAND"},
        BadCommandLine{{"solve"}, "FILE is required", "tarvex-levels solve [OPTIONS] FILE"},
        BadCommandLine{{"solve", "a.yaml", "b.yaml"}, "unexpected argument: b.yaml", "tarvex-levels solve"},
        BadCommandLine{
            {"solve", "a.yaml", "--level"}, "--level: 1 required N missing", "tarvex-levels solve"},
        BadCommandLine{
            {"solve", "a.yaml", "--level", "two"}, "Could not convert: --level = two", "tarvex-levels solve"},
        BadCommandLine{{"validate", "a.yaml", "--level", "1"},
                       "unexpected arguments: --level 1",
                       "tarvex-levels validate"},
        BadCommandLine{
            {"show", "a.yaml", "--lvl", "1"}, "unexpected arguments: --lvl 1", "tarvex-levels show"},
        BadCommandLine{{"play", "a.yaml"}, "--level is required", "tarvex-levels play"},
        BadCommandLine{{"generate", "--width", "3"}, "--pushes is required", "tarvex-levels generate"},
        BadCommandLine{{"generate", "--pushes", "3", "--width", "40"},
                       "--width: Value 40 not in range 1 to 9",
                       "tarvex-levels generate"},
        BadCommandLine{
            {"generate", "--pushes", "3", "FILE"}, "unexpected argument: FILE", "tarvex-levels generate"}),
    [](const testing::TestParamInfo<BadCommandLine>& param)
    {
        // GoogleTest needs a different name for each case of a suite. The arguments are joined by
        // spaces and then reduced: "solve a.yaml --level " becomes "solve_a_yaml_level". With no
        // arguments FromText would give "empty", so that case gets a name that says more.
        std::string words;
        for (const std::string& arg : param.param.args)
            words += arg + " ";
        return words.empty() ? std::string("no_arguments") : TestNames::FromText(words);
    });

// Help that was asked for goes to the normal output with status 0, unlike the usage shown after a
// wrong command line, which goes to the error output.
TEST(Commands, PrintTheUsageOnHelpAndExitWithZero)
{
    for (const char* help : {"--help", "-h"})
    {
        Result tool = RunTool({help});
        EXPECT_EQ(tool.status, 0) << help;
        EXPECT_EQ(tool.err, "");
        EXPECT_THAT(tool.out, testing::StartsWith("Checks, solves"));
        for (const char* command : {"validate", "solve", "show", "play", "generate"})
        {
            // The line start and the two spaces before the name tie the match to the list of
            // commands; the bare word could also occur in the prose around it.
            EXPECT_THAT(tool.out, HasSubstr(std::string("\n  ") + command + " ")) << help;
            Result sub = RunTool({command, help});
            EXPECT_EQ(sub.status, 0) << command << " " << help;
            EXPECT_EQ(sub.err, "") << command << " " << help;
            EXPECT_THAT(sub.out, HasSubstr(std::string("Usage: tarvex-levels ") + command)) << help;
            EXPECT_THAT(sub.out, HasSubstr("Exit status: 0 success, 1 a level or the file fails, 2 a wrong "
                                           "command line."));
        }
    }
    // Help wins over a command line that would fail.
    EXPECT_EQ(RunTool({"play", "--help"}).status, 0);
    // The options are looked for in the help of the command that takes them.
    EXPECT_THAT(RunTool({"solve", "--help"}).out, HasSubstr("--level N"));
    EXPECT_THAT(RunTool({"generate", "-h"}).out, HasSubstr("--max-states"));
}

TEST(Commands, RefusesALevelNumberOutsideThePack)
{
    // Levels count from 0, so in a pack of two the number 2 is the first one outside. The status
    // is 1 and not 2, because the number can be judged only once the file has been read.
    Result result = RunTool({"show", Fixtures + "/tiny.yaml", "--level", "2"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, Fixtures + "/tiny.yaml: error: there is no level 2 (the pack has 2 levels)\n");
}

TEST(Generate, PrintsLevelsThatValidateWithTheAskedPushes)
{
    // The seed is fixed so that the run can be repeated exactly at the end of the test.
    Result result = RunTool({"generate", "--pushes", "3", "--width", "3", "--height", "2", "--count", "2",
                             "--seed", "7", "--max-states", "200"});
    ASSERT_EQ(result.status, 0) << result.err;
    // A whole pack, as the pack writer writes it.
    Core::Game::LevelPack pack = Core::Game::LevelParser::ParseLevelPack(result.out);
    // Reading the output and writing it again must give the same bytes, which shows that nothing
    // is printed that the parser drops or the writer would put differently.
    EXPECT_EQ(Core::Game::LevelParser::WriteLevelPack(Core::Game::LevelPackSer::Create(pack)), result.out);
    ASSERT_EQ(pack.Levels().size(), 2u);
    for (const Core::Game::Level& level : pack.Levels())
    {
        Tools::Levels::LevelReport report = Tools::Levels::ValidateLevel(level);
        EXPECT_TRUE(report.Ok()) << testing::PrintToString(report.problems);
        // The pushes are taken from the validator's own solution, not from what the generator says
        // about its levels.
        EXPECT_EQ(report.solution.pushes, 3);
        EXPECT_TRUE(report.warnings.empty()) << testing::PrintToString(report.warnings);
        for (Core::Data::Point p : level.Nodes())
        {
            // The size is the highest coordinate allowed, not the number of columns: a width of 3
            // admits x from 0 to 3.
            EXPECT_LE(p.x, 3);
            EXPECT_LE(p.y, 2);
        }
    }
    // The same seed proposes the same levels.
    EXPECT_EQ(RunTool({"generate", "--pushes", "3", "--width", "3", "--height", "2", "--count", "2", "--seed",
                       "7", "--max-states", "200"})
                  .out,
              result.out);
}

// The name serves as the test's name and as part of a file name, so it keeps to letters and
// digits.
struct HostileFile
{
    const char* name;
    const char* text;
};

// Test names and messages show the case, not its bytes.
void PrintTo(const HostileFile& p, std::ostream* os)
{
    *os << p.name;
}

class HostileFiles : public testing::TestWithParam<HostileFile>
{
};

// Whatever a file holds, every command ends with a status and one line per fault, never a crash.
TEST_P(HostileFiles, GetOneLineErrorsAndNoCrash)
{
    // The process id and the case name keep test processes that run at the same time from sharing
    // a file.
    std::filesystem::path path =
        std::filesystem::temp_directory_path() /
        ("tarvex-tools-" + std::to_string(::getpid()) + "-" + GetParam().name + ".yaml");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // a command opens the file.
    std::ofstream(path) << GetParam().text;
    for (const char* command : {"validate", "solve", "show"})
    {
        Result result = RunTool({command, path.string()});
        EXPECT_EQ(result.status, 1) << command << "\n" << result.out << result.err;
        std::istringstream lines(result.err);
        for (std::string line; std::getline(lines, line);)
            EXPECT_THAT(line, testing::StartsWith(path.string() + ": ")) << command;
    }
    // Some of these files hold a level that can be played, so success and failure are both
    // accepted; just the status for a wrong command line is ruled out.
    Result played = RunTool({"play", path.string(), "--level", "0"}, "0 0 up\n");
    EXPECT_NE(played.status, 2);
    // Reached after failed checks too, since the EXPECT macros do not leave the test.
    std::filesystem::remove(path);
}

// FarApart puts two nodes 4000000000 apart, more than a signed 32-bit number holds (2147483647),
// so a plain int difference would overflow. In OffOrigin the level "stuck" has an arc of length 2,
// while the gap from (2,0) to (2,3) is 3, so the arc does not fit.
INSTANTIATE_TEST_SUITE_P(
    Commands, HostileFiles,
    testing::Values(
        HostileFile{"Empty", ""}, HostileFile{"NotAMapping", "- 1\n- 2\n"},
        HostileFile{"NoLevels", "levels: []\n"},
        HostileFile{"ShortPoint", "levels:\n- nodes: [[0]]\n  arcs: []\n"},
        HostileFile{"WrongType",
                    "levels:\n- nodes: [[0, 0], [2, 0]]\n  arcs: [{parent: [0, 0], direction: 7}]\n"},
        HostileFile{"FarApart",
                    "levels:\n- nodes: [[-2000000000, 0], [2000000000, 0], [0, 1]]\n  arcs: []\n"},
        // Builds and is solvable, but lies far from the origin: the board printer
        // cannot draw it, and an unsolvable second level fails solve.
        HostileFile{"OffOrigin",
                    "levels:\n- name: far\n  nodes: [[1000000, 1000000], [1000000, 1000003], "
                    "[1000003, 1000003]]\n  arcs: [{parent: [1000000, 1000000], direction: Up}]\n"
                    "- name: stuck\n  nodes: [[0, 0], [2, 0], [2, 3]]\n"
                    "  arcs: [{parent: [0, 0], direction: Right}]\n"}),
    [](const testing::TestParamInfo<HostileFile>& param) { return std::string(param.param.name); });

} // namespace
