/*
 * Converts between the tools' text and the game's values: swipes are read and written, and levels,
 * boards and tutorials are turned into printable text. Reading splits the input into words and
 * accepts it only when each word parses completely. Tutorial text is cut out of real pack writer
 * output, and drawings are rebuilt from the board printer's lines, so both depend on the layout of
 * that output.
 */
#include "tools/levels/Text.h"

#include "core/game/GameBoard.h"
#include "core/game/Level.h"
#include "core/game/LevelParser.h"
#include "core/game/LevelSer.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace Tools::Levels
{

using Core::Data::Direction;

std::string Title(const Core::Game::Level& level)
{
    return "level " + std::to_string(level.Number()) + " \"" + level.Name() + "\"";
}

std::string Plural(std::int64_t count, std::string_view word)
{
    // A count of 0 takes the plural too: "0 states". Words ending in "sh" take "es", so "push"
    // gives "pushes".
    std::string text = std::to_string(count) + " " + std::string(word);
    if (count != 1)
        text += word.ends_with("sh") ? "es" : "s";
    return text;
}

std::string FormatSwipe(Core::Data::PointDir swipe)
{
    return swipe.Point().ToString() + " " + std::string(Core::Data::ToString(swipe.Direction()));
}

namespace
{

// Splits at spaces, commas and brackets.
std::vector<std::string_view> Words(std::string_view text)
{
    // The views point into text, so they are valid only as long as the caller's characters are.
    std::vector<std::string_view> words;
    std::size_t start = std::string_view::npos;
    // Runs one step past the end, where the end itself counts as a separator, so that a last word
    // is flushed too. "(2,0) Right" gives "2", "0" and "Right"; runs of separators give no empty
    // words.
    for (std::size_t i = 0; i <= text.size(); ++i)
    {
        bool separator = i == text.size() || text[i] == ' ' || text[i] == '\t' || text[i] == ',' ||
                         text[i] == '(' || text[i] == ')' || text[i] == '[' || text[i] == ']' ||
                         text[i] == '\r';
        if (separator && start != std::string_view::npos)
        {
            words.push_back(text.substr(start, i - start));
            start = std::string_view::npos;
        }
        else if (!separator && start == std::string_view::npos)
            start = i;
    }
    return words;
}

bool ParseInt(std::string_view word, std::int32_t& value)
{
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word must be consumed, so "2x" fails, as does a number outside 32 bits. A leading
    // minus is accepted, a leading plus is not.
    return error == std::errc() && end == word.data() + word.size();
}

bool ParseDirection(std::string_view word, Direction& direction)
{
    // None is a parsable direction but no swipe, so it is turned down here and falls through to
    // the one-letter forms.
    if (Core::Data::TryParseDirection(word, direction) && direction != Direction::None)
        return true;
    if (word.size() != 1)
        return false;
    // The cast matters: tolower is undefined for negative char values other than EOF.
    switch (std::tolower(static_cast<unsigned char>(word[0])))
    {
    case 'u':
        direction = Direction::Up;
        return true;
    case 'd':
        direction = Direction::Down;
        return true;
    case 'l':
        direction = Direction::Left;
        return true;
    case 'r':
        direction = Direction::Right;
        return true;
    default:
        return false;
    }
}

} // namespace

std::optional<Core::Data::PointDir> ParseSwipe(std::string_view text)
{
    std::vector<std::string_view> words = Words(text);
    std::int32_t x = 0;
    std::int32_t y = 0;
    Direction direction = Direction::None;
    // The word count is tested first, since the following tests index the words. Extra words fail
    // as well as missing ones.
    if (words.size() != 3 || !ParseInt(words[0], x) || !ParseInt(words[1], y) ||
        !ParseDirection(words[2], direction))
        return std::nullopt;
    return Core::Data::PointDir({x, y}, direction);
}

std::string FormatTutorial(std::span<const Core::Data::PointDir> swipes, std::string_view indent)
{
    // A pack of one level that holds nothing but the tutorial, as the pack writer writes it; the
    // tutorial key and what stands under it are taken out of the level's mapping.
    std::vector<Core::Data::PointDir> tutorial(swipes.begin(), swipes.end());
    Core::Game::Level record("", "", 0, {}, {}, {}, {}, Direction::None, 0, 0, 0.0, 0, &tutorial, nullptr);
    Core::Game::LevelSer level;
    level.SetTutorial(Core::Game::LevelSer::Create(record).Tutorial());
    Core::Game::LevelPackSer pack;
    pack.SetLevels(std::vector<Core::Game::LevelSer>{level});
    std::string written = Core::Game::LevelParser::WriteLevelPack(pack);

    std::string text;
    std::size_t key = std::string_view::npos;
    std::istringstream lines(written);
    for (std::string line; std::getline(lines, line);)
    {
        // The first line with the key fixes the column to cut at, and falls through to be written
        // itself. Each later line loses the same number of leading characters, which keeps the
        // relative indentation.
        if (key == std::string_view::npos)
        {
            key = line.find("tutorial:");
            if (key == std::string_view::npos)
                continue;
        }
        // Everything under the key is indented at least as deep as the key.
        text += std::string(indent) + line.substr(std::min(key, line.size())) + "\n";
    }
    if (key == std::string_view::npos)
        throw std::logic_error("the pack writer wrote no tutorial");
    return text;
}

std::string UprightDrawing(std::string_view printed)
{
    std::vector<std::string> lines;
    std::istringstream text{std::string(printed)};
    for (std::string line; std::getline(text, line);)
        lines.push_back(line);
    // Room for the widest row label and one space. Seven lines give 7 / 2 = 3, one digit, so a
    // margin of 2; the largest label is never wider than this number, so the padding below cannot
    // underflow.
    std::size_t margin = std::to_string(lines.size() / 2).size() + 1;
    std::string drawing;
    // Counts down with an unsigned index: the test reads the value before the decrement, so row 0
    // is drawn and the loop then stops.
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
        // A one-digit label is padded to the two characters of a column; a longer one still gets a
        // space after it.
        columns += label + std::string(label.size() < 2 ? 2 - label.size() : 1, ' ');
    }
    return drawing + columns + "\n";
}

std::string BoardFacts(const Core::Game::GameBoard& board)
{
    auto count = [](std::size_t n, std::string_view word)
    { return Plural(static_cast<std::int64_t>(n), word); };
    std::string facts = "start " + board.StartNode()->Position().ToString();
    for (const Core::Items::Node* node : board.Nodes())
        if (node->Final())
            facts += ", final " + node->Position().ToString();
    facts += ", " + count(board.Nodes().size(), "node") + ", " + count(board.Metadata().Arcs().size(), "arc");
    if (board.Metadata().StartPull() != Direction::None)
        facts += ", start pull " + std::string(Core::Data::ToString(board.Metadata().StartPull()));
    return facts;
}

} // namespace Tools::Levels
