/*
 * Writes analytics events as JSON text, one object per line. Line fixes the outer shape and passes
 * the event name and parameter names through AppendString and the values through AppendValue, both
 * of which append to the caller's string. Strings come out as valid UTF-8 whatever bytes went in,
 * so a bad name or value cannot spoil the line for a JSON reader.
 */
#include "view/control/AnalyticsJson.h"

#include "core/game/DoubleText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <fmt/format.h>
#include <type_traits>

namespace View::Control::AnalyticsJson
{

namespace
{

constexpr std::string_view ReplacementCharacter = "\xEF\xBF\xBD";

// The length of the valid UTF-8 sequence that starts text[i], or 0 when the bytes there are not
// one (a stray continuation byte, an overlong form, a surrogate, a code point above U+10FFFF or a
// cut-off sequence).
std::size_t ValidSequenceLength(std::string_view text, std::size_t i)
{
    // char may be signed, and then bytes from 0x80 up would compare as negative numbers.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // 0xC0 and 0xC1 are left out because they could only start overlong forms.
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
    {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0; // overlong below U+0800
        else if (lead == 0xED)
            high = 0x9F; // surrogates
    }
    else if (lead >= 0xF0 && lead <= 0xF4)
    {
        length = 4;
        if (lead == 0xF0)
            low = 0x90; // overlong below U+10000
        else if (lead == 0xF4)
            high = 0x8F; // above U+10FFFF
    }
    else
        return 0;
    // Must come before the reads below, which would otherwise run past the end of a cut-off
    // sequence.
    if (i + length > text.size())
        return 0;
    // Only the second byte has a narrowed range. E2 82 AC passes with length 3, while ED A0 80
    // fails because A0 is above 9F.
    if (byte(i + 1) < low || byte(i + 1) > high)
        return 0;
    for (std::size_t k = 2; k < length; ++k)
    {
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF)
            return 0;
    }
    return length;
}

} // namespace

void AppendString(std::string& out, std::string_view text)
{
    out += '"';
    // No step in the loop header: each path advances i itself, by a whole sequence or by one byte.
    for (std::size_t i = 0; i < text.size();)
    {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80)
        {
            const std::size_t length = ValidSequenceLength(text, i);
            if (length == 0)
            {
                // Skips a single byte, so that valid text right after a bad one is kept. ED A0 80
                // therefore becomes three replacement characters.
                out += ReplacementCharacter;
                ++i;
            }
            else
            {
                out.append(text.substr(i, length));
                i += length;
            }
            continue;
        }
        switch (c)
        {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20)
                out += fmt::format("\\u{:04x}", c);
            else
                out += static_cast<char>(c);
        }
        ++i;
    }
    out += '"';
}

void AppendValue(std::string& out, const AnalyticsValue& value)
{
    std::visit(
        [&out](const auto& v)
        {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>)
                AppendString(out, v);
            else if constexpr (std::is_same_v<T, double>)
            {
                // JSON has no notation for NaN or infinity. The return leaves only the visitor, so
                // the caller carries on with the line.
                if (!std::isfinite(v))
                {
                    out += "null";
                    return;
                }
            // The shortest digits that read back to the same double.
#if defined(__cpp_lib_to_chars)
                std::array<char, 32> digits{};
                const auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), v);
                // The error can be ignored: the shortest form of a double takes at most 24
                // characters, such as -1.7976931348623157e+308, and the buffer holds 32.
                static_cast<void>(error);
                out.append(digits.data(), end);
#else
                out += Core::Game::DoubleText::Format(v);
#endif
            }
            else
            {
                // Even the lowest 64-bit integer needs only 20 characters, sign included.
                std::array<char, 24> digits{};
                const auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), v);
                static_cast<void>(error);
                out.append(digits.data(), end);
            }
        },
        value);
}

std::string Timestamp(std::chrono::system_clock::time_point time)
{
    using namespace std::chrono;
    // floor rounds towards the past, also before 1970, so the remainder stays within 0 to 999. One
    // millisecond before the epoch gives second -1 and remainder 999, printed as
    // 1969-12-31T23:59:59.999Z.
    const auto milliseconds = floor<std::chrono::milliseconds>(time);
    const auto seconds = floor<std::chrono::seconds>(milliseconds);
    const std::time_t clock = system_clock::to_time_t(seconds);
    std::tm utc{};
    gmtime_r(&clock, &utc);
    // tm_year counts from 1900 and tm_mon from 0, hence the two additions.
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", utc.tm_year + 1900, utc.tm_mon + 1,
                       utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, (milliseconds - seconds).count());
}

std::string Line(std::chrono::system_clock::time_point time, std::string_view event,
                 const AnalyticsParameters& parameters)
{
    std::string line = R"({"time":")";
    // Goes in unescaped, since it holds only digits, punctuation, T and Z.
    line += Timestamp(time);
    line += R"(","event":)";
    AppendString(line, event);
    line += R"(,"parameters":{)";
    bool first = true;
    // Parameters keep their given order, and a repeated name is written again. With none, the
    // object is simply {}.
    for (const AnalyticsParameter& parameter : parameters)
    {
        if (!first)
            line += ',';
        first = false;
        AppendString(line, parameter.Name);
        line += ':';
        AppendValue(line, parameter.Value);
    }
    // Closes the parameters and then the event; the newline lets lines be appended one after
    // another.
    line += "}}\n";
    return line;
}

} // namespace View::Control::AnalyticsJson
