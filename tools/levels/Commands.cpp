#include "tools/levels/Commands.h"

#include "core/builders/GameBoardBuilder.h"
#include "core/game/GameBoard.h"
#include "core/game/Puzzle.h"
#include "tools/levels/Generator.h"
#include "tools/levels/PackFile.h"
#include "tools/levels/Solver.h"
#include "tools/levels/Swipe.h"
#include "tools/levels/Text.h"
#include "tools/levels/Validator.h"

#include <charconv>
#include <istream>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>
#include <vector>

namespace Tools::Levels
{

namespace
{

constexpr int Success = 0;
constexpr int Failure = 1;
constexpr int Usage = 2;

constexpr std::string_view UsageText =
    "usage:\n"
    "  tarvex-levels validate FILE\n"
    "  tarvex-levels solve FILE [--level N]\n"
    "  tarvex-levels show FILE [--level N]\n"
    "  tarvex-levels play FILE --level N\n"
    "  tarvex-levels generate --pushes P [--width W] [--height H] [--nodes N] [--arcs K]\n"
    "                         [--count C] [--seed S] [--max-states M]\n";

// The words after the command: positional arguments and "--name value" options.
struct Arguments
{
    std::vector<std::string> positional;
    std::map<std::string, std::string, std::less<>> options;
    std::string error;

    static Arguments Parse(std::span<const std::string> words)
    {
        Arguments args;
        for (std::size_t i = 0; i < words.size(); ++i)
        {
            if (words[i].starts_with("--"))
            {
                if (i + 1 >= words.size())
                {
                    args.error = "option " + words[i] + " needs a value";
                    return args;
                }
                args.options[words[i].substr(2)] = words[i + 1];
                ++i;
            }
            else
                args.positional.push_back(words[i]);
        }
        return args;
    }

    // The option as a number; std::nullopt when it is absent, error set when it is no number.
    std::optional<std::int64_t> Number(std::string_view name)
    {
        auto it = options.find(name);
        if (it == options.end())
            return std::nullopt;
        std::int64_t value = 0;
        const std::string& text = it->second;
        auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (fault != std::errc() || end != text.data() + text.size())
        {
            error = "--" + std::string(name) + " needs a whole number, not \"" + text + "\"";
            return std::nullopt;
        }
        return value;
    }

    // Every option given is one of these.
    bool Only(std::initializer_list<std::string_view> names)
    {
        for (const auto& [name, value] : options)
            if (std::find(names.begin(), names.end(), name) == names.end())
            {
                error = "unknown option --" + name;
                return false;
            }
        return true;
    }
};

std::string Title(const Core::Game::Level& level)
{
    return "level " + std::to_string(level.Number()) + " \"" + level.Name() + "\"";
}

std::string Plural(std::int64_t count, std::string_view word)
{
    std::string text = std::to_string(count) + " " + std::string(word);
    if (count != 1)
        text += word.ends_with("sh") ? "es" : "s";
    return text;
}

class Tool
{
public:
    Tool(std::istream& in, std::ostream& out, std::ostream& err) : _in(in), _out(out), _err(err) {}

    int Run(std::span<const std::string> words)
    {
        if (words.empty())
            return Misuse("no command given");
        std::string command = words.front();
        Arguments args = Arguments::Parse(words.subspan(1));
        if (!args.error.empty())
            return Misuse(args.error);
        if (command == "generate")
            return GenerateLevels(args);
        if (command != "validate" && command != "solve" && command != "show" && command != "play")
            return Misuse("unknown command \"" + command + "\"");
        if (args.positional.size() != 1)
            return Misuse(command + " needs one FILE");
        if (!args.Only(command == "validate" ? std::initializer_list<std::string_view>{}
                                             : std::initializer_list<std::string_view>{"level"}))
            return Misuse(args.error);
        std::optional<std::int64_t> level = args.Number("level");
        if (!args.error.empty())
            return Misuse(args.error);
        if (command == "play" && !level)
            return Misuse("play needs --level N");

        _file = args.positional.front();
        LoadedPack loaded = LoadPackFile(_file);
        if (!loaded.pack)
        {
            _err << _file << ": error: " << loaded.error << "\n";
            return Failure;
        }
        const std::vector<Core::Game::Level>& levels = loaded.pack->Levels();
        if (levels.empty())
        {
            _err << _file << ": error: the pack has no levels\n";
            return Failure;
        }
        std::vector<const Core::Game::Level*> chosen;
        if (level)
        {
            if (*level < 0 || *level >= static_cast<std::int64_t>(levels.size()))
            {
                _err << _file << ": error: there is no level " << *level << " (the pack has "
                     << Plural(static_cast<std::int64_t>(levels.size()), "level") << ")\n";
                return Failure;
            }
            chosen.push_back(&levels[static_cast<std::size_t>(*level)]);
        }
        else
            for (const Core::Game::Level& each : levels)
                chosen.push_back(&each);

        if (command == "validate")
            return Validate(*loaded.pack);
        if (command == "solve")
            return SolveLevels(chosen);
        if (command == "show")
            return ShowLevels(chosen);
        return Play(*chosen.front());
    }

private:
    int Misuse(const std::string& why)
    {
        _err << "tarvex-levels: " << why << "\n" << UsageText;
        return Usage;
    }

