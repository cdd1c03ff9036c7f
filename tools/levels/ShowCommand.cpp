/*
 * Prints the chosen levels of a pack as drawings with their title and facts. Each level is built
 * and drawn on its own, so one that fails is reported and the rest still appear, while the exit
 * status remembers the failure.
 */
#include "core/builders/GameBoardBuilder.h"
#include "core/game/GameBoard.h"
#include "tools/levels/Command.h"
#include "tools/levels/Text.h"
#include "tools/levels/Validator.h"

#include <ostream>

namespace Tools::Levels
{

namespace
{

// show FILE [--level N]: the boards, with their start, final and counts.
class ShowCommand : public Command
{
public:
    void Declare(CLI::App& command) override { _pack.Declare(command, PackArguments::LevelOption::Optional); }

    int Run(const Session& session) override
    {
        if (!_pack.Load(session))
            return Failure;
        int status = Success;
        for (const Core::Game::Level* level : _pack.Chosen())
        {
            // The blank line goes between levels, so none comes before the first.
            if (level != _pack.Chosen().front())
                session.Out() << "\n";
            // Only the board is built, with no puzzle around it, so the start pull is not played
            // and the arcs appear as the level lists them.
            auto board = Core::Builders::GameBoardBuilder::BuildBoard(*level);
            if (!board)
            {
                session.LevelError(_pack.File(), *level,
                                   "the board does not build: " + DescribeBuildFailure(*level));
                status = Failure;
                continue;
            }
            session.Out() << Title(*level)
                          << (level->Description().empty() ? "" : ": " + level->Description()) << "\n"
                          << BoardFacts(*board) << "\n";
            if (!DrawBoard(session, _pack.File(), *board, {}, {}))
                status = Failure;
        }
        return status;
    }

private:
    PackArguments _pack;
};

} // namespace

std::unique_ptr<Command> MakeShowCommand()
{
    return std::make_unique<ShowCommand>();
}

} // namespace Tools::Levels
