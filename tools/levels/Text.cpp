#include "tools/levels/Text.h"

#include <cctype>
#include <charconv>
#include <vector>

namespace Tools::Levels
{

using Core::Data::Direction;

std::string FormatSwipe(Core::Data::PointDir swipe)
{
    return swipe.Point().ToString() + " " + std::string(Core::Data::ToString(swipe.Direction()));
}

namespace
{

// Splits at spaces, commas and brackets.
std::vector<std::string_view> Words(std::string_view text)
{
    std::vector<std::string_view> words;
    std::size_t start = std::string_view::npos;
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
    return error == std::errc() && end == word.data() + word.size();
}

bool ParseDirection(std::string_view word, Direction& direction)
{
    if (Core::Data::TryParseDirection(word, direction) && direction != Direction::None)
        return true;
    if (word.size() != 1)
        return false;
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
    if (words.size() != 3 || !ParseInt(words[0], x) || !ParseInt(words[1], y) ||
        !ParseDirection(words[2], direction))
        return std::nullopt;
    return Core::Data::PointDir({x, y}, direction);
}

std::string FormatTutorial(std::span<const Core::Data::PointDir> swipes, std::string_view indent)
{
    std::string text(indent);
    text += "tutorial:\n";
    for (Core::Data::PointDir swipe : swipes)
    {
        Core::Data::Point p = swipe.Point();
        text +=
            std::string(indent) + "- parent: [" + std::to_string(p.x) + ", " + std::to_string(p.y) + "]\n";
        text += std::string(indent) + "  direction: " + std::string(Core::Data::ToString(swipe.Direction())) +
                "\n";
    }
    return text;
}

} // namespace Tools::Levels
