/*
 * Finds the fewest pushes that win a level by running a StateSearch until its first win. Set-up is
 * checked first, since a level that does not build or is already won needs no search.
 */
#include "tools/levels/Solver.h"

#include "core/game/Puzzle.h"
#include "tools/levels/StateSearch.h"
#include "tools/levels/Swipe.h"

namespace Tools::Levels
{

Solution Solve(const Core::Game::Level& level, const SolveOptions& options)
{
    Solution solution;
    std::unique_ptr<Core::Game::Puzzle> setUp = SetUpPuzzle(level);
    // The untouched solution already says Invalid with -1 pushes.
    if (!setUp)
        return solution;
    if (setUp->Win())
    {
        solution.outcome = Solution::Outcome::WonAtSetUp;
        solution.pushes = 0;
        if (setUp->IsPulled())
            solution.swipes.push_back({setUp->StartNode()->Position(), level.StartPull()});
        return solution;
    }
    StateSearch search(level, options.maxStates);
    std::uint32_t won = StateSearch::NoState;
    StateSearch::End end = search.Run(
        [&](const StateSearch::Visit& visit)
        {
            // States arrive in order of pushes, so the first win is a cheapest one and the search
            // can stop there.
            if (!visit.win)
                return false;
            won = visit.state;
            solution.pushes = visit.pushes;
            return true;
        });
    solution.freeStates = search.FreeStates();
    solution.heldStates = search.HeldStates();
    if (won != StateSearch::NoState)
    {
        solution.outcome = Solution::Outcome::Solved;
        solution.swipes = search.SwipesTo(won);
    }
    else
        solution.outcome =
            end == StateSearch::End::Limit ? Solution::Outcome::GaveUp : Solution::Outcome::Unsolvable;
    return solution;
}

} // namespace Tools::Levels
