#pragma once

#include "core/game/Level.h"
#include "core/game/LevelPack.h"

#include <CLI/App.hpp>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Core::Game
{
class GameBoard;
}
namespace Core::Items
{
class Field;
}

namespace Tools::Levels
{

// Exit status of the tool.
inline constexpr int Success = 0;
inline constexpr int Failure = 1; // a level or the file fails
inline constexpr int WrongCommandLine = 2;

// The streams a command works with. Results go to Out, faults to Err as one line each:
// "FILE: level N "name": error: reason".
class Session
{
public:
    Session(std::istream& in, std::ostream& out, std::ostream& err) : _in(in), _out(out), _err(err) {}

    std::istream& In() const { return _in; }
    std::ostream& Out() const { return _out; }
    std::ostream& Err() const { return _err; }

    // "FILE: error: reason".
    void FileError(const std::string& file, std::string_view reason) const;
    // "FILE: level N "name": error: reason".
    void LevelError(const std::string& file, const Core::Game::Level& level, std::string_view reason) const;

private:
    std::istream& _in;
    std::ostream& _out;
    std::ostream& _err;
};

// One command of the tool: declares its arguments on its own subcommand, then runs with what the
// command line gave them. Run returns the exit status.
class Command
{
public:
    virtual ~Command() = default;
    virtual void Declare(CLI::App& command) = 0;
    virtual int Run(const Session& session) = 0;
};

std::unique_ptr<Command> MakeValidateCommand();
std::unique_ptr<Command> MakeSolveCommand();
std::unique_ptr<Command> MakeShowCommand();
std::unique_ptr<Command> MakePlayCommand();
std::unique_ptr<Command> MakeGenerateCommand();

// The FILE argument of the commands that read a pack, with their --level option.
class PackArguments
{
public:
    enum class LevelOption
    {
        None,     // the command works on the whole pack
        Optional, // one level, or every level when it is not given
        Required,
    };

    void Declare(CLI::App& command, LevelOption level);

    // Reads the file and picks the levels. Prints the fault and returns false when the file is no
    // pack, holds no levels or has no level of the number given.
    bool Load(const Session& session);

    const std::string& File() const { return _file; }
    const Core::Game::LevelPack& Pack() const { return *_pack; }
    // The level asked for, or every level of the pack.
    const std::vector<const Core::Game::Level*>& Chosen() const { return _chosen; }

private:
    std::string _file;
    std::int64_t _level = 0;
    const CLI::Option* _levelOption = nullptr;
    std::unique_ptr<Core::Game::LevelPack> _pack;
    std::vector<const Core::Game::Level*> _chosen;
};

// Draws the board the right way up on Out, with the fields given marked; prints the fault and
// returns false when the board printer cannot draw it (a board far from the origin).
bool DrawBoard(const Session& session, const std::string& file, const Core::Game::GameBoard& board,
               std::span<Core::Items::Field* const> pullFields,
               std::span<Core::Items::Field* const> pushFields);

} // namespace Tools::Levels
