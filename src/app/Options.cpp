/*
 * Turns the command line into an Options value or a message saying what is wrong with it.
 * ParseOptions first looks through the raw arguments for forms CLI11 would read differently, then
 * lets CLI11 parse into what Describe has bound, and last converts the texts it kept and refuses
 * options that do not go together. The ValueRules table says what each value may be, and both the
 * early look and the CLI11 checks read it, so an option that takes a value needs a row there.
 * Usage calls Describe too, so the help lists the same options as the parser.
 */
#include "app/Options.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <string_view>

namespace App
{
namespace
{

constexpr int SmallestSide = 64;
// Also the upper limit for the coordinates of taps and drags.
constexpr int LargestSide = 16384;

// The whole text must be the number: from_chars stops at the first character it cannot use, so
// "12px" is caught by ptr == end. Empty text, leading spaces, a plus sign and numbers too large
// for the type fail as well. After a false the value may still have changed ("12px" leaves 12), so
// callers read into locals.
template <typename Number> bool ParseNumber(std::string_view text, Number& value)
{
    const auto* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    return error == std::errc{} && ptr == end;
}

// "WxH" with both sides 64..16384.
bool ParseSize(std::string_view text, int& width, int& height)
{
    // The first 'x' divides the text, so "720x1280x2" fails on the rest, "1280x2". Width and
    // height are written only once both sides are good, and a failed call leaves them alone.
    const auto x = text.find('x');
    if (x == std::string_view::npos)
    {
        return false;
    }
    int w = 0;
    int h = 0;
    if (!ParseNumber(text.substr(0, x), w) || !ParseNumber(text.substr(x + 1), h))
    {
        return false;
    }
    if (w < SmallestSide || h < SmallestSide || w > LargestSide || h > LargestSide)
    {
        return false;
    }
    width = w;
    height = h;
    return true;
}

// The Is... functions give each parser the one shape the rule table can hold, and drop the parsed
// value.
bool IsSize(const std::string& text)
{
    int width = 0;
    int height = 0;
    return ParseSize(text, width, height);
}

bool IsFrameCount(const std::string& text)
{
    std::int64_t frames = 0;
    return ParseNumber(std::string_view{text}, frames) && frames >= 1;
}

// Zero is refused, since ParseOptions takes an IdleSeconds above 0 to mean that the option was
// given.
bool IsIdleTime(const std::string& text)
{
    double seconds = 0.0;
    return ParseNumber(std::string_view{text}, seconds) && seconds > 0.0 && seconds <= 86400.0;
}

bool IsNotEmpty(const std::string& text)
{
    return !text.empty();
}

// A game identifier as the ad service issues them: letters, digits, '-' and '_'.
bool IsGameId(const std::string& text)
{
    return !text.empty() && text.size() <= 64 &&
           std::all_of(text.begin(), text.end(),
                       [](char c)
                       { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '_'; });
}

// "S:X,Y": seconds (0 to 86400) and a point of the window in points (0 to 16384 each).
bool ParseTap(std::string_view text, ScriptedTap& tap)
{
    // In "2.5:360,640" the colon is at 3 and the comma at 7, so the three parts are "2.5", "360"
    // and "640". A comma before the colon is refused first, as the length of the middle part would
    // otherwise wrap round.
    const auto colon = text.find(':');
    const auto comma = text.find(',');
    if (colon == std::string_view::npos || comma == std::string_view::npos || comma < colon)
        return false;
    ScriptedTap parsed;
    if (!ParseNumber(text.substr(0, colon), parsed.Seconds) ||
        !ParseNumber(text.substr(colon + 1, comma - colon - 1), parsed.X) ||
        !ParseNumber(text.substr(comma + 1), parsed.Y))
        return false;
    // The time is tested as "not inside the range" because from_chars also reads "nan", for which
    // every comparison is false; asking whether it is below 0 or above 86400 would let it through.
    if (!(parsed.Seconds >= 0.0 && parsed.Seconds <= 86400.0) || parsed.X < 0 || parsed.Y < 0 ||
        parsed.X > LargestSide || parsed.Y > LargestSide)
        return false;
    tap = parsed;
    return true;
}

bool IsTap(const std::string& text)
{
    ScriptedTap tap;
    return ParseTap(text, tap);
}

// "S:X1,Y1:X2,Y2": a tap's time and point, then the point where the drag ends.
bool ParseDrag(std::string_view text, ScriptedDrag& drag)
{
    // The last colon divides the drag: "3:360,900:360,300" becomes "3:360,900" and "360,300". The
    // end point gets "0:" put in front so that ParseTap can check it too, and that time is then
    // ignored. A text with a single colon fails, because its first part is no tap.
    const auto last = text.rfind(':');
    if (last == std::string_view::npos)
        return false;
    ScriptedTap from;
    ScriptedTap to;
    std::string end = "0:";
    end += text.substr(last + 1);
    if (!ParseTap(text.substr(0, last), from) || !ParseTap(end, to))
        return false;
    drag = {from.Seconds, from.X, from.Y, to.X, to.Y};
    return true;
}

bool IsDrag(const std::string& text)
{
    ScriptedDrag drag;
    return ParseDrag(text, drag);
}

// There is only a lower limit, since the parser does not ask how many levels there are.
bool IsLevelNumber(const std::string& text)
{
    int level = 0;
    return ParseNumber(std::string_view{text}, level) && level >= 0;
}

// Unlike the idle time, zero is good here: a board may be taken away after 0 seconds.
bool IsSeconds(const std::string& text)
{
    double seconds = 0.0;
    return ParseNumber(std::string_view{text}, seconds) && seconds >= 0.0 && seconds <= 1.0e6;
}

// The options that take a value, with what the value must be.
struct ValueRule
{
    std::string_view Name;
    // Completes a sentence that begins with "takes", so it is worded as a thing, without a full
    // stop.
    const char* Takes;
    bool (*Good)(const std::string&);
};
// The number of rows is written out and must grow with the table. Too small a number does not
// compile; too large a one leaves rows with an empty name and a null check.
constexpr std::array<ValueRule, 13> ValueRules{{
    {"--windowed", "a size like 720x1280 (64 to 16384 each side)", IsSize},
    {"--size", "a size like 720x1280 (64 to 16384 each side)", IsSize},
    {"--data-dir", "a folder", IsNotEmpty},
    {"--frames", "a whole number of frames, at least 1", IsFrameCount},
    {"--screenshot", "a file name ending in .png", IsNotEmpty},
    {"--show-level", "a level number, 0 or more", IsLevelNumber},
    {"--play-level", "a level number, 0 or more", IsLevelNumber},
    {"--take-away-after", "a number of seconds, 0 to 1000000", IsSeconds},
    {"--idle-seconds", "a number of seconds above 0 (at most 86400)", IsIdleTime},
    {"--seconds", "a number of seconds, 0 to 1000000", IsSeconds},
    {"--tap", "a time and a point like 2.5:360,640 (seconds, then x,y in points from the upper left)", IsTap},
    {"--drag", "a time and two points like 3:360,900:360,300 (seconds, then where it starts and ends)",
     IsDrag},
    {"--ad-game-id", "an identifier of letters, digits, '-' and '_' (at most 64)", IsGameId},
}};

// The match is exact and includes the dashes. The pointer leads into the table and stays good for
// the whole run; null means the text names no option that takes a value.
const ValueRule* FindRule(std::string_view name)
{
    const auto* rule = std::find_if(ValueRules.begin(), ValueRules.end(),
                                    [name](const ValueRule& r) { return r.Name == name; });
    return rule == ValueRules.end() ? nullptr : rule;
}

// The rule as a CLI11 check: empty when the text is good, else what is wrong with it.
CLI::Validator Check(std::string_view name)
{
    // The name must have a row, as the result is used without a test. The lambda may keep the
    // reference after this call because the table lives as long as the program.
    const ValueRule& rule = *FindRule(name);
    return CLI::Validator(
        [&rule](const std::string& text) {
            // For "--frames 0" this gives "takes a whole number of frames, at least 1, not '0'".
            return rule.Good(text) ? std::string{}
                                   : "takes " + std::string(rule.Takes) + ", not '" + text + "'";
        },
        "");
}

// The switches: they take no value.
constexpr std::array<std::string_view, 8> Switches{"--help",    "-h",      "--fullscreen", "--headless",
                                                   "--measure", "--still", "--dev",        "--idle-still"};

// The command line, bound to the options it fills in. --size and --windowed=WxH are read after
// parsing, so the size checks see the text as given.
void Describe(CLI::App& app, Options& options, std::string& windowedSize, std::string& size,
              std::vector<std::string>& taps, std::vector<std::string>& drags)
{
    // CLI11 keeps references to the options and to the four text variables and fills them in
    // during the parse, so all of them must live until it is over.
    app.description(
        "Tarvex, a puzzle of nodes and arcs. Drag with the mouse (or swipe) on a node; Escape quits.");
    app.footer("The data folder is --data-dir, else $TARVEX_DATA_DIR, else $XDG_DATA_HOME/tarvex, else\n"
               "~/.local/share/tarvex. Exit code 1: the game cannot run here (no display, no font, no\n"
               "OpenGL 3.3); exit code 2: a bad command line.");
    app.set_help_flag(); // --help is an option like the others: main prints the usage
    app.add_flag("-h,--help", options.Help, "show this text and exit");
    // The value may be left out, so a bare --windowed is good and leaves windowedSize empty. That
    // is why ParseOptions asks for the option's count to learn whether it was given.
    app.add_option("--windowed", windowedSize, "a window (the default), of the given size if one is given")
        ->expected(0, 1)
        ->type_name("[=WxH]")
        ->check(Check("--windowed"));
    app.add_option("--size", size, "window size in points, kept as given (default 720x1280, shrunk to fit)")
        ->type_name("WxH")
        ->check(Check("--size"));
    app.add_flag("--fullscreen", options.Fullscreen, "fill the screen");
    app.add_option("--data-dir", options.DataDir, "keep saved progress and settings in DIR (made if missing)")
        ->type_name("DIR")
        ->check(Check("--data-dir"));
    app.add_option("--frames", options.Frames, "run N frames, then exit")
        ->type_name("N")
        ->check(Check("--frames"));
    app.add_option("--seconds", options.Seconds, "run until the game's clock reaches S seconds, then exit")
        ->type_name("S")
        ->check(Check("--seconds"));
    app.add_option("--screenshot", options.Screenshot, "write the last frame to FILE as PNG (after frame N)")
        ->type_name("FILE")
        ->check(Check("--screenshot"));
    app.add_flag("--headless", options.Headless, "no window, no sound; the scene still runs");
    app.add_flag("--measure", options.Measure,
                 "print frame times, time to first frame and peak memory at exit");
    app.add_option("--ad-game-id", options.AdGameId,
                   "the ad service's game identifier (none built in: no video is offered without it)")
        ->type_name("ID")
        ->check(Check("--ad-game-id"));
    app.add_option("--tap", taps,
                   "tap the window at x,y (points from its upper left) S seconds in; repeatable")
        ->type_name("S:X,Y")
        ->check(Check("--tap"));
    app.add_option("--drag", drags,
                   "press at x1,y1 S seconds in, glide to x2,y2 in 0.1 s and let go (a flick); repeatable")
        ->type_name("S:X1,Y1:X2,Y2")
        ->check(Check("--drag"));
    app.add_flag("--still", options.Still,
                 "the decorations stand still, and the whole game once nobody has touched it for 8 s");
    app.add_flag("--dev", options.Dev, "show the frame time, the game's pointer and swipe particles");
    app.add_option("--play-level", options.PlayLevel,
                   "play level N (from 0) on its own board; every move is saved")
        ->type_name("N")
        ->check(Check("--play-level"));
    app.add_option("--show-level", options.ShowLevel,
                   "show level N's board on its own (from 0), built from the saved progress")
        ->type_name("N")
        ->check(Check("--show-level"));
    app.add_option("--take-away-after", options.TakeAwayAfter,
                   "with --show-level: take the board away after S seconds, so it flies out")
        ->type_name("S")
        ->check(Check("--take-away-after"));
    app.add_option("--idle-seconds", options.IdleSeconds,
                   "with --measure: after the frames, S seconds more untouched; prints the CPU share")
        ->type_name("S")
        ->check(Check("--idle-seconds"));
    app.add_flag("--idle-still", options.IdleStill,
                 "with --idle-seconds: the scene's clock stands still then, so nothing is redrawn");
    app.allow_extras(); // named below, in the game's words
    app.get_formatter()->column_width(24);
}

} // namespace

// The result holds either the options or the reason they were refused. The first problem found is
// the one reported, and the rules on combinations come last because they need the parsed values.
ParseResult ParseOptions(const std::vector<std::string>& arguments)
{
    const auto fail = [](std::string why) { return ParseResult{std::nullopt, std::move(why)}; };
    // What CLI11 would read its own way: a value for a switch ("--headless=no" would mean off), an
    // empty value after '=', and a value missing at the end.
    for (const std::string& argument : arguments)
    {
        // Only arguments of the form "-name=value" matter here; for "--headless=no" the name is
        // the text before the sign, "--headless".
        const auto equals = argument.find('=');
        if (equals == std::string::npos || !argument.starts_with("-"))
        {
            continue;
        }
        const std::string_view name = std::string_view{argument}.substr(0, equals);
        if (std::find(Switches.begin(), Switches.end(), name) != Switches.end())
        {
            return fail(std::string(name) + " takes no value");
        }
        // Nothing follows the sign when it is the last character: in "--frames=" it is at 8 and
        // the size is 9.
        if (const ValueRule* rule = FindRule(name); rule != nullptr && equals + 1 == argument.size())
        {
            return fail(std::string(name) + ": takes " + rule->Takes);
        }
    }

    if (!arguments.empty())
    {
        // An option at the very end has no value after it. --windowed is let through, as its value
        // may be left out.
        if (const ValueRule* rule = FindRule(arguments.back()); rule != nullptr && rule->Name != "--windowed")
        {
            return fail(arguments.back() + ": takes " + rule->Takes);
        }
    }

    Options options;
    std::string windowedSize;
    std::string size;
    std::vector<std::string> taps;
    std::vector<std::string> drags;
    CLI::App app{"", "tarvex"};
    Describe(app, options, windowedSize, size, taps, drags);
    try
    {
        // CLI11 takes the arguments last first.
        std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
        // The parse uses up the vector it is given, so it works on this copy and the caller's
        // arguments stay whole.
        app.parse(reversed);
    }
    catch (const CLI::ParseError& error)
    {
        return fail(error.what());
    }
    if (const std::vector<std::string> extras = app.remaining(); !extras.empty())
    {
        // Only the first leftover is named. A leading dash tells a mistyped option from a stray
        // word.
        const std::string& extra = extras.front();
        return fail(extra.starts_with('-') ? "Unknown option '" + extra + "' (try --help)"
                                           : "Unexpected argument '" + extra + "' (try --help)");
    }

    // A bare --windowed does not count as giving a size.
    options.SizeGiven = !windowedSize.empty() || app.count("--size") > 0;
    if (!windowedSize.empty())
    {
        // The result needs no test, because the same parser already passed this text as a check
        // during the parse.
        ParseSize(windowedSize, options.Width, options.Height);
    }
    if (!size.empty())
    {
        // Read after --windowed, so --size wins when both give one: "--windowed=800x600 --size
        // 1024x768" ends up as 1024x768.
        ParseSize(size, options.Width, options.Height);
    }
    // Each text passed its check during the parse, so the new entry is filled in for certain.
    for (const std::string& tap : taps)
        ParseTap(tap, options.Taps.emplace_back());
    // Taps may be given in any order and are put in order of time here. The sort is stable, so two
    // taps at the same second keep their order on the command line.
    std::stable_sort(options.Taps.begin(), options.Taps.end(),
                     [](const ScriptedTap& a, const ScriptedTap& b) { return a.Seconds < b.Seconds; });
    for (const std::string& drag : drags)
        ParseDrag(drag, options.Drags.emplace_back());
    // Drags have a list of their own and are sorted apart from the taps, by the same rule.
    std::stable_sort(options.Drags.begin(), options.Drags.end(),
                     [](const ScriptedDrag& a, const ScriptedDrag& b) { return a.Seconds < b.Seconds; });
    if (options.Fullscreen && app.count("--windowed") > 0)
    {
        return fail("--windowed and --fullscreen exclude each other");
    }
    // Above 0 means given, since the check on --idle-seconds refuses 0.
    if (options.IdleSeconds > 0.0 && !options.Measure)
    {
        return fail("--idle-seconds needs --measure");
    }
    if (options.IdleStill && options.IdleSeconds <= 0.0)
    {
        return fail("--idle-still needs --idle-seconds");
    }
    if (options.Still && options.Seconds > 0.0)
    {
        return fail("--seconds counts the game's clock, which --still stops: use --frames with --still");
    }
    if (options.Headless && !options.Screenshot.empty())
    {
        return fail("--screenshot needs a window; it cannot be used with --headless");
    }
    // Level 0 is a real level, so a number counts as given from 0 up, and a negative one means the
    // option is absent.
    if (options.PlayLevel >= 0 && options.ShowLevel >= 0)
    {
        return fail("--play-level and --show-level exclude each other");
    }
    // Zero seconds is a valid wait, so this too tests for "not negative" and would miss
    // "--take-away-after 0" if it asked for more than 0.
    if (options.TakeAwayAfter >= 0.0 && options.ShowLevel < 0)
    {
        return fail("--take-away-after needs --show-level");
    }
    return ParseResult{options, {}};
}

std::string Usage(const std::string& program)
{
    // These variables are there only because Describe needs something to bind to; nothing is
    // parsed, and they are dropped once the help text is made.
    Options options;
    std::string windowedSize;
    std::string size;
    std::vector<std::string> taps;
    std::vector<std::string> drags;
    CLI::App app{"", program};
    Describe(app, options, windowedSize, size, taps, drags);
    return app.help();
}

} // namespace App
