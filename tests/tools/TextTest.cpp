/*
 * Checks swipe text in both directions: typed lines read into a point and a direction, and a
 * tutorial written out as level text. The typed cases go through ParseSwipe one by one. The
 * tutorial is formatted, pasted into a small pack and read by the level parser, which holds writer
 * and parser to one format.
 */
#include "tools/levels/Text.h"

#include "TestNames.h"
#include "core/game/LevelParser.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace
{

using Core::Data::Direction;
using Core::Data::PointDir;
using Tools::Levels::ParseSwipe;

struct TypedSwipe
{
    const char* text;
    // Empty where the text must be refused.
    std::optional<PointDir> swipe;
};

// Test names and messages show the case, not its bytes.
void PrintTo(const TypedSwipe& p, std::ostream* os)
{
    *os << '"' << p.text << '"';
}

class TypedSwipes : public testing::TestWithParam<TypedSwipe>
{
};

TEST_P(TypedSwipes, ReadAsTheyWereMeant)
{
    EXPECT_EQ(ParseSwipe(GetParam().text), GetParam().swipe);
}

// Brackets, commas and letter case do not matter, and a direction may be its first letter. The
// number 99999999999 is refused because it does not fit 32 bits.
INSTANTIATE_TEST_SUITE_P(
    Text, TypedSwipes,
    testing::Values(TypedSwipe{"2 0 Right", PointDir({2, 0}, Direction::Right)},
                    TypedSwipe{"(2,0) right", PointDir({2, 0}, Direction::Right)},
                    TypedSwipe{"[-1, 3] u", PointDir({-1, 3}, Direction::Up)},
                    TypedSwipe{"0 0 D", PointDir({0, 0}, Direction::Down)},
                    TypedSwipe{"0 0 none", std::nullopt}, TypedSwipe{"0 0 x", std::nullopt},
                    TypedSwipe{"0 Right", std::nullopt}, TypedSwipe{"0 0 Left 1", std::nullopt},
                    TypedSwipe{"a 0 Left", std::nullopt}, TypedSwipe{"99999999999 0 Left", std::nullopt},
                    TypedSwipe{"", std::nullopt}),
    [](const testing::TestParamInfo<TypedSwipe>& param) { return TestNames::FromText(param.param.text); });

// The tutorial as the pack writer writes it, pasted under a level, reads back as the same swipes;
// a tutorial of no steps reads back as an empty list, not as none.
TEST(Text, TutorialReadsBackUnderALevel)
{
    const std::vector<std::vector<PointDir>> tutorials = {
        {PointDir({2, 0}, Direction::Left), PointDir({-2, 17}, Direction::Up)},
        {PointDir({0, 0}, Direction::Down)},
        {},
    };
    for (const std::vector<PointDir>& swipes : tutorials)
    {
        // Two spaces put the tutorial key in line with the other keys of the list entry.
        std::string text = Tools::Levels::FormatTutorial(swipes, "  ");
        EXPECT_THAT(text, testing::StartsWith("  tutorial:"));
        // A key follows the pasted text, so a missing line break at its end would spoil finalNode.
        std::string pack = "levels:\n- name: Pasted\n  nodes: [[0, 0], [2, 0]]\n  arcs: []\n" + text +
                           "  finalNode: [2, 0]\n";
        Core::Game::Level level = Core::Game::LevelParser::ParseLevelPack(pack).Levels().front();
        ASSERT_NE(level.Tutorial(), nullptr) << text;
        EXPECT_EQ(*level.Tutorial(), swipes) << text;
        EXPECT_EQ(level.FinalNode(), Core::Data::Point(2, 0)) << text;
    }
}

} // namespace
