#include "core/game/YamlScalars.h"

#include "core/game/DoubleText.h"

#include <array>
#include <charconv>
#include <cmath>

namespace Core::Game::YamlScalars
{

namespace
{

bool ParseSpecialDouble(std::string_view text, double& value)
{
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-'))
    {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text == ".inf" || text == ".Inf" || text == ".INF")
    {
        value = negative ? -HUGE_VAL : HUGE_VAL;
        return true;
    }
    if (!negative && (text == ".nan" || text == ".NaN" || text == ".NAN"))
    {
        value = std::nan("");
        return true;
    }
    return false;
}

} // namespace

bool ParseDouble(std::string_view text, double& value)
{
    if (ParseSpecialDouble(text, value))
        return true;
    if (text.size() > 1 && text.front() == '+' && text[1] != '-')
        text.remove_prefix(1);
#if defined(__cpp_lib_to_chars)
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
#else
    return DoubleText::Parse(text, value);
#endif
}

std::string FormatDouble(double value)
{
    if (std::isnan(value))
        return ".nan";
    if (std::isinf(value))
        return value < 0 ? "-.inf" : ".inf";
#if defined(__cpp_lib_to_chars)
    std::array<char, 32> buffer{};
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
#else
    return DoubleText::Format(value);
#endif
}

} // namespace Core::Game::YamlScalars
