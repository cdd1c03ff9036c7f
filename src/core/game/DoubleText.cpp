#include "core/game/DoubleText.h"

#include <array>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Core::Game::DoubleText
{
namespace
{

bool EqualsIgnoringCase(std::string_view text, std::string_view word)
{
    if (text.size() != word.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        if (std::tolower(static_cast<unsigned char>(text[i])) != word[i])
            return false;
    }
    return true;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Digits, an optional point and digits (at least one digit in all), then an optional exponent.
bool IsDecimal(std::string_view text)
{
    std::size_t i = 0;
    std::size_t digits = 0;
    while (i < text.size() && IsDigit(text[i]))
    {
        ++i;
        ++digits;
    }
    if (i < text.size() && text[i] == '.')
    {
        ++i;
        while (i < text.size() && IsDigit(text[i]))
        {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E'))
    {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        const std::size_t start = i;
        while (i < text.size() && IsDigit(text[i]))
            ++i;
        if (i == start)
            return false;
    }
    return i == text.size();
}

} // namespace

bool Parse(std::string_view text, double& value)
{
    bool negative = false;
    std::string_view rest = text;
    if (!rest.empty() && rest.front() == '-')
    {
        negative = true;
        rest.remove_prefix(1);
    }
    if (EqualsIgnoringCase(rest, "inf") || EqualsIgnoringCase(rest, "infinity"))
    {
        value = negative ? -HUGE_VAL : HUGE_VAL;
        return true;
    }
    if (EqualsIgnoringCase(rest, "nan"))
    {
        value = negative ? -std::nan("") : std::nan("");
        return true;
    }
    if (!IsDecimal(rest))
        return false;
    // strtod reads the C locale's decimal point, which is the point: the game never sets a locale.
    const std::string copy(text);
    errno = 0;
    char* end = nullptr;
    const double parsed = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size())
        return false;
    // Overflow, and underflow all the way to zero, are out of range.
    if (errno == ERANGE && (std::isinf(parsed) || parsed == 0.0))
        return false;
    value = parsed;
    return true;
}

std::string Format(double value)
{
    if (value == 0.0)
        return std::signbit(value) ? "-0" : "0";
    // The fewest significant digits that read back exactly, as d.ddd and a decimal exponent.
    std::array<char, 40> buffer{};
    int precision = 1;
    for (; precision <= 17; ++precision)
    {
        std::snprintf(buffer.data(), buffer.size(), "%.*e", precision - 1, value);
        if (std::strtod(buffer.data(), nullptr) == value)
            break;
    }
    const std::string scientific(buffer.data());
    const std::size_t e = scientific.find('e');
    const bool negative = scientific.front() == '-';
    std::string digits;
    for (std::size_t i = negative ? 1 : 0; i < e; ++i)
    {
        if (scientific[i] != '.')
            digits.push_back(scientific[i]);
    }
    const int exponent = std::atoi(scientific.c_str() + e + 1);
    const auto count = static_cast<int>(digits.size());

    std::string exponentForm(negative ? "-" : "");
    exponentForm += digits.front();
    if (count > 1)
    {
        exponentForm += '.';
        exponentForm.append(digits, 1);
    }
    std::array<char, 16> exponentText{};
    std::snprintf(exponentText.data(), exponentText.size(), "e%c%02d", exponent < 0 ? '-' : '+',
                  exponent < 0 ? -exponent : exponent);
    exponentForm += exponentText.data();

    std::string fixed(negative ? "-" : "");
    if (exponent >= count - 1)
    {
        // A whole number in fixed form is written with all its exact digits, not the shortest
        // digits padded with zeros (the length is the same).
        std::array<char, 320> whole{};
        std::snprintf(whole.data(), whole.size(), "%.0f", negative ? -value : value);
        fixed += whole.data();
    }
    else if (exponent >= 0)
    {
        fixed.append(digits, 0, static_cast<std::size_t>(exponent) + 1);
        fixed += '.';
        fixed.append(digits, static_cast<std::size_t>(exponent) + 1);
    }
    else
    {
        fixed += "0.";
        fixed.append(static_cast<std::size_t>(-exponent - 1), '0');
        fixed += digits;
    }
    return fixed.size() <= exponentForm.size() ? fixed : exponentForm;
}

} // namespace Core::Game::DoubleText
