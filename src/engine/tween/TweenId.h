#pragma once

#include <cstdint>

namespace Engine
{

// Names one tween. Ids are never reused: once its tween has ended or was cancelled, an id stays
// stale for good, so it never reports on or cancels a newer tween. A default id names no tween.
class TweenId
{
public:
    constexpr TweenId() = default;

    constexpr std::uint64_t Value() const { return _value; }
    constexpr bool IsValid() const { return _value != 0; }
    friend constexpr bool operator==(TweenId, TweenId) = default;

private:
    friend class TweenSystem;
    constexpr explicit TweenId(std::uint64_t value) : _value(value) {}

    std::uint64_t _value = 0;
};

} // namespace Engine
