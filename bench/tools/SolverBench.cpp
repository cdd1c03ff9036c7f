// Solves every level of a pack (the built-in one, or the file given as the only argument) and
// prints, per level, the fewest pushes, the states explored and the time taken, then the totals.
// Each level is solved Repeats times and the fastest run is reported.

#include "core/game/LevelParser.h"
#include "tools/levels/Solver.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <string>

namespace
{
constexpr int Repeats = 5;
}

int main(int argc, char** argv)
{
    try
    {
        Core::Game::LevelPack pack =
            argc > 1 ? Core::Game::LevelParser::ParseLevelPack(Core::Game::LevelParser::ReadFile(argv[1]))
                     : Core::Game::LevelParser::DeserializeLevelPackDef("Levels/BeginnerLevels");
        std::printf("%5s  %-20s %6s %10s %10s %10s\n", "level", "name", "pushes", "free", "held", "ms");
        double total = 0.0;
        std::size_t states = 0;
        for (const Core::Game::Level& level : pack.Levels())
        {
            double best = 0.0;
            Tools::Levels::Solution solution;
            for (int run = 0; run < Repeats; ++run)
            {
                auto start = std::chrono::steady_clock::now();
                solution = Tools::Levels::Solve(level);
                std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
                best = run == 0 ? took.count() : std::min(best, took.count());
            }
            total += best;
            states += solution.freeStates + solution.heldStates;
            std::printf("%5d  %-20.20s %6d %10zu %10zu %10.3f\n", level.Number(), level.Name().c_str(),
                        solution.pushes, solution.freeStates, solution.heldStates, best);
        }
        std::printf("total: %zu levels, %zu states, %.1f ms\n", pack.Levels().size(), states, total);
        return 0;
    }
    catch (const std::exception& error)
    {
        std::fprintf(stderr, "tools_solver_bench: %s\n", error.what());
        return 1;
    }
}
