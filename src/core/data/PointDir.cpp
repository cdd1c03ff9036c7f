#include "core/data/PointDir.h"

#include "core/data/DirectionExtensions.h"

namespace Core::Data
{

PointDir PointDir::Opposite() const { return {_point, DirectionExtensions::Opposite(_direction)}; }

std::int32_t PointDir::GetHashCode() const
{
    auto hash = static_cast<std::uint32_t>(_point.GetHashCode()) * 397u;
    return static_cast<std::int32_t>(hash ^ static_cast<std::uint32_t>(_direction));
}

std::string PointDir::ToString() const
{
    return "{" + _point.ToString() + ", " + std::string(Data::ToString(_direction)) + "}";
}

} // namespace Core::Data
