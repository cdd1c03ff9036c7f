#pragma once

#include <cmath>
#include <fmt/format.h>
#include <string>
#include <string_view>

// Names for parameterised test cases: GoogleTest allows letters, digits and '_' only, and a name
// must say which case it is, the same in every build.
namespace TestNames
{

// Letters and digits kept, a minus before a digit as "minus", every other run of characters one
// '_' ("[-1, 3] up" -> "minus1_3_up"); an empty text is "empty".
inline std::string FromText(std::string_view text)
{
    std::string name;
    bool gap = false;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        if (c == '-' && i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '9')
        {
            name += gap && !name.empty() ? "_minus" : "minus";
            gap = false;
            continue;
        }
        const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!keep)
        {
            gap = true;
            continue;
        }
        if (gap && !name.empty())
        {
            name += '_';
        }
        gap = false;
        name += c;
    }
    return name.empty() ? "empty" : name;
}

// A number as a name: 29.9 -> "29_9", -150.1 -> "minus150_1", 0.02 -> "0_02", NaN -> "nan".
inline std::string FromNumber(double value)
{
    if (std::isnan(value))
    {
        return "nan";
    }
    std::string digits = fmt::format("{:g}", std::abs(value));
    for (char& c : digits)
    {
        if (c == '.')
        {
            c = '_';
        }
        else if (c == '-' || c == '+')
        {
            c = 'e';
        }
    }
    return (value < 0.0 ? "minus" : "") + digits;
}

} // namespace TestNames
