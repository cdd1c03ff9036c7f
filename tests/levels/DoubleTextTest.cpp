/*
 * Compares Core::Game::DoubleText with the standard library's from_chars and to_chars, which set
 * the expected result in both directions. Parsing runs over a fixed list of texts and compares
 * whether each is accepted and, if so, the value. Formatting runs over chosen edge values and
 * seeded random doubles, and each formatted text is then parsed again, so the second test leans on
 * Parse as well as on Format.
 */
#include "core/game/DoubleText.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>

namespace
{

// What the standard library says, for comparison.
bool StandardParse(std::string_view text, double& value)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it can't use and still reports success for what came
    // before. Asking for end at the end of the text makes this a match of the whole text: "1e5.5"
    // reads as 1e5, leaves ".5" and so counts as refused.
    return error == std::errc() && end == text.data() + text.size();
}

std::string StandardFormat(double value)
{
    // The longest shortest-form double takes 24 characters, as in -2.2250738585072014e-308, so 32
    // leaves to_chars enough room.
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    // to_chars writes no terminating zero, so the string must be cut at result.ptr.
    return std::string(buffer.data(), result.ptr);
}

void ExpectSameParse(const std::string& text)
{
    // No text in the list reads as 12345, so a Parse that returned true without storing a value
    // would differ from the standard one.
    double standard = 12345.0;
    double ours = 12345.0;
    const bool standardRead = StandardParse(text, standard);
    const bool oursRead = Core::Game::DoubleText::Parse(text, ours);
    EXPECT_EQ(oursRead, standardRead) << "'" << text << "'";
    // A refused text has no value to compare; a disagreement about accepting it has already failed
    // above.
    if (standardRead && oursRead)
    {
        if (std::isnan(standard))
        {
            // Only being NaN counts here. Its sign and payload bits are not compared, so "-nan"
            // may come back as another NaN.
            EXPECT_TRUE(std::isnan(ours)) << text;
        }
        else
        {
            // Comparing bits tells -0 from 0, which == on doubles would treat as equal.
            EXPECT_EQ(std::bit_cast<std::uint64_t>(ours), std::bit_cast<std::uint64_t>(standard)) << text;
        }
    }
}

} // namespace

// The texts the browser build reads without std::from_chars: accepted and refused exactly as the
// standard function does, down to the bits of the value.
TEST(DoubleText, ParsesAsTheStandardFunction)
{
    // Several of these start with a readable number and are refused for what follows: "0x10" stops
    // after 0, "infinite" after inf, "1e+" after 1. "+1" and " 1" fail at once, as from_chars
    // takes neither a leading plus nor a space.
    for (const char* text : {"0",
                             "-0",
                             "1",
                             "-1",
                             "1.5",
                             ".5",
                             "5.",
                             "-.5",
                             "1e3",
                             "1E3",
                             "1e+3",
                             "1e-3",
                             "2.5e-3",
                             "123456789012345678901234",
                             "0.1",
                             "0.30000000000000004",
                             "1.7976931348623157e308",
                             "4.9e-324",
                             "2e-320",
                             "1e-400",
                             "1e400",
                             "-1e400",
                             "inf",
                             "-inf",
                             "INF",
                             "Infinity",
                             "nan",
                             "NaN",
                             "-nan",
                             "",
                             "-",
                             ".",
                             "e5",
                             "1e",
                             "1e+",
                             "+1",
                             " 1",
                             "1 ",
                             "0x10",
                             "1.2.3",
                             "1,5",
                             "--1",
                             "1e5.5",
                             "infinite",
                             "nanx",
                             "00012",
                             "1_000"})
    {
        ExpectSameParse(text);
    }
}

// The shortest round-trip text, fixed or exponent form as the standard function chooses, for the
// edges of the forms and for many random doubles; each also reads back to the same value.
TEST(DoubleText, FormatsAsTheStandardFunction)
{
    // Without a given format, to_chars picks the shorter of fixed and exponent form, and fixed on
    // a tie. So 0.001 stays "0.001" (five characters either way), while 0.0001 becomes "1e-04".
    // 9007199254740993 is 2^53 + 1, which a double can't hold, so the literal is already rounded.
    std::vector<double> values{0.0,
                               -0.0,
                               1.0,
                               -1.0,
                               0.1,
                               0.5,
                               1.5,
                               100.0,
                               1e5,
                               123456.0,
                               1e15,
                               1e16,
                               1e17,
                               1e21,
                               1e22,
                               1e23,
                               1e-5,
                               1e-6,
                               1e-7,
                               0.001,
                               0.0001,
                               12.375,
                               1.0 / 3.0,
                               2.0 / 3.0,
                               3.14159,
                               std::numeric_limits<double>::max(),
                               std::numeric_limits<double>::min(),
                               std::numeric_limits<double>::denorm_min(),
                               std::numeric_limits<double>::epsilon(),
                               9007199254740993.0,
                               123.456e200,
                               -7.25e-300};
    // The fixed seed repeats the same draws on each run with the same standard library, so a
    // failing value can be met again.
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int i = 0; i < 4000; ++i)
    {
        // Whole bit patterns cover every exponent; scaled draws cover the everyday sizes.
        const double any = std::bit_cast<double>(random());
        // A random NaN would carry payload bits that the text "nan" can't keep, and the bit
        // comparison below would then fail.
        if (std::isfinite(any))
        {
            values.push_back(any);
        }
        // Gives 0 to 1000 with at most three decimals: a draw of 0.0123456 scales to 12345.6,
        // rounds to 12346 and ends as 12.346.
        values.push_back(std::round(unit(random) * 1e6) / 1000.0);
    }
    for (const double value : values)
    {
        const std::string ours = Core::Game::DoubleText::Format(value);
        // Stops at the first wrong text, so the read back below only judges texts that already
        // match the standard form.
        ASSERT_EQ(ours, StandardFormat(value)) << value;
        double back = 0.0;
        ASSERT_TRUE(Core::Game::DoubleText::Parse(ours, back)) << ours;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(back), std::bit_cast<std::uint64_t>(value)) << ours;
    }
}
