/*
 * Converts between text and the two low-level forms the YAML code needs: code points in UTF-8 and
 * doubles in YAML spelling. DecodeUtf8 reads one sequence and reports a broken one by length 0,
 * and IsUtf8 steps through a text with it. ParseDouble and FormatDouble handle infinities and NaN
 * themselves, then use the standard conversions where the library has them and DoubleText
 * elsewhere.
 */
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
    // A minus sign is taken for infinity only, so "-.nan" is no match.
    if (!negative && (text == ".nan" || text == ".NaN" || text == ".NAN"))
    {
        value = std::nan("");
        return true;
    }
    return false;
}

} // namespace

// The caller must keep at below text.size(), since the first byte is read unchecked.
CodePoint DecodeUtf8(std::string_view text, std::size_t at)
{
    auto byte = static_cast<unsigned char>(text[at]);
    if (byte < 0x80)
        return {byte, 1};
    std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 0;
    // Length 0 means a continuation byte in first place. The size test also guards the loop below,
    // which reads up to at + length.
    if (length == 0 || byte > 0xF4 || byte == 0xC0 || byte == 0xC1 || at + length > text.size())
        return {0, 0};
    // Keeps the payload bits of the first byte. For E2 82 AC the length is 3 and the mask 0x0F,
    // leaving 2; the next bytes add six bits each, giving 0x82 and then 0x20AC.
    std::uint32_t code = byte & (0x7Fu >> length);
    for (std::size_t k = 1; k < length; ++k)
    {
        auto next = static_cast<unsigned char>(text[at + k]);
        if ((next & 0xC0) != 0x80)
            return {0, 0};
        code = (code << 6) | (next & 0x3Fu);
    }
    // Indexed by length. A code below its entry would fit a shorter sequence: E0 80 80 yields 0,
    // below 0x800, and is refused.
    static constexpr std::uint32_t Smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < Smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return {0, 0};
    return {code, length};
}

bool IsUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();)
    {
        std::size_t length = DecodeUtf8(text, i).length;
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

bool ParseDouble(std::string_view text, double& value)
{
    if (ParseSpecialDouble(text, value))
        return true;
    // std::from_chars takes no leading plus. The plus stays in front of a minus, so "+-5" is still
    // refused.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-')
        text.remove_prefix(1);
#if defined(__cpp_lib_to_chars)
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end must be reached too, or "1.5abc" would pass as 1.5.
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
    // The longest shortest form of a double has 24 characters, as in "-2.2250738585072014e-308",
    // so the buffer cannot run out.
    std::array<char, 32> buffer{};
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
#else
    return DoubleText::Format(value);
#endif
}

} // namespace Core::Game::YamlScalars
