#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace App
{

// A press and release of the primary button at a point of the window (points from its upper left
// corner), this many seconds into the game's clock: scripted input for screenshots and checks.
struct ScriptedTap
{
    double Seconds = 0.0;
    int X = 0;
    int Y = 0;
};

// A press of the primary button at one point of the window (points from its upper left corner),
// this many seconds into the game's clock, that glides in a straight line to another point over
// DragSeconds and is released there: a flick, scripted.
struct ScriptedDrag
{
    static constexpr double DragSeconds = 0.1;
    double Seconds = 0.0;
    int FromX = 0;
    int FromY = 0;
    int ToX = 0;
    int ToY = 0;
};

// What the command line asked for.
struct Options
{
    bool Help = false;
    bool Fullscreen = false;
    int Width = 720;
    int Height = 1280;
    // A size given on the command line is kept as it is; the default one shrinks to fit the screen.
    bool SizeGiven = false;
    // Run without a window and without sound (the scene still runs).
    bool Headless = false;
    std::string DataDir;
    // Stop after this many frames; 0 runs until the window is closed.
    std::int64_t Frames = 0;
    // Stop once the game's clock reaches this many seconds (0: no such limit).
    double Seconds = 0.0;
    // Write the last frame here as PNG.
    std::string Screenshot;
    // Print frame times, time to first frame and peak memory at exit.
    bool Measure = false;
    // Show this level's board on its own (-1: play the game).
    int ShowLevel = -1;
    // Play this level's board on its own (-1: not asked for).
    int PlayLevel = -1;
    // With ShowLevel: take the board away after this many seconds (negative: never).
    double TakeAwayAfter = -1.0;
    // With Measure: after the frames, this many seconds more in which nobody touches the game; the
    // process's CPU share over them is printed too. 0: none.
    double IdleSeconds = 0.0;
    // In those seconds the scene's clock stands still: nothing moves, so nothing is drawn again.
    bool IdleStill = false;
    // The ad service's game identifier (none built in: without one no advertisement is ready).
    std::string AdGameId;
    // The decorations stand still, and once nobody has touched the game for a while its clock
    // stands still too, until the next touch: an untouched screen is not drawn again.
    bool Still = false;
    // The development aids: the frame time readout, the game's pointer and the swipe particles.
    bool Dev = false;
    // Taps played into the game, in the order of their times.
    std::vector<ScriptedTap> Taps;
    // Drags played into the game, in the order of their times (one at a time: a drag that starts
    // while another glides ends that one first).
    std::vector<ScriptedDrag> Drags;
};

// Either the options or one line saying what is wrong.
struct ParseResult
{
    std::optional<Options> Parsed;
    std::string Error;
};

ParseResult ParseOptions(const std::vector<std::string>& arguments);
std::string Usage(const std::string& program);

} // namespace App
