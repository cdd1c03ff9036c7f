/*
 * Checks the integer geometry the board rests on: points, the four directions with None, and the
 * conversions between them. Expected results are written out, in tables where several functions
 * are checked on the same input. Many inputs are edge values, such as INT_MIN, halves and empty
 * lists, where an overflow or a rounding slip would show. Point arithmetic wraps at the int range,
 * whereas Round stops at its ends and BoundaryWide gives a wider result.
 */
#include "core/data/Point.h"

#include "core/data/DirectionExtensions.h"
#include "core/data/Directions.h"
#include "core/data/PointDir.h"

#include <climits>
#include <gtest/gtest.h>
#include <vector>

using namespace Core::Data;
namespace DE = Core::Data::DirectionExtensions;

// A point is a direction when it lies on an axis, at whatever distance: (0,-5) is Down. The origin
// passes too, as None, so a result of None alone does not tell it from (2,2), which is off the
// axes.
TEST(Point, DirectionOfPoints)
{
    struct Case
    {
        Point p;
        bool isDirection;
        Direction direction;
        Point sign;
    };
    // INT_MIN has no positive counterpart in int, so a sign or direction worked out through the
    // absolute value would overflow on the last case.
    const Case cases[] = {
        {{0, 0}, true, Direction::None, {0, 0}},        {{3, 0}, true, Direction::Right, {1, 0}},
        {{0, -5}, true, Direction::Down, {0, -1}},      {{2, 2}, false, Direction::None, {1, 1}},
        {{0, 7}, true, Direction::Up, {0, 1}},          {{-4, 0}, true, Direction::Left, {-1, 0}},
        {{INT_MIN, 0}, true, Direction::Left, {-1, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.p.ToString());
        EXPECT_EQ(c.p.IsDirection(), c.isDirection);
        EXPECT_EQ(c.p.ToDirection(), c.direction);
        EXPECT_EQ(c.p.Sign(), c.sign);
    }
}

// A half goes to the even neighbour, so 2.5 gives 2 but 3.5 gives 4, and -2.5 gives -2.
TEST(Point, RoundHalvesToEven)
{
    EXPECT_EQ(Point::Round({2.5f, -0.5f}), Point(2, 0));
    EXPECT_EQ(Point::Round({3.5f, 1.49f}), Point(4, 1));
    EXPECT_EQ(Point::Round({-1.5f, -2.5f}), Point(-2, -2));
    EXPECT_EQ(Point::Round({1.396f, 1.653f}), Point(1, 2));
    // Adding 0.5 and cutting off the fraction would fail here: in float the sum 0.49999997 + 0.5
    // rounds up to 1.
    EXPECT_EQ(Point::Round({0.49999997f, -0.49999997f}), Point(0, 0));
    // Out of range saturates instead of overflowing.
    EXPECT_EQ(Point::Round({3e9f, -3e9f}), Point(INT_MAX, INT_MIN));
}

TEST(Point, BoundaryAndNext)
{
    // The extent is the largest minus the smallest coordinate on each axis: 4 - 1 = 3 and 3 - 1 =
    // 2. One point, or none, gives zero.
    EXPECT_EQ(Point::Boundary(std::vector<Point>{{1, 1}, {4, 3}}), Point(3, 2));
    EXPECT_EQ(Point::Boundary(std::vector<Point>{{1, 1}}), Point(0, 0));
    EXPECT_EQ(Point::Boundary(std::vector<Point>{}), Point(0, 0));
    EXPECT_EQ(Point(2, 5).Next(3, Direction::Down), Point(2, 2));
    EXPECT_EQ(Point::Next({2, 5}, 3, Direction::None), Point(2, 5));
    // Far from the origin the extent is exact in BoundaryWide and arithmetic wraps without UB.
    std::vector<Point> far{{INT_MIN, 0}, {INT_MAX, 0}};
    // The extent is 2147483647 + 2147483648 = 4294967295, which int cannot hold. The function
    // passed in gives the point for each element.
    auto wide = Point::BoundaryWide(far, [](Point p) { return p; });
    EXPECT_EQ(wide.x, 4294967295LL);
    EXPECT_EQ(Point(INT_MAX, 0).Next(1, Direction::Right), Point(INT_MIN, 0));
    // 397 is odd, so 2^31 * 397 leaves 2^31 modulo 2^32, which is INT_MIN again.
    EXPECT_EQ(Point(INT_MIN, INT_MIN) * 397, Point(INT_MIN, INT_MIN));
}

TEST(Point, HashCodesAndTexts)
{
    EXPECT_EQ(Point(1, 2).GetHashCode(), 399);
    EXPECT_EQ(Point(0, 0).GetHashCode(), 0);
    EXPECT_EQ(Point(-1, 2).GetHashCode(), -399);
    EXPECT_EQ(PointDir({0, 1}, Direction::Up).GetHashCode(), 396);
    EXPECT_EQ(PointDir({0, 0}, Direction::Right).GetHashCode(), 4);
    // The expected value is computed in unsigned, where overflow wraps by definition; the same
    // product in int would be undefined.
    EXPECT_EQ(Point(INT_MAX, INT_MAX).GetHashCode(), static_cast<int>((0x7fffffffu * 397u) ^ 0x7fffffffu));
    EXPECT_EQ(Point(-1, 2).ToString(), "(-1,2)");
    EXPECT_EQ(Point(3, -1).ToString(), "(3,-1)");
    EXPECT_EQ(PointDir({0, 0}, Direction::Left).ToString(), "{(0,0), Left}");
    EXPECT_EQ(PointDir({2, 3}, Direction::Up).ToString(), "{(2,3), Up}");
    // Turns the direction only and keeps the point, so this is not the same line seen from its
    // other end.
    EXPECT_EQ(PointDir({2, 3}, Direction::Up).Opposite(), PointDir({2, 3}, Direction::Down));
}

TEST(Directions, Tables)
{
    struct Case
    {
        Direction d, opposite, rotated;
        Point step;
        float angle;
        glm::vec3 axis;
    };
    const Case cases[] = {
        {Direction::Up, Direction::Down, Direction::Left, {0, 1}, 90, {1, 0, 0}},
        {Direction::Down, Direction::Up, Direction::Right, {0, -1}, 270, {-1, 0, 0}},
        {Direction::Left, Direction::Right, Direction::Down, {-1, 0}, 180, {0, 1, 0}},
        {Direction::Right, Direction::Left, Direction::Up, {1, 0}, 0, {0, -1, 0}},
        {Direction::None, Direction::None, Direction::None, {0, 0}, 0, {0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(ToString(c.d)));
        EXPECT_EQ(DE::Opposite(c.d), c.opposite);
        // One step is a quarter turn counter-clockwise: Up, Left, Down, Right and back to Up.
        EXPECT_EQ(DE::Rotated(c.d, 1), c.rotated);
        EXPECT_EQ(DE::ToPoint(c.d), c.step);
        EXPECT_EQ(DE::Vector(c.d), c.step.ToVector3());
        EXPECT_EQ(DE::Axis(c.d), c.axis);
        // The rotation turns +x onto the direction.
        glm::vec3 turned = DE::Rotation(c.d) * glm::vec3(1, 0, 0);
        // None leaves +x where it is, while its vector is zero, so it needs its own expected
        // value.
        glm::vec3 expected = c.d == Direction::None ? glm::vec3(1, 0, 0) : DE::Vector(c.d);
        // The rotation is computed in floating point, so components that should be 0 or 1 may be
        // off by a tiny amount.
        EXPECT_NEAR(turned.x, expected.x, 1e-6);
        EXPECT_NEAR(turned.y, expected.y, 1e-6);
    }
    // Negative steps turn clockwise and four steps make a full turn, so -3 from Left ends where +1
    // would, at Down.
    EXPECT_EQ(DE::Rotated(Direction::Up, -1), Direction::Right);
    EXPECT_EQ(DE::Rotated(Direction::Up, 4), Direction::Up);
    EXPECT_EQ(DE::Rotated(Direction::Left, -3), Direction::Down);
    EXPECT_EQ(DE::Rotated(Direction::None, 3), Direction::None);
    EXPECT_EQ(Directions::Orthogonal(Direction::Up), (std::array{Direction::Left, Direction::Right}));
    // None is not in the list, and the order is part of the check.
    EXPECT_EQ(Directions::All(),
              (std::vector{Direction::Up, Direction::Down, Direction::Left, Direction::Right}));
    EXPECT_TRUE(DE::IsDownLeft(Direction::Left));
    EXPECT_FALSE(DE::IsDownLeft(Direction::Up));
}

TEST(Directions, SwipeConversion)
{
    using S = SwipeDirection;
    EXPECT_EQ(DE::ToDirection(S::UpLeft), Direction::None);
    // When a swipe combines a horizontal and a vertical flag, the horizontal one wins. UpLeft
    // above gives None, so it is a value of its own and not the same as Left | Up.
    EXPECT_EQ(DE::ToDirection(S::Left | S::Up), Direction::Left);
    EXPECT_EQ(DE::ToDirection(S::Right | S::Up | S::Down), Direction::Right);
    EXPECT_EQ(DE::ToDirection(S::Down), Direction::Down);
    EXPECT_EQ(DE::ToDirection(S::None), Direction::None);
    // Starts as None so that the first parse has to write the result. Letter case does not matter:
    // both "left" and "UP" are accepted.
    Direction parsed = Direction::None;
    EXPECT_TRUE(TryParseDirection("left", parsed));
    EXPECT_EQ(parsed, Direction::Left);
    EXPECT_TRUE(TryParseDirection("UP", parsed));
    EXPECT_EQ(parsed, Direction::Up);
    EXPECT_FALSE(TryParseDirection("sideways", parsed));
}
