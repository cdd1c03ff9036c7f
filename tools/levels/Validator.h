#pragma once

#include "core/game/Level.h"
#include "tools/levels/Solver.h"

#include <string>
#include <vector>

namespace Tools::Levels
{

struct LevelReport
{
    // Faults that make the level unfit for a pack: it does not build, is won before the player
    // moves, cannot be won, or its tutorial or start pull does not play.
    std::vector<std::string> problems;
    // Oddities the game copes with (a start or final position that names no node, a board away
    // from the origin, missing texts).
    std::vector<std::string> warnings;
    Solution solution;

    bool Ok() const { return problems.empty(); }
};

// Why the board builder refuses the level, in its own terms; empty when the level builds.
std::string DescribeBuildFailure(const Core::Game::Level& level);

// Why a level won at set-up (Solution::Outcome::WonAtSetUp) is unfit to play.
std::string DescribeWinAtSetUp(const Solution& solution);

// Builds, solves and replays the tutorial of one level.
LevelReport ValidateLevel(const Core::Game::Level& level, const SolveOptions& options = {});

} // namespace Tools::Levels
