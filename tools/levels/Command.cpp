/*
 * Gives the level commands their shared parts: fault lines on the error stream, the pack argument
 * with its level option, and the drawing of a board. A command calls Declare before the command
 * line is parsed and Load after it, since the parser fills the members that Declare binds. Load
 * and DrawBoard print their own faults, so a caller that gets false only has to choose its exit
 * status.
 */
#include "tools/levels/Command.h"

#include "core/game/GameBoard.h"
#include "tools/levels/PackFile.h"
#include "tools/levels/Text.h"

#include <exception>
#include <ostream>

namespace Tools::Levels
{

void Session::FileError(const std::string& file, std::string_view reason) const
{
    _err << file << ": error: " << reason << "\n";
}

void Session::LevelError(const std::string& file, const Core::Game::Level& level,
                         std::string_view reason) const
{
    _err << file << ": " << Title(level) << ": error: " << reason << "\n";
}

void PackArguments::Declare(CLI::App& command, LevelOption level)
{
    command.add_option("FILE", _file, "the level pack (YAML)")->required();
    if (level == LevelOption::None)
        return;
    CLI::Option* option = command.add_option(
        "--level", _level,
        level == LevelOption::Required ? "the number of the level, from 0" : "only level N, from 0");
    option->type_name("N");
    if (level == LevelOption::Required)
        option->required();
    // Kept so that Load can tell a missing option from one given as 0, as _level is 0 in both
    // cases. With LevelOption::None it stays null.
    _levelOption = option;
}

bool PackArguments::Load(const Session& session)
{
    LoadedPack loaded = LoadPackFile(_file);
    if (!loaded.pack)
    {
        session.FileError(_file, loaded.error);
        return false;
    }
    // The pack has to be owned here before levels are picked, because _chosen holds pointers into
    // its level list.
    _pack = std::move(loaded.pack);
    const std::vector<Core::Game::Level>& levels = _pack->Levels();
    if (levels.empty())
    {
        session.FileError(_file, "the pack has no levels");
        return false;
    }
    _chosen.clear();
    if (_levelOption == nullptr || _levelOption->count() == 0)
    {
        for (const Core::Game::Level& level : levels)
            _chosen.push_back(&level);
        return true;
    }
    // The test is done on signed 64-bit values, so -1 is refused before the cast below could wrap
    // it. A pack of 3 levels takes 0 to 2.
    if (_level < 0 || _level >= static_cast<std::int64_t>(levels.size()))
    {
        session.FileError(_file, "there is no level " + std::to_string(_level) + " (the pack has " +
                                     Plural(static_cast<std::int64_t>(levels.size()), "level") + ")");
        return false;
    }
    _chosen.push_back(&levels[static_cast<std::size_t>(_level)]);
    return true;
}

bool DrawBoard(const Session& session, const std::string& file, const Core::Game::GameBoard& board,
               std::span<Core::Items::Field* const> pullFields,
               std::span<Core::Items::Field* const> pushFields)
{
    try
    {
        // GetBoard runs before anything is written, so if it throws, Out holds no partial drawing.
        session.Out() << UprightDrawing(board.GetBoard(pullFields, pushFields));
        return true;
    }
    catch (const std::exception& error)
    {
        session.FileError(file, std::string("the board printer cannot draw the board: ") + error.what());
        return false;
    }
}

} // namespace Tools::Levels
