/*
 * Converts directions to and from their names through one array indexed by the enum's value, so
 * the order of the names must match the enumerators.
 */
#include "core/data/Direction.h"

#include <array>
#include <cctype>

namespace Core::Data
{

namespace
{
constexpr std::array<std::string_view, 5> Names{"None", "Up", "Down", "Left", "Right"};
}

std::string_view ToString(Direction direction)
{
    // A negative value wraps to a huge index and so also yields "None".
    auto index = static_cast<std::size_t>(direction);
    return index < Names.size() ? Names[index] : std::string_view{"None"};
}

bool TryParseDirection(std::string_view text, Direction& direction)
{
    for (std::size_t i = 0; i < Names.size(); ++i)
    {
        std::string_view name = Names[i];
        if (name.size() != text.size())
            continue;
        bool same = true;
        // The casts matter because std::tolower is undefined for negative char values; "LEFT"
        // matches at index 3.
        for (std::size_t c = 0; c < name.size() && same; ++c)
            same = std::tolower(static_cast<unsigned char>(name[c])) ==
                   std::tolower(static_cast<unsigned char>(text[c]));
        if (same)
        {
            direction = static_cast<Direction>(i);
            return true;
        }
    }
    return false;
}

} // namespace Core::Data
