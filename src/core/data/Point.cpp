/*
 * Implements grid-point arithmetic, axis directions, rounding, hashing and text. Sums,
 * differences, products and the hash go through unsigned 32-bit values and back, so overflow wraps
 * instead of being undefined. Next builds on the operators and ToDirection on Sign, so they follow
 * the same rules.
 */
#include "core/data/Point.h"

#include "core/data/DirectionExtensions.h"

#include <cmath>
#include <limits>

namespace Core::Data
{

namespace
{

std::int32_t Wrap(std::uint32_t v)
{
    // The conversion works modulo 2^32, so 4294967295 becomes -1.
    return static_cast<std::int32_t>(v);
}
std::uint32_t U(std::int32_t v)
{
    return static_cast<std::uint32_t>(v);
}

std::int32_t SignOf(std::int32_t v)
{
    return (v > 0) - (v < 0);
}

// Rounds to the nearest integer with halves to even, then converts to 32 bits (saturating).
std::int32_t RoundHalfEven(double v)
{
    double whole = std::trunc(v);
    double fraction = v - whole;
    double result;
    if (v >= 0)
    {
        // Exact halves are handled apart: 2.5 has the even whole part 2 and stays there, 3.5 has
        // the odd 3 and goes to 4. Other values take the floor after adding a half, so 2.6 gives
        // floor(3.1) = 3.
        if (fraction == 0.5)
            result = std::fmod(whole, 2.0) == 0.0 ? whole : whole + 1;
        else
            result = std::floor(v + 0.5);
    }
    else
    {
        // Mirrors the positive case: -2.5 gives -2 and -3.5 gives -4. NaN also comes this way,
        // since it fails v >= 0.
        if (fraction == -0.5)
            result = std::fmod(whole, 2.0) == 0.0 ? whole : whole - 1;
        else
            result = std::ceil(v - 0.5);
    }
    // NaN would pass through both range tests below and reach the cast, where converting it is
    // undefined.
    if (std::isnan(result))
        return 0;
    // The limits are tested before the cast because converting an out-of-range double is
    // undefined; infinities end here too.
    if (result >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (result <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(result);
}

} // namespace

Point operator+(Point a, Point b)
{
    return {Wrap(U(a.x) + U(b.x)), Wrap(U(a.y) + U(b.y))};
}
Point operator-(Point a, Point b)
{
    return {Wrap(U(a.x) - U(b.x)), Wrap(U(a.y) - U(b.y))};
}
Point operator*(Point a, std::int32_t k)
{
    return {Wrap(U(a.x) * U(k)), Wrap(U(a.y) * U(k))};
}

Point Point::Sign() const
{
    return {SignOf(x), SignOf(y)};
}

Point Point::Next(std::int32_t length, Direction direction) const
{
    return *this + DirectionExtensions::ToPoint(direction) * length;
}

Point Point::Next(Point pos, std::int32_t length, Direction direction)
{
    return pos.Next(length, direction);
}

bool Point::IsDirection() const
{
    return x == 0 || y == 0;
}

Direction Point::ToDirection() const
{
    // Taking signs drops the distance: (0,5) becomes (0,1), hence Up, while (3,3) becomes (1,1),
    // which matches no axis.
    Point s = Sign();
    if (s == Point{0, -1})
        return Direction::Down;
    if (s == Point{0, 1})
        return Direction::Up;
    if (s == Point{1, 0})
        return Direction::Right;
    if (s == Point{-1, 0})
        return Direction::Left;
    return Direction::None;
}

Point Point::Abs(Point p)
{
    // |INT32_MIN| wraps to itself, like all point arithmetic.
    auto abs = [](std::int32_t v) { return v < 0 ? Wrap(0u - U(v)) : v; };
    return {abs(p.x), abs(p.y)};
}

Point Point::Round(glm::vec2 pos)
{
    return {RoundHalfEven(static_cast<double>(pos.x)), RoundHalfEven(static_cast<double>(pos.y))};
}

std::int32_t Point::GetHashCode() const
{
    return Wrap((U(x) * 397u) ^ U(y));
}

// Appended piece by piece: GCC 12 at -O3 reports a false -Wrestrict for "(" + std::string.
std::string Point::ToString() const
{
    std::string text(1, '(');
    text.append(std::to_string(x)).append(1, ',').append(std::to_string(y)).append(1, ')');
    return text;
}

} // namespace Core::Data
