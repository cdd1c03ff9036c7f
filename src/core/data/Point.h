#pragma once

#include "core/data/Direction.h"

#include <cstddef>
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <iterator>
#include <string>

namespace Core::Data
{

// An integer grid coordinate, x to the right and y up.
// Arithmetic wraps around in two's complement (it never overflows into undefined behaviour);
// the field builder never builds a field across that wrap.
struct Point
{
    std::int32_t x = 0;
    std::int32_t y = 0;

    constexpr Point() = default;
    constexpr Point(std::int32_t px, std::int32_t py) : x(px), y(py) {}

    static const Point Zero;
    static const Point One;
    static const Point Up;
    static const Point Down;
    static const Point Left;
    static const Point Right;

    // (sign of x, sign of y), each -1, 0 or 1.
    Point Sign() const;
    // This point plus length times the step of the direction; None gives the point itself.
    Point Next(std::int32_t length, Direction direction) const;
    static Point Next(Point pos, std::int32_t length, Direction direction);
    // The point lies on an axis; (0, 0) counts.
    bool IsDirection() const;
    // The axis direction of Sign(), None off the axes and at (0, 0).
    Direction ToDirection() const;

    // (largest x - smallest x, largest y - smallest y); (0, 0) for no points. The extent of
    // coordinates far apart can exceed 32 bits; BoundaryWide gives it exactly.
    template <typename Range, typename Project> static Point Boundary(const Range& range, Project project);
    template <typename Range> static Point Boundary(const Range& range)
    {
        return Boundary(range, [](const Point& p) { return p; });
    }
    struct Extent
    {
        std::int64_t x = 0;
        std::int64_t y = 0;
    };
    template <typename Range, typename Project>
    static Extent BoundaryWide(const Range& range, Project project);

    static Point Abs(Point p);
    // Each coordinate widened to double and rounded to the nearest integer, halves to even.
    static Point Round(glm::vec2 pos);

    glm::vec3 ToVector3() const { return {static_cast<float>(x), static_cast<float>(y), 0.0f}; }
    glm::vec2 ToVector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }

    friend Point operator+(Point a, Point b);
    friend Point operator-(Point a, Point b);
    friend Point operator*(Point a, std::int32_t k);
    friend Point operator*(std::int32_t k, Point a) { return a * k; }
    friend constexpr bool operator==(Point a, Point b) = default;

    // (x * 397) ^ y with wrapping 32-bit arithmetic.
    std::int32_t GetHashCode() const;
    // "(x,y)", for example (3,-1).
    std::string ToString() const;
};

inline constexpr Point Point::Zero{0, 0};
inline constexpr Point Point::One{1, 1};
inline constexpr Point Point::Up{0, 1};
inline constexpr Point Point::Down{0, -1};
inline constexpr Point Point::Left{-1, 0};
inline constexpr Point Point::Right{1, 0};

struct PointHash
{
    std::size_t operator()(Point p) const { return static_cast<std::uint32_t>(p.GetHashCode()); }
};

template <typename Range, typename Project>
Point::Extent Point::BoundaryWide(const Range& range, Project project)
{
    auto it = std::begin(range);
    auto end = std::end(range);
    if (it == end)
        return {};
    Point first = project(*it);
    std::int64_t minX = first.x, maxX = first.x, minY = first.y, maxY = first.y;
    for (++it; it != end; ++it)
    {
        Point p = project(*it);
        minX = p.x < minX ? p.x : minX;
        maxX = p.x > maxX ? p.x : maxX;
        minY = p.y < minY ? p.y : minY;
        maxY = p.y > maxY ? p.y : maxY;
    }
    return {maxX - minX, maxY - minY};
}

template <typename Range, typename Project> Point Point::Boundary(const Range& range, Project project)
{
    Extent e = BoundaryWide(range, project);
    // Wraps like all point arithmetic when the extent does not fit 32 bits.
    return {static_cast<std::int32_t>(static_cast<std::uint32_t>(e.x)),
            static_cast<std::int32_t>(static_cast<std::uint32_t>(e.y))};
}

} // namespace Core::Data
