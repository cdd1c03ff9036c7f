#pragma once

#include "core/data/PointDir.h"
#include "core/game/Level.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Tools::Levels
{

struct Solution
{
    enum class Outcome
    {
        Solved,
        // The player's island holds the final node as soon as the level is set up (after its
        // start pull, if any): the game sees the win when the board first settles, before the
        // player moves. pushes is 0; swipes holds the start pull, if it was played.
        WonAtSetUp,
        Unsolvable, // every reachable state was tried and none wins
        GaveUp,     // the state limit was reached first
        Invalid,    // the level does not build
    };

    Outcome outcome = Outcome::Invalid;
    // The fewest pushes that win; -1 unless solved or won at set-up.
    std::int32_t pushes = -1;
    // A winning sequence of swipes, pull and push alternating, in the form of a level's tutorial.
    // A level that starts with an arc held begins with its start pull.
    std::vector<Core::Data::PointDir> swipes;
    // Free-hand and held states explored.
    std::size_t freeStates = 0;
    std::size_t heldStates = 0;
};

struct SolveOptions
{
    // Free-hand and held states together; about a minute of searching at most.
    std::size_t maxStates = 1'000'000;
};

// The fewest pushes that win the level (pulls are free), with one sequence of swipes that does it.
// The level is played as the game sets it up: its start pull comes first.
Solution Solve(const Core::Game::Level& level, const SolveOptions& options = {});

} // namespace Tools::Levels
