/*
 * Reverses a point's heading and gives the pair a hash and a text form, both built on the point's
 * own.
 */
#include "core/data/PointDir.h"

#include "core/data/DirectionExtensions.h"

namespace Core::Data
{

PointDir PointDir::Opposite() const
{
    return {_point, DirectionExtensions::Opposite(_direction)};
}

std::int32_t PointDir::GetHashCode() const
{
    // The point's hash is made unsigned first so that the multiplication wraps instead of
    // overflowing.
    auto hash = static_cast<std::uint32_t>(_point.GetHashCode()) * 397u;
    return static_cast<std::int32_t>(hash ^ static_cast<std::uint32_t>(_direction));
}

std::string PointDir::ToString() const
{
    std::string text(1, '{');
    text.append(_point.ToString()).append(", ").append(Data::ToString(_direction)).append(1, '}');
    return text;
}

} // namespace Core::Data