    int Validate(const Core::Game::LevelPack& pack)
    {
        const std::vector<Core::Game::Level>& levels = pack.Levels();
        std::int64_t failed = 0;
        PackWarnings(pack);
        for (const Core::Game::Level& level : levels)
        {
            LevelReport report = ValidateLevel(level);
            for (const std::string& warning : report.warnings)
                _out << Title(level) << ": warning: " << warning << "\n";
            for (const std::string& problem : report.problems)
                _err << _file << ": " << Title(level) << ": error: " << problem << "\n";
            if (!report.Ok())
                ++failed;
            else
                _out << Title(level) << ": " << Plural(report.solution.pushes, "push") << ", "
                     << Plural(static_cast<std::int64_t>(report.solution.freeStates), "state") << "\n";
        }
        auto count = static_cast<std::int64_t>(levels.size());
        if (failed > 0)
        {
            _err << _file << ": " << failed << " of " << Plural(count, "level") << " fail\n";
            return Failure;
        }
        _out << _file << ": " << Plural(count, "level") << ", all valid\n";
        return Success;
    }

    void PackWarnings(const Core::Game::LevelPack& pack)
    {
        auto count = static_cast<int>(pack.Levels().size());
        if (pack.CurrentLevelNum() < 0 || pack.CurrentLevelNum() >= count)
            _out << _file << ": warning: currentLevel " << pack.CurrentLevelNum() << " names no level\n";
        if (pack.CurrentLanguage().empty())
            _out << _file << ": warning: the pack names no currentLanguage\n";
        if (pack.Localization() == nullptr)
            return;
        for (const auto& [language, texts] : *pack.Localization())
        {
            if (language == "default")
                continue;
            for (const Core::Game::Level& level : pack.Levels())
                if (level.Localization() == nullptr || !level.Localization()->contains(language))
                    _out << Title(level) << ": warning: no title in \"" << language << "\"\n";
        }
    }

    int SolveLevels(const std::vector<const Core::Game::Level*>& levels)
    {
        int status = Success;
        for (const Core::Game::Level* level : levels)
        {
            Solution solution = Solve(*level);
            auto states = static_cast<std::int64_t>(solution.freeStates);
            switch (solution.outcome)
            {
            case Solution::Outcome::Solved:
                _out << Title(*level) << ": " << Plural(solution.pushes, "push") << " ("
                     << Plural(states, "state") << ")\n"
                     << FormatTutorial(solution.swipes, "  ");
                break;
            case Solution::Outcome::Unsolvable:
                _err << _file << ": " << Title(*level) << ": error: no sequence of moves wins ("
                     << Plural(states, "state") << " tried)\n";
                status = Failure;
                break;
            case Solution::Outcome::GaveUp:
                _err << _file << ": " << Title(*level) << ": error: gave up after " << Plural(states, "state")
                     << "\n";
                status = Failure;
                break;
            case Solution::Outcome::Invalid:
                _err << _file << ": " << Title(*level)
                     << ": error: the board does not build: " << DescribeBuildFailure(*level) << "\n";
                status = Failure;
                break;
            }
        }
        return status;
    }

    // The board printer's text turned the right way up (its first line is the bottom row), with
    // the coordinates along the left and bottom edges.
    static std::string Drawing(const std::string& printed)
    {
        std::vector<std::string> lines;
        std::istringstream text(printed);
        for (std::string line; std::getline(text, line);)
            lines.push_back(line);
        std::size_t margin = std::to_string(lines.size() / 2).size() + 1;
        std::string drawing;
        for (std::size_t row = lines.size(); row-- > 0;)
        {
            std::string label = row % 2 == 0 ? std::to_string(row / 2) : "";
            drawing += std::string(margin - label.size() - 1, ' ') + label + " " + lines[row] + "\n";
        }
        std::string columns(margin, ' ');
        std::size_t width = lines.empty() ? 0 : lines.front().size();
        for (std::size_t column = 0; column < width; column += 2)
        {
            std::string label = std::to_string(column / 2);
            columns += label + std::string(label.size() < 2 ? 2 - label.size() : 1, ' ');
        }
        return drawing + columns + "\n";
    }

