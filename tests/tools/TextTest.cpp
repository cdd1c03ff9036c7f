#include "tools/levels/Text.h"

#include "TestNames.h"

#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>

namespace
{

using Core::Data::Direction;
using Core::Data::PointDir;
using Tools::Levels::ParseSwipe;

struct TypedSwipe
{
    const char* text;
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

} // namespace
