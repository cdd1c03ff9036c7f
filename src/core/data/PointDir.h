#pragma once

#include "core/data/Direction.h"
#include "core/data/Point.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace Core::Data
{

// A grid point with a heading: the key under which fields and arcs are found from either end.
class PointDir
{
public:
    constexpr PointDir() = default;
    constexpr PointDir(Data::Point point, Data::Direction direction) : _point(point), _direction(direction) {}

    constexpr Data::Point Point() const { return _point; }
    constexpr Data::Direction Direction() const { return _direction; }

    // The same point with the opposite direction.
    PointDir Opposite() const;

    friend constexpr bool operator==(const PointDir& a, const PointDir& b) = default;

    // ((x * 397) ^ y) * 397 ^ direction, wrapping 32-bit arithmetic.
    std::int32_t GetHashCode() const;
    // "{(x,y), Dir}", for example {(2,3), Up}.
    std::string ToString() const;

private:
    Data::Point _point;
    Data::Direction _direction = Data::Direction::None;
};

struct PointDirHash
{
    std::size_t operator()(const PointDir& p) const { return static_cast<std::uint32_t>(p.GetHashCode()); }
};

} // namespace Core::Data