    bool Draw(const Core::Game::GameBoard& board, std::span<Core::Items::Field* const> pullFields,
              std::span<Core::Items::Field* const> pushFields)
    {
        try
        {
            _out << Drawing(board.GetBoard(pullFields, pushFields));
            return true;
        }
        catch (const std::exception& error)
        {
            _err << _file << ": error: the board printer cannot draw the board: " << error.what() << "\n";
            return false;
        }
    }

    int ShowLevels(const std::vector<const Core::Game::Level*>& levels)
    {
        int status = Success;
        for (const Core::Game::Level* level : levels)
        {
            if (level != levels.front())
                _out << "\n";
            auto board = Core::Builders::GameBoardBuilder::BuildBoard(*level);
            if (!board)
            {
                _err << _file << ": " << Title(*level)
                     << ": error: the board does not build: " << DescribeBuildFailure(*level) << "\n";
                status = Failure;
                continue;
            }
            _out << Title(*level) << (level->Description().empty() ? "" : ": " + level->Description())
                 << "\n";
            _out << Facts(*board) << "\n";
            if (!Draw(*board, {}, {}))
                status = Failure;
        }
        return status;
    }

    static std::string Facts(const Core::Game::GameBoard& board)
    {
        std::string facts = "start " + board.StartNode()->Position().ToString();
        for (const Core::Items::Node* node : board.Nodes())
            if (node->Final())
                facts += ", final " + node->Position().ToString();
        facts += ", " + Plural(static_cast<std::int64_t>(board.Nodes().size()), "node") + ", " +
                 Plural(static_cast<std::int64_t>(board.Metadata().Arcs().size()), "arc");
        if (board.Metadata().StartPull() != Core::Data::Direction::None)
            facts += ", start pull " + std::string(Core::Data::ToString(board.Metadata().StartPull()));
        return facts;
    }

    void DrawPlay(const Core::Game::Puzzle& puzzle)
    {
        std::vector<Core::Items::Field*> pulls;
        if (!puzzle.IsPulled())
            for (const Core::Items::Arc* arc : puzzle.PlayerState().PlayerArcs())
                pulls.push_back(arc->Field());
        const Core::Items::FieldSet& pushes = puzzle.PlayerState().PushFields();
        Draw(puzzle.Board(), pulls, pushes.values_container());
        _out << "moves " << puzzle.NumMoves() << ", ";
        if (puzzle.IsPulled())
            _out << "holding an arc of length " << puzzle.PulledArc()->Length() << " (# where it fits)";
        else
            _out << "free hand (* the arcs you can pull)";
        _out << ", standing on " << puzzle.PlayerState().PullPosition().ToString() << "\n";
    }

    int Play(const Core::Game::Level& level)
    {
        auto board = Core::Builders::GameBoardBuilder::BuildBoard(level);
        if (!board)
        {
            _err << _file << ": " << Title(level)
                 << ": error: the board does not build: " << DescribeBuildFailure(level) << "\n";
            return Failure;
        }
        auto puzzle = std::make_unique<Core::Game::Puzzle>(std::move(board));
        auto setUp = [&]
        {
            puzzle =
                std::make_unique<Core::Game::Puzzle>(Core::Builders::GameBoardBuilder::BuildBoard(level));
            if (level.StartPull() != Core::Data::Direction::None)
                PlaySwipe(*puzzle, {puzzle->StartNode()->Position(), level.StartPull()});
        };
        setUp();
        _out << Title(level) << (level.Description().empty() ? "" : ": " + level.Description()) << "\n"
             << Facts(puzzle->Board()) << "\n"
             << "Type a swipe as \"x y direction\" (for example \"2 0 right\" or \"2 0 r\"); "
                "\"restart\" or \"quit\".\n";
        DrawPlay(*puzzle);
        if (puzzle->Win())
        {
            _out << "the level is won before any move\n";
            return Success;
        }
        for (std::string line; _out << "> " << std::flush, std::getline(_in, line);)
        {
            if (line == "quit" || line == "q")
                break;
            if (line == "restart")
            {
                setUp();
                DrawPlay(*puzzle);
                continue;
            }
            std::optional<Core::Data::PointDir> swipe = ParseSwipe(line);
            if (!swipe)
            {
                _out << "not a swipe: \"" << line << "\"\n";
                continue;
            }
            bool pulling = !puzzle->IsPulled();
            if (PlaySwipe(*puzzle, *swipe) == SwipeResult::Refused)
            {
                _out << (pulling ? "no arc of your island lies behind " : "no free field fits the arc from ")
                     << swipe->Point().ToString() << " " << Core::Data::ToString(swipe->Direction()) << "\n";
                continue;
            }
            _out << (pulling ? "pulled" : "pushed") << "\n";
            DrawPlay(*puzzle);
            if (puzzle->Win())
            {
                _out << "won with " << Plural(puzzle->NumMoves(), "move") << "\n";
                return Success;
            }
        }
        _out << "\n";
        return Success;
    }

