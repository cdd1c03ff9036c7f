/*
 * Reads arbitrary bytes as a level pack, checks that writing and rereading it gives an equal pack,
 * then plays its first four levels with moves chosen by the same bytes. Input rejected with
 * LevelFormatError ends the run quietly, while a broken rule aborts through Fuzz::Breach. One
 * Choices object serves all the levels played, so a later level's moves depend on how many bytes
 * the earlier ones used.
 */
#include "LevelPackFuzz.h"

#include "FuzzBreach.h"
#include "core/builders/GameBoardBuilder.h"
#include "core/game/LevelFormatError.h"
#include "core/game/LevelParser.h"
#include "core/game/Puzzle.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

using namespace Core;

namespace
{

// Choices taken from the input bytes, round and round.
class Choices
{
public:
    explicit Choices(std::string_view bytes) : _bytes(bytes) {}
    std::size_t Next(std::size_t count)
    {
        // Keeps both remainders below from dividing by zero; a caller that indexes a list must
        // still rule out an empty one.
        if (_bytes.empty() || count == 0)
            return 0;
        // The position wraps: with 3 bytes, the fourth call reads the first again. A byte of 200
        // with a count of 12 gives 8.
        auto byte = static_cast<unsigned char>(_bytes[_at++ % _bytes.size()]);
        return byte % count;
    }

private:
    std::string_view _bytes;
    std::size_t _at = 0;
};

// NaN is unequal to itself, so a pack holding one could differ from a faithful copy; the caller
// then skips the comparison.
bool HasNanTime(const Game::LevelPack& pack)
{
    for (const Game::Level& level : pack.Levels())
        if (std::isnan(level.TimeElapsed()))
            return true;
    return false;
}

// Up to 12 steps, each an offered move that must succeed, then an arbitrary one whose result is
// ignored. Ends early when no move is offered.
void Play(const Game::Level& level, Choices& choices)
{
    std::unique_ptr<Game::GameBoard> board = Builders::GameBoardBuilder::BuildBoard(level);
    if (!board)
        return;
    Game::Puzzle puzzle(std::move(board));
    for (int step = 0; step < 12; ++step)
    {
        if (!puzzle.IsPulled())
        {
            std::vector<Game::Puzzle::PullOption> pulls = puzzle.PullOptions();
            if (pulls.empty())
                return;
            const Game::Puzzle::PullOption& pull = pulls[choices.Next(pulls.size())];
            if (!puzzle.PullArc(pull.arc, pull.direction))
                Fuzz::Breach("level pack", "an offered pull failed");
        }
        else
        {
            const Items::FieldSet& pushes = puzzle.PushOptions();
            if (pushes.empty())
                return;
            auto field = pushes.begin();
            std::advance(field, static_cast<std::ptrdiff_t>(choices.Next(pushes.size())));
            if (!puzzle.PushArc(*field))
                Fuzz::Breach("level pack", "an offered push failed");
        }
        // A swipe anywhere near the board either plays or changes nothing.
        Data::Point at =
            level.Nodes().empty() ? Data::Point{} : level.Nodes()[choices.Next(level.Nodes().size())];
        auto direction = static_cast<Data::Direction>(choices.Next(5));
        if (choices.Next(2) == 0)
            puzzle.PullArc(at, direction);
        else
            puzzle.PushArc(at, direction);
    }
}

} // namespace

void FuzzLevelPack(std::string_view bytes)
{
    std::optional<Game::LevelPack> pack;
    try
    {
        pack.emplace(Game::LevelParser::ParseLevelPack(bytes));
    }
    catch (const Game::LevelFormatError&)
    {
        return;
    }
    std::string written = Game::LevelParser::WriteLevelPack(Game::LevelPackSer::Create(*pack));
    // Outside the try, so a LevelFormatError on the pack's own output escapes instead of passing
    // as bad input.
    Game::LevelPack again = Game::LevelParser::ParseLevelPack(written);
    if (!HasNanTime(*pack) && !(again == *pack))
        Fuzz::Breach("level pack", "the pack read back differs from the pack written");

    Choices choices(bytes);
    std::size_t played = 0;
    for (const Game::Level& level : pack->Levels())
    {
        if (++played > 4)
            break;
        Play(level, choices);
    }
}
