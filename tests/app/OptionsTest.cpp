/*
 * Checks the command line parser through its two outcomes: a ParseResult with Parsed filled in, or
 * one without it whose Error is a single line. The first tests cover defaults, accepted spellings
 * and the ordering of scripted taps and drags. A table then runs through refused arguments, and
 * the last test looks for the option names in the help text. The parser gets the arguments without
 * the program's name.
 */
#include "app/Options.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace App
{
namespace
{

TEST(OptionsTest, NoArgumentsGiveAPortraitWindowThatRunsUntilClosed)
{
    // An empty list is valid input, and the values below are the defaults that other runs start
    // from.
    const ParseResult result = ParseOptions({});
    ASSERT_TRUE(result.Parsed.has_value());
    const Options& options = *result.Parsed;
    EXPECT_FALSE(options.Help);
    EXPECT_FALSE(options.Fullscreen);
    EXPECT_FALSE(options.Headless);
    // Tells the default size apart from one that was asked for, which the numbers alone could not
    // if someone asked for 720x1280.
    EXPECT_FALSE(options.SizeGiven);
    EXPECT_EQ(options.Width, 720);
    EXPECT_EQ(options.Height, 1280);
    // Zero can only be the default here, since `--frames 0` is refused in the table of bad
    // arguments.
    EXPECT_EQ(options.Frames, 0);
    EXPECT_TRUE(options.Screenshot.empty());
    // Zero seconds is refused as a given value as well, so it can stand for no idle measurement.
    EXPECT_EQ(options.IdleSeconds, 0.0);
}

TEST(OptionsTest, EveryOptionIsReadInEitherSpelling)
{
    // Values come both after an equals sign and as the next argument, mixed in one command line to
    // show that neither form upsets what follows.
    const ParseResult result =
        ParseOptions({"--windowed=480x800", "--data-dir", "/tmp/tarvex", "--frames=30", "--screenshot",
                      "shot.png", "--measure", "--idle-seconds=2.5", "--idle-still"});
    // ASSERT rather than EXPECT, because reading through an empty optional below would be
    // undefined; the parser's message is printed on failure.
    ASSERT_TRUE(result.Parsed.has_value()) << result.Error;
    const Options& options = *result.Parsed;
    EXPECT_EQ(options.Width, 480);
    EXPECT_EQ(options.Height, 800);
    EXPECT_TRUE(options.SizeGiven);
    EXPECT_EQ(options.DataDir, "/tmp/tarvex");
    EXPECT_EQ(options.Frames, 30);
    EXPECT_EQ(options.Screenshot, "shot.png");
    EXPECT_TRUE(options.Measure);
    // 2.5 has an exact binary form, so comparing with == is sound.
    EXPECT_EQ(options.IdleSeconds, 2.5);
    EXPECT_TRUE(options.IdleStill);

    // `--size` sets the same fields as `--windowed` but may be combined with `--fullscreen`, which
    // `--windowed` may not. Asking for help does not stop the other options from being read.
    const ParseResult other = ParseOptions({"--size", "1080x1920", "--fullscreen", "--headless", "-h"});
    ASSERT_TRUE(other.Parsed.has_value()) << other.Error;
    EXPECT_EQ(other.Parsed->Width, 1080);
    EXPECT_TRUE(other.Parsed->Fullscreen);
    EXPECT_TRUE(other.Parsed->Headless);
    EXPECT_TRUE(other.Parsed->Help);
}

TEST(OptionsTest, TheGameOptionsAreReadAndTapsComeInTheOrderOfTheirTimes)
{
    // The taps are given at 9, 2.5 and 9 seconds, in both spellings, and must come out as 2.5, 9,
    // 9. The identifier mixes digits, letters, a hyphen and an underscore, which are all accepted.
    const ParseResult result = ParseOptions({"--ad-game-id", "4242-ab_C", "--dev", "--seconds=12.5", "--tap",
                                             "9:300,80", "--tap=2.5:10,20", "--tap", "9:1,2"});
    ASSERT_TRUE(result.Parsed.has_value()) << result.Error;
    const Options& options = *result.Parsed;
    EXPECT_EQ(options.AdGameId, "4242-ab_C");
    EXPECT_FALSE(options.Still);
    EXPECT_TRUE(options.Dev);
    EXPECT_EQ(options.Seconds, 12.5);
    ASSERT_EQ(options.Taps.size(), 3u);
    EXPECT_EQ(options.Taps[0].Seconds, 2.5);
    EXPECT_EQ(options.Taps[0].X, 10);
    EXPECT_EQ(options.Taps[0].Y, 20);
    // Taps at the same time keep the order they were given in.
    EXPECT_EQ(options.Taps[1].X, 300);
    // The tap at (1, 2) was given after the one at (300, 80) with the same time, so sorting has to
    // be stable.
    EXPECT_EQ(options.Taps[2].X, 1);

    // A drag is a time, a start point and an end point, parted by colons. Drags are sorted by time
    // like taps: the one at 1.5 was given last and comes first.
    const ParseResult drags = ParseOptions({"--drag", "5:360,900:360,500", "--drag=1.5:1,2:3,4"});
    ASSERT_TRUE(drags.Parsed.has_value()) << drags.Error;
    ASSERT_EQ(drags.Parsed->Drags.size(), 2u);
    const ScriptedDrag& first = drags.Parsed->Drags[0];
    EXPECT_EQ(first.Seconds, 1.5);
    EXPECT_EQ(first.FromX, 1);
    EXPECT_EQ(first.FromY, 2);
    EXPECT_EQ(first.ToX, 3);
    EXPECT_EQ(first.ToY, 4);
    EXPECT_EQ(drags.Parsed->Drags[1].ToY, 500);

    // `--still` goes with a frame count; paired with `--seconds` it is refused, as the table below
    // shows.
    const ParseResult still = ParseOptions({"--still", "--frames", "100"});
    ASSERT_TRUE(still.Parsed.has_value()) << still.Error;
    EXPECT_TRUE(still.Parsed->Still);

    const ParseResult none = ParseOptions({});
    ASSERT_TRUE(none.Parsed.has_value());
    EXPECT_TRUE(none.Parsed->AdGameId.empty()) << "no game identifier is built in";
    EXPECT_FALSE(none.Parsed->Still);
    EXPECT_FALSE(none.Parsed->Dev);
    EXPECT_TRUE(none.Parsed->Taps.empty());
}

TEST(OptionsTest, BadArgumentsAreOneLineThatNamesTheProblem)
{
    struct Case
    {
        std::vector<std::string> Arguments;
        std::string Expected; // part of the message
    };
    // Each row needs at least one argument, since the checks print the first. Messages with a
    // colon after the option concern its value, while clashes, missing companions and flags given
    // a value have none. The rows cover missing, empty, zero, negative, trailing-letter and
    // out-of-range values; the long row of nines is more than a 64-bit integer holds. Giving
    // `--frames` twice is an error, so the last value does not silently win.
    const std::vector<Case> cases{
        {{"--fast"}, "Unknown option '--fast'"},
        {{"--frames"}, "--frames: takes a whole number"},
        {{"--frames", "0"}, "--frames: takes a whole number"},
        {{"--frames", "-5"}, "--frames: takes a whole number"},
        {{"--frames=12x"}, "--frames: takes a whole number"},
        {{"--frames=99999999999999999999"}, "--frames: takes a whole number"},
        {{"--size", "720"}, "--size: takes a size"},
        {{"--size", "10x10"}, "--size: takes a size"},
        {{"--size", "720x99999"}, "--size: takes a size"},
        {{"--windowed=big"}, "--windowed: takes a size"},
        {{"--screenshot"}, "--screenshot: takes a file name"},
        {{"--data-dir="}, "--data-dir: takes a folder"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--headless", "--screenshot", "a.png"}, "--screenshot needs a window"},
        {{"--windowed="}, "--windowed: takes a size"},
        {{"--fullscreen", "--windowed"}, "--windowed and --fullscreen exclude each other"},
        {{"--frames", "5", "--frames", "6"}, "--frames"},
        {{"--headless", "again"}, "Unexpected argument 'again'"},
        {{"--measure", "--idle-seconds", "0"}, "--idle-seconds: takes a number of seconds"},
        {{"--measure", "--idle-seconds=soon"}, "--idle-seconds: takes a number of seconds"},
        {{"--measure", "--idle-seconds"}, "--idle-seconds: takes a number of seconds"},
        {{"--idle-seconds", "20"}, "--idle-seconds needs --measure"},
        {{"--measure", "--idle-still"}, "--idle-still needs --idle-seconds"},
        {{"--measure", "--idle-seconds", "1", "--idle-still=no"}, "--idle-still takes no value"},
        {{"--ad-game-id"}, "--ad-game-id: takes an identifier"},
        {{"--ad-game-id", "12 34"}, "--ad-game-id: takes an identifier"},
        {{"--ad-game-id=a/b"}, "--ad-game-id: takes an identifier"},
        {{"--tap", "2:10"}, "--tap: takes a time and a point"},
        {{"--tap", "-1:10,10"}, "--tap: takes a time and a point"},
        {{"--tap", "1:10,-10"}, "--tap: takes a time and a point"},
        {{"--tap=soon:1,1"}, "--tap: takes a time and a point"},
        {{"--drag", "2:10,10"}, "--drag: takes a time and two points"},
        {{"--drag", "2:10,10:20"}, "--drag: takes a time and two points"},
        {{"--drag", "2:10,10:20,-1"}, "--drag: takes a time and two points"},
        {{"--drag", "2:10,10:20,20:30,30"}, "--drag: takes a time and two points"},
        {{"--seconds", "-2"}, "--seconds: takes a number of seconds"},
        {{"--still=yes"}, "--still takes no value"},
        {{"--still", "--seconds", "5"}, "use --frames with --still"},
        {{"--dev=1"}, "--dev takes no value"},
    };
    for (const Case& c : cases)
    {
        // Rebuilt as it would be typed, so that a failure in this loop shows which row it came
        // from.
        std::string commandLine = "tarvex";
        for (const std::string& argument : c.Arguments)
        {
            commandLine += " " + argument;
        }
        SCOPED_TRACE(commandLine);
        const ParseResult result = ParseOptions(c.Arguments);
        EXPECT_FALSE(result.Parsed.has_value()) << c.Arguments[0];
        // The expected text may be just a part, so a message can go on to explain more without
        // breaking the row.
        EXPECT_NE(result.Error.find(c.Expected), std::string::npos) << result.Error;
        // The whole message has to fit on one line, whatever part of it the row names.
        EXPECT_EQ(result.Error.find('\n'), std::string::npos) << result.Error;
    }
}

TEST(OptionsTest, TheHelpNamesEveryOption)
{
    const std::string usage = Usage("tarvex");
    // The list is kept by hand: a new option is checked here only once its name is added.
    for (const char* option :
         {"--help", "-h", "--windowed", "--size", "--fullscreen", "--data-dir", "--frames", "--screenshot",
          "--headless", "--measure", "--idle-seconds", "--idle-still", "--seconds", "--tap", "--drag",
          "--ad-game-id", "--still", "--dev"})
    {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
}

} // namespace
} // namespace App
