#include "app/Options.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace App
{
namespace
{

TEST(ShowLevelOptionsTest, TheLevelAndTheTimeToTakeItAwayAreRead)
{
    const ParseResult plain = ParseOptions({});
    ASSERT_TRUE(plain.Parsed.has_value());
    EXPECT_EQ(plain.Parsed->ShowLevel, -1);
    EXPECT_LT(plain.Parsed->TakeAwayAfter, 0.0);

    const ParseResult result = ParseOptions({"--show-level", "12", "--take-away-after=2.5"});
    ASSERT_TRUE(result.Parsed.has_value()) << result.Error;
    EXPECT_EQ(result.Parsed->ShowLevel, 12);
    EXPECT_DOUBLE_EQ(result.Parsed->TakeAwayAfter, 2.5);
    EXPECT_NE(Usage("tarvex").find("--show-level N"), std::string::npos);
    EXPECT_NE(Usage("tarvex").find("--take-away-after S"), std::string::npos);
}

TEST(ShowLevelOptionsTest, BadValuesAreOneLineThatNamesTheProblem)
{
    struct Case
    {
        std::vector<std::string> Arguments;
        std::string Expected;
    };
    const std::vector<Case> cases{
        {{"--show-level"}, "--show-level takes a level number"},
        {{"--show-level", "-1"}, "--show-level takes a level number"},
        {{"--show-level=two"}, "--show-level takes a level number"},
        {{"--show-level", "0", "--take-away-after", "-1"}, "--take-away-after takes a number of seconds"},
        {{"--show-level", "0", "--take-away-after=nan"}, "--take-away-after takes a number of seconds"},
        {{"--show-level", "0", "--take-away-after=1e9"}, "--take-away-after takes a number of seconds"},
        {{"--take-away-after", "1"}, "--take-away-after needs --show-level"},
    };
    for (const Case& c : cases)
    {
        const ParseResult result = ParseOptions(c.Arguments);
        EXPECT_FALSE(result.Parsed.has_value()) << c.Arguments[0];
        EXPECT_NE(result.Error.find(c.Expected), std::string::npos) << result.Error;
        EXPECT_EQ(result.Error.find('\n'), std::string::npos) << result.Error;
    }
}

} // namespace
} // namespace App
