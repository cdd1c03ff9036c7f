#include "app/Options.h"

#include <charconv>
#include <string_view>

namespace App
{
namespace
{

template <typename Number> bool ParseNumber(std::string_view text, Number& value)
{
    const auto* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    return error == std::errc{} && ptr == end;
}

// "WxH" with both sides 64..16384.
bool ParseSize(std::string_view text, int& width, int& height)
{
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
    constexpr int Smallest = 64;
    constexpr int Largest = 16384;
    if (w < Smallest || h < Smallest || w > Largest || h > Largest)
    {
        return false;
    }
    width = w;
    height = h;
    return true;
}

} // namespace

ParseResult ParseOptions(const std::vector<std::string>& arguments)
{
    Options options;
    for (std::size_t i = 0; i < arguments.size(); ++i)
    {
        const std::string_view argument = arguments[i];
        std::string_view value;
        bool hasValue = false;
        std::string_view name = argument;
        if (const auto equals = argument.find('='); equals != std::string_view::npos)
        {
            name = argument.substr(0, equals);
            value = argument.substr(equals + 1);
            hasValue = true;
        }
        // Options that need a value take it after '=' or as the next argument.
        const auto takeValue = [&]() -> bool
        {
            if (hasValue)
            {
                return true;
            }
            if (i + 1 >= arguments.size())
            {
                return false;
            }
            value = arguments[++i];
            return true;
        };
        const auto fail = [&](const std::string& why) { return ParseResult{std::nullopt, why}; };

        if (name == "--help" || name == "-h")
        {
            options.Help = true;
        }
        else if (name == "--windowed")
        {
            options.Fullscreen = false;
            options.SizeGiven = options.SizeGiven || hasValue;
            if (hasValue && !ParseSize(value, options.Width, options.Height))
            {
                return fail("--windowed takes a size like 720x1280 (64 to 16384 each side), not '" +
                            std::string(value) + "'");
            }
        }
        else if (name == "--size")
        {
            if (!takeValue() || !ParseSize(value, options.Width, options.Height))
            {
                return fail("--size takes a size like 720x1280 (64 to 16384 each side)");
            }
            options.SizeGiven = true;
        }
        else if (name == "--fullscreen")
        {
            options.Fullscreen = true;
        }
        else if (name == "--headless")
        {
            options.Headless = true;
        }
        else if (name == "--measure")
        {
            options.Measure = true;
        }
        else if (name == "--data-dir")
        {
            if (!takeValue() || value.empty())
            {
                return fail("--data-dir takes a folder");
            }
            options.DataDir = value;
        }
        else if (name == "--frames")
        {
            if (!takeValue() || !ParseNumber(value, options.Frames) || options.Frames < 1)
            {
                return fail("--frames takes a whole number of frames, at least 1");
            }
        }
        else if (name == "--screenshot")
        {
            if (!takeValue() || value.empty())
            {
                return fail("--screenshot takes a file name ending in .png");
            }
            options.Screenshot = value;
        }
        else if (name == "--show-level")
        {
            if (!takeValue() || !ParseNumber(value, options.ShowLevel) || options.ShowLevel < 0)
            {
                return fail("--show-level takes a level number, 0 or more");
            }
        }
        else if (name == "--take-away-after")
        {
            if (!takeValue() || !ParseNumber(value, options.TakeAwayAfter) ||
                !(options.TakeAwayAfter >= 0.0) || options.TakeAwayAfter > 1.0e6)
            {
                return fail("--take-away-after takes a number of seconds, 0 to 1000000");
            }
        }
        else
        {
            return fail("Unknown option '" + std::string(argument) + "' (try --help)");
        }
        if (hasValue && (name == "--help" || name == "-h" || name == "--fullscreen" || name == "--headless" ||
                         name == "--measure"))
        {
            return fail(std::string(name) + " takes no value");
        }
    }
    if (options.Headless && !options.Screenshot.empty())
    {
        return ParseResult{std::nullopt, "--screenshot needs a window; it cannot be used with --headless"};
    }
    if (options.TakeAwayAfter >= 0.0 && options.ShowLevel < 0)
    {
        return ParseResult{std::nullopt, "--take-away-after needs --show-level"};
    }
    return ParseResult{options, {}};
}

std::string Usage(const std::string& program)
{
    return "Usage: " + program + R"( [options]
Tarvex, a puzzle of nodes and arcs. Drag with the mouse (or swipe) on a node; Escape quits.

  --help               show this text and exit
  --windowed[=WxH]     play in a window (the default), optionally of the given size
  --size WxH           window size in screen points, kept as given (default 720x1280, shrunk
                       to fit the screen)
  --fullscreen         fill the screen
  --data-dir DIR       keep saved progress and settings in DIR (made if missing; default:
                       $TARVEX_DATA_DIR, else $XDG_DATA_HOME/tarvex, else ~/.local/share/tarvex)
  --frames N           run N frames, then exit
  --screenshot FILE    write the last frame to FILE as PNG (with --frames: after frame N)
  --headless           no window and no sound; the game runs for --frames frames
  --measure            print frame times (median, 99th percentile), the time to the first
                       frame and the peak memory when the game exits
  --show-level N       show level N's board on its own (numbered from 0): it is built from the
                       saved progress, framed and flies in; nothing else of the game runs
  --take-away-after S  with --show-level: take the board away after S seconds, so that it
                       flies out
)";
}

} // namespace App
