/*
 * Runs the validator over the chosen levels of a pack and reports the outcome as text and as an
 * exit status. The pack is loaded first, then its own warnings are written, then each level's
 * warnings, problems or solution size, and last a summary. Warnings go to the normal output and
 * leave the status alone; a single level with problems makes the command fail.
 */
#include "tools/levels/Command.h"
#include "tools/levels/Text.h"
#include "tools/levels/Validator.h"

#include <ostream>

namespace Tools::Levels
{

namespace
{

// validate FILE: checks every level and the pack's own texts.
class ValidateCommand : public Command
{
public:
    void Declare(CLI::App& command) override { _pack.Declare(command, PackArguments::LevelOption::None); }

    int Run(const Session& session) override
    {
        // Nothing may be read from the pack before this succeeds; on failure the command ends
        // without a summary.
        if (!_pack.Load(session))
            return Failure;
        std::ostream& out = session.Out();
        const std::string& file = _pack.File();
        PackWarnings(out);
        std::int64_t failed = 0;
        for (const Core::Game::Level* level : _pack.Chosen())
        {
            LevelReport report = ValidateLevel(*level);
            for (const std::string& warning : report.warnings)
                out << Title(*level) << ": warning: " << warning << "\n";
            for (const std::string& problem : report.problems)
                session.LevelError(file, *level, problem);
            // Counts levels, not problems: a level with three problems adds one. The solution's
            // figures are printed only for a level without problems.
            if (!report.Ok())
                ++failed;
            else
                out << Title(*level) << ": " << Plural(report.solution.pushes, "push") << ", "
                    << Plural(static_cast<std::int64_t>(report.solution.freeStates), "state") << "\n";
        }
        auto count = static_cast<std::int64_t>(_pack.Chosen().size());
        if (failed > 0)
        {
            session.Err() << file << ": " << failed << " of " << Plural(count, "level") << " fail\n";
            return Failure;
        }
        out << file << ": " << Plural(count, "level") << ", all valid\n";
        return Success;
    }

private:
    void PackWarnings(std::ostream& out) const
    {
        const Core::Game::LevelPack& pack = _pack.Pack();
        const std::string& file = _pack.File();
        auto count = static_cast<int>(pack.Levels().size());
        // Levels are numbered from 0, so a pack of 3 accepts 0 to 2, and an empty pack gets this
        // warning whatever the number.
        if (pack.CurrentLevelNum() < 0 || pack.CurrentLevelNum() >= count)
            out << file << ": warning: currentLevel " << pack.CurrentLevelNum() << " names no level\n";
        if (pack.CurrentLanguage().empty())
            out << file << ": warning: the pack names no currentLanguage\n";
        if (pack.Localization() == nullptr)
            return;
        // Each language of the pack is looked up in every level of the pack, not just the chosen
        // ones, and each missing title gives its own line. The "default" entry is skipped, so no
        // level is asked for it.
        for (const auto& [language, texts] : *pack.Localization())
        {
            if (language == "default")
                continue;
            for (const Core::Game::Level& level : pack.Levels())
                if (level.Localization() == nullptr || !level.Localization()->contains(language))
                    out << Title(level) << ": warning: no title in \"" << language << "\"\n";
        }
    }

    PackArguments _pack;
};

} // namespace

std::unique_ptr<Command> MakeValidateCommand()
{
    return std::make_unique<ValidateCommand>();
}

} // namespace Tools::Levels