    int GenerateLevels(Arguments& args)
    {
        if (!args.positional.empty())
            return Misuse("generate takes no FILE");
        if (!args.Only({"width", "height", "nodes", "arcs", "pushes", "count", "seed", "max-states"}))
            return Misuse(args.error);
        GenerateOptions options;
        auto pushes = args.Number("pushes");
        auto width = args.Number("width");
        auto height = args.Number("height");
        auto nodes = args.Number("nodes");
        auto arcs = args.Number("arcs");
        auto count = args.Number("count");
        auto seed = args.Number("seed");
        auto maxStates = args.Number("max-states");
        if (!args.error.empty())
            return Misuse(args.error);
        if (!pushes)
            return Misuse("generate needs --pushes P");
        auto inRange = [](std::optional<std::int64_t> value, std::int64_t low, std::int64_t high)
        { return !value || (*value >= low && *value <= high); };
        if (!inRange(pushes, 1, 100) || !inRange(width, 1, 9) || !inRange(height, 1, 9) ||
            !inRange(nodes, 0, 100) || !inRange(arcs, 0, 50) || !inRange(count, 1, 1000) ||
            !inRange(maxStates, 1, 10'000'000))
            return Misuse("a value is out of range (pushes 1-100, width and height 1-9, count 1-1000)");
        options.pushes = static_cast<std::int32_t>(*pushes);
        options.width = static_cast<std::int32_t>(width.value_or(options.width));
        options.height = static_cast<std::int32_t>(height.value_or(options.height));
        options.nodes = static_cast<std::int32_t>(nodes.value_or(0));
        options.arcs = static_cast<std::int32_t>(arcs.value_or(0));
        options.count = static_cast<std::int32_t>(count.value_or(1));
        options.seed = static_cast<std::uint64_t>(seed.value_or(1));
        options.maxStates =
            static_cast<std::size_t>(maxStates.value_or(static_cast<std::int64_t>(options.maxStates)));
        std::int32_t made = 0;
        Generate(options,
                 [&](const GeneratedLevel& level)
                 {
                     _out << LevelText(level, ++made);
                     return true;
                 });
        if (made < options.count)
        {
            _err << "tarvex-levels: made " << made << " of " << options.count
                 << " levels; try another size or fewer pushes\n";
            return Failure;
        }
        return Success;
    }

    static std::string PointText(Core::Data::Point p)
    {
        return "[" + std::to_string(p.x) + ", " + std::to_string(p.y) + "]";
    }

    static std::string LevelText(const GeneratedLevel& level, std::int32_t number)
    {
        std::string text = "- name: Generated " + std::to_string(number) + "\n";
        text += "  description: " + Plural(level.pushes, "push") + ", " +
                Plural(static_cast<std::int64_t>(level.states), "state") + "\n";
        text += "  nodes:\n";
        for (Core::Data::Point p : level.nodes)
            text += "  - " + PointText(p) + "\n";
        text += "  arcs:\n";
        for (Core::Data::PointDir arc : level.arcs)
            text += "  - parent: " + PointText(arc.Point()) +
                    "\n    direction: " + std::string(Core::Data::ToString(arc.Direction())) + "\n";
        text += "  startNode: " + PointText(level.start) + "\n";
        text += "  finalNode: " + PointText(level.final) + "\n";
        return text;
    }

    std::istream& _in;
    std::ostream& _out;
    std::ostream& _err;
    std::string _file;
};

} // namespace

int RunCommand(std::span<const std::string> args, std::istream& in, std::ostream& out, std::ostream& err)
{
    try
    {
        return Tool(in, out, err).Run(args);
    }
    catch (const std::exception& error)
    {
        err << "tarvex-levels: error: " << error.what() << "\n";
        return Failure;
    }
}

} // namespace Tools::Levels
