/*
 * Solves the chosen levels of a pack and prints, for each, the fewest pushes and the swipes that
 * win. SolveOne maps each outcome of the search to output or to an error on the session, and Run
 * gathers the results into one exit status.
 */
#include "tools/levels/Command.h"
#include "tools/levels/Solver.h"
#include "tools/levels/Text.h"
#include "tools/levels/Validator.h"

#include <ostream>

namespace Tools::Levels
{

namespace
{

// solve FILE [--level N]: the fewest pushes of each level and a tutorial that wins with them.
class SolveCommand : public Command
{
public:
    void Declare(CLI::App& command) override { _pack.Declare(command, PackArguments::LevelOption::Optional); }

    int Run(const Session& session) override
    {
        if (!_pack.Load(session))
            return Failure;
        int status = Success;
        // A level that fails does not stop the loop; one failure is enough to make the whole
        // command fail.
        for (const Core::Game::Level* level : _pack.Chosen())
            if (!SolveOne(session, *level))
                status = Failure;
        return status;
    }

private:
    bool SolveOne(const Session& session, const Core::Game::Level& level) const
    {
        Solution solution = Solve(level);
        // Counts free-hand states only; held states are left out of the messages.
        std::string states = Plural(static_cast<std::int64_t>(solution.freeStates), "state");
        switch (solution.outcome)
        {
        case Solution::Outcome::Solved:
            session.Out() << Title(level) << ": " << Plural(solution.pushes, "push") << " (" << states
                          << ")\n"
                          << FormatTutorial(solution.swipes, "  ");
            return true;
        // A level won before the player moves counts as a failure here, although the solver
        // reports 0 pushes for it.
        case Solution::Outcome::WonAtSetUp:
            session.LevelError(_pack.File(), level, DescribeWinAtSetUp(solution));
            return false;
        case Solution::Outcome::Unsolvable:
            session.LevelError(_pack.File(), level, "no sequence of moves wins (" + states + " tried)");
            return false;
        case Solution::Outcome::GaveUp:
            session.LevelError(_pack.File(), level, "gave up after " + states);
            return false;
        // Leaves the switch for the build error below.
        case Solution::Outcome::Invalid:
            break;
        }
        session.LevelError(_pack.File(), level, "the board does not build: " + DescribeBuildFailure(level));
        return false;
    }

    PackArguments _pack;
};

} // namespace

std::unique_ptr<Command> MakeSolveCommand()
{
    return std::make_unique<SolveCommand>();
}

} // namespace Tools::Levels
