/*
 * Turns a list of words into one run of one command and an exit status. Each table entry makes a
 * command object, which declares its options on its own subcommand; the parser then writes the
 * values straight into that object, and the object whose subcommand was parsed is run. Wrong words
 * end in status 2 with the usage, while an exception from a running command ends in status 1.
 */
#include "tools/levels/Commands.h"

#include "tools/levels/Command.h"

#include <CLI/App.hpp>
#include <CLI/Config.hpp>
#include <CLI/Formatter.hpp>
#include <exception>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace Tools::Levels
{

namespace
{

// Holds a maker instead of a command, so each RunCommand call starts with new objects and no
// values left from an earlier parse.
struct CommandEntry
{
    const char* name;
    const char* summary;
    std::unique_ptr<Command> (*make)();
};

// The commands, in the order the usage lists them.
constexpr CommandEntry CommandTable[] = {
    {"validate", "every level builds, is won by some moves and plays its tutorial and start pull",
     MakeValidateCommand},
    {"solve", "the fewest pushes of each level and the swipes, pasteable as its tutorial", MakeSolveCommand},
    {"show", "the board of each level, top row first, coordinates on the edges", MakeShowCommand},
    {"play", "play a level in the terminal: \"x y direction\" per line, \"restart\", \"quit\"",
     MakePlayCommand},
    {"generate", "propose random levels that need a given number of pushes, as a level pack",
     MakeGenerateCommand},
};

// The numbers repeat Success, Failure and WrongCommandLine from Command.h and must change with
// them.
constexpr const char* Footer = "Exit status: 0 success, 1 a level or the file fails, 2 a wrong command line.";

// The parser's message, except where it would not name the word at fault: a word where the
// command belongs, and words left over, which it lists last first.
std::string Describe(const CLI::App& app, const CLI::ParseError& error)
{
    // Leftover words belong to the app that could not place them: the chosen subcommand, or the
    // main app when no command was recognised.
    const CLI::App* at = &app;
    for (const CLI::App* sub : app.get_subcommands())
        at = sub;
    std::vector<std::string> left = at->remaining();
    if (at == &app && !left.empty() && !left.front().starts_with("-"))
        return "unknown command \"" + left.front() + "\"";
    // Leftovers "extra" and "more" on a subcommand give "unexpected arguments: extra more". A
    // leading option on the main app also lands here, as it is no command name.
    if (!left.empty())
    {
        std::string words;
        for (const std::string& word : left)
            words += (words.empty() ? "" : " ") + word;
        return "unexpected " + std::string(left.size() == 1 ? "argument: " : "arguments: ") + words;
    }
    // Nothing was left over, for example when a required option is missing, so the parser's own
    // text is used.
    return error.what();
}

} // namespace

int RunCommand(std::span<const std::string> args, std::istream& in, std::ostream& out, std::ostream& err)
{
    CLI::App app("Checks, solves, shows, plays and makes level packs.", "tarvex-levels");
    app.require_subcommand(1);
    app.footer(Footer);
    // The options are bound to members of these objects, so they must live until Run. The
    // unique_ptr keeps their addresses fixed while the vector grows.
    std::vector<std::pair<CLI::App*, std::unique_ptr<Command>>> commands;
    for (const CommandEntry& entry : CommandTable)
    {
        std::unique_ptr<Command> command = entry.make();
        CLI::App* sub = app.add_subcommand(entry.name, entry.summary);
        sub->footer(Footer);
        command->Declare(*sub);
        commands.emplace_back(sub, std::move(command));
    }

    // The parser takes the words last first.
    std::vector<std::string> words(args.rbegin(), args.rend());
    try
    {
        app.parse(words);
    }
    catch (const CLI::Success&)
    {
        // --help or -h: the usage of the command it was given to.
        out << app.help();
        return Success;
    }
    catch (const CLI::ParseError& error)
    {
        // CLI::Success is itself a ParseError, so its handler has to come first; otherwise a
        // request for help would be reported here as a fault.
        err << "tarvex-levels: " << Describe(app, error) << "\n" << app.help();
        return WrongCommandLine;
    }

    Session session(in, out, err);
    try
    {
        for (auto& [sub, command] : commands)
            if (sub->parsed())
                return command->Run(session);
        // require_subcommand(1) makes the parser refuse a line without a command, so this is only
        // a fallback.
        return WrongCommandLine;
    }
    catch (const std::exception& error)
    {
        err << "tarvex-levels: error: " << error.what() << "\n";
        return Failure;
    }
}

} // namespace Tools::Levels
