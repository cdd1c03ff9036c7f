/*
 * Lets a person play one level of a pack in the terminal. Run loads the pack, sets the level up
 * and draws it, then reads one line at a time: quit, restart or a swipe. The puzzle holds the
 * state of play and judges each swipe, and Draw shows the board again after each accepted one. A
 * win or the end of the input returns Success; Failure is for a pack that does not load or a board
 * that does not build.
 */
#include "core/game/GameBoard.h"
#include "core/game/Puzzle.h"
#include "tools/levels/Command.h"
#include "tools/levels/Swipe.h"
#include "tools/levels/Text.h"
#include "tools/levels/Validator.h"

#include <istream>
#include <ostream>

namespace Tools::Levels
{

namespace
{

// play FILE --level N: the level in the terminal, set up as the game sets it up, one swipe per
// line until it is won or the input ends.
class PlayCommand : public Command
{
public:
    void Declare(CLI::App& command) override { _pack.Declare(command, PackArguments::LevelOption::Required); }

    int Run(const Session& session) override
    {
        if (!_pack.Load(session))
            return Failure;
        // Valid only after Load has succeeded. The level option is required, so the first chosen
        // level is the one to play.
        const Core::Game::Level& level = *_pack.Chosen().front();
        std::unique_ptr<Core::Game::Puzzle> puzzle = SetUpPuzzle(level);
        if (!puzzle)
        {
            session.LevelError(_pack.File(), level,
                               "the board does not build: " + DescribeBuildFailure(level));
            return Failure;
        }
        std::ostream& out = session.Out();
        out << Title(level) << (level.Description().empty() ? "" : ": " + level.Description()) << "\n"
            << BoardFacts(puzzle->Board()) << "\n"
            << "Type a swipe as \"x y direction\" (for example \"2 0 right\" or \"2 0 r\"); "
               "\"restart\" or \"quit\".\n";
        Draw(session, *puzzle);
        // The start pull played at set-up can already win, and then there is no swipe to wait for.
        if (puzzle->Win())
        {
            out << "the level is won at set-up, before any move\n";
            return Success;
        }
        // The prompt is flushed before the read so that it shows while waiting. Only getline
        // decides whether the loop goes on, so the end of the input leaves it just as quit does.
        for (std::string line; out << "> " << std::flush, std::getline(session.In(), line);)
        {
            if (line == "quit" || line == "q")
                break;
            if (line == "restart")
            {
                puzzle = SetUpPuzzle(level);
                Draw(session, *puzzle);
                continue;
            }
            std::optional<Core::Data::PointDir> swipe = ParseSwipe(line);
            if (!swipe)
            {
                out << "not a swipe: \"" << line << "\"\n";
                continue;
            }
            // Read before the swipe, because an accepted pull or push changes IsPulled and the
            // messages below describe what was attempted.
            bool pulling = !puzzle->IsPulled();
            if (PlaySwipe(*puzzle, *swipe) == SwipeResult::Refused)
            {
                out << (pulling ? "no arc of your island lies behind " : "no free field fits the arc from ")
                    << FormatSwipe(*swipe) << "\n";
                continue;
            }
            out << (pulling ? "pulled" : "pushed") << "\n";
            Draw(session, *puzzle);
            if (puzzle->Win())
            {
                out << "won with " << Plural(puzzle->NumMoves(), "move") << "\n";
                return Success;
            }
        }
        out << "\n";
        return Success;
    }

private:
    // The board with the arcs that can be pulled (free hand) or the fields the held arc fits.
    void Draw(const Session& session, const Core::Game::Puzzle& puzzle) const
    {
        // Stays empty while an arc is held, so the board then marks only the fields where that arc
        // fits.
        std::vector<Core::Items::Field*> pulls;
        if (!puzzle.IsPulled())
            for (const Core::Items::Arc* arc : puzzle.PlayerState().PlayerArcs())
                pulls.push_back(arc->Field());
        const Core::Items::FieldSet& pushes = puzzle.PlayerState().PushFields();
        DrawBoard(session, _pack.File(), puzzle.Board(), pulls, pushes.values_container());
        std::ostream& out = session.Out();
        out << "moves " << puzzle.NumMoves() << ", ";
        if (puzzle.IsPulled())
            out << "holding an arc of length " << puzzle.PulledArc()->Length() << " (# where it fits)";
        else
            out << "free hand (* the arcs you can pull)";
        out << ", standing on " << puzzle.PlayerState().PullPosition().ToString() << "\n";
    }

    PackArguments _pack;
};

} // namespace

std::unique_ptr<Command> MakePlayCommand()
{
    return std::make_unique<PlayCommand>();
}

} // namespace Tools::Levels
