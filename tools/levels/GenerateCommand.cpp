/*
 * Makes a level pack from random proposals and writes it to the output stream. The parser fills
 * the options bound in Declare, Run passes them to Generate, and the callback collects each level
 * found as a serialisable record. The pack is written once, after the search has ended, so nothing
 * appears on Out while levels are still being sought. A short result is still written, but ends in
 * a failure status.
 */
#include "core/game/LevelParser.h"
#include "core/game/LevelSer.h"
#include "tools/levels/Command.h"
#include "tools/levels/Generator.h"
#include "tools/levels/Text.h"

#include <ostream>

namespace Tools::Levels
{

namespace
{

// generate --pushes P [...]: random levels that need P pushes, written as a level pack.
class GenerateCommand : public Command
{
public:
    void Declare(CLI::App& command) override
    {
        command.add_option("--pushes", _options.pushes, "the fewest pushes each level must need")
            ->required()
            ->type_name("P")
            ->check(CLI::Range(1, 100));
        // Both ends count: a width of 4 gives five columns, x = 0 to 4. The limit of 9 for both
        // sides means at most 10 x 10 = 100 positions, which is also the upper limit of --nodes.
        command.add_option("--width", _options.width, "node positions run from x = 0 to W")
            ->type_name("W")
            ->check(CLI::Range(1, 9))
            ->capture_default_str();
        command.add_option("--height", _options.height, "node positions run from y = 0 to H")
            ->type_name("H")
            ->check(CLI::Range(1, 9))
            ->capture_default_str();
        command.add_option("--nodes", _options.nodes, "nodes per level; 0 picks a count from the size")
            ->type_name("N")
            ->check(CLI::Range(0, 100))
            ->capture_default_str();
        command.add_option("--arcs", _options.arcs, "arcs per level; 0 picks a count from the nodes")
            ->type_name("K")
            ->check(CLI::Range(0, 50))
            ->capture_default_str();
        command.add_option("--count", _options.count, "levels to make")
            ->type_name("C")
            ->check(CLI::Range(1, 1000))
            ->capture_default_str();
        // The check looks at the text, so a minus sign is refused by name: "-5" gives "not -5: a
        // seed is a whole number from 0".
        command.add_option("--seed", _options.seed, "the same seed proposes the same levels")
            ->type_name("S")
            ->check(CLI::Validator(
                [](const std::string& text) {
                    return text.starts_with("-") ? "not " + text + ": a seed is a whole number from 0"
                                                 : std::string();
                },
                "", "seed"))
            ->capture_default_str();
        command
            .add_option("--max-states", _options.maxStates,
                        "layouts whose search grows past M states are dropped")
            ->type_name("M")
            ->check(CLI::Range(1, 10'000'000))
            ->capture_default_str();
    }

    int Run(const Session& session) override
    {
        std::vector<Core::Game::LevelSer> levels;
        Generate(_options,
                 [&](const GeneratedLevel& level)
                 {
                     // The size is read before the new record is added, so numbers run from 0 in
                     // the order found. Returning true asks Generate to carry on.
                     levels.push_back(Record(level, static_cast<int>(levels.size())));
                     return true;
                 });
        // Taken before the list is moved into the pack, because both the shortfall test and the
        // message need it afterwards.
        auto made = static_cast<std::int32_t>(levels.size());
        // With no level made, Out stays empty instead of receiving a pack without levels, which
        // PackArguments::Load would refuse.
        if (made > 0)
        {
            Core::Game::LevelPackSer pack;
            pack.SetCurrentLanguage("default");
            pack.SetLevels(std::move(levels));
            session.Out() << Core::Game::LevelParser::WriteLevelPack(pack);
        }
        if (made < _options.count)
        {
            // The message goes to Err, so a pack redirected from Out remains readable even when it
            // is short.
            session.Err() << "tarvex-levels: made " << made << " of " << _options.count
                          << " levels; try another size or fewer pushes\n";
            return Failure;
        }
        return Success;
    }

private:
    // The name counts from 1 and the number from 0, so the first level is "Generated 1" with
    // number 0. The description records the pushes and states found by the solver.
    static Core::Game::LevelSer Record(const GeneratedLevel& level, int number)
    {
        Core::Game::Level record("Generated " + std::to_string(number + 1),
                                 Plural(level.pushes, "push") + ", " +
                                     Plural(static_cast<std::int64_t>(level.states), "state"),
                                 number, level.nodes, level.arcs, level.start, level.final,
                                 Core::Data::Direction::None, 0, 0, 0.0, 0, nullptr, nullptr);
        return Core::Game::LevelSer::Create(record);
    }

    // Declare binds the parser to these members and shows their initial values as defaults in the
    // help, so the object must stay in place between Declare and Run.
    GenerateOptions _options;
};

} // namespace

std::unique_ptr<Command> MakeGenerateCommand()
{
    return std::make_unique<GenerateCommand>();
}

} // namespace Tools::Levels
