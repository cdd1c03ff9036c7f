#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Engine
{

// The easing curves of the game's animations. Each maps the fraction t of a tween's duration (0..1)
// to the fraction of the way from the start value to the end value: 0 at t = 0 and 1 at t = 1,
// except Shake, which swings out and comes back to 0. Back, Elastic and Spring overshoot.
enum class EaseType : std::uint8_t
{
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBounce,
    OutBounce,
    InOutBounce,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    // Overshoots and settles at the end:
    // s = (sin(t·π·(0.2 + 2.5·t³))·(1 − t)^2.2 + t)·(1 + 1.2·(1 − t)).
    Spring,
    // Passes through the keys (0, 0), (0.25, 1), (0.75, −1), (1, 0) with zero slope at every key,
    // joined by cubic Hermite segments: there, through the start to the other side, and back.
    Shake,
};

inline constexpr int EaseTypeCount = static_cast<int>(EaseType::Shake) + 1;

namespace Eases
{

// The curve's value at t; t is clamped to 0..1 first.
float Evaluate(EaseType type, float t);

// from + (to − from) · Evaluate(type, t).
inline float Interpolate(EaseType type, float from, float to, float t)
{
    return from + (to - from) * Evaluate(type, t);
}

// "Linear", "InSine", ... "Spring", "Shake": the enumerator's name.
std::string_view Name(EaseType type);
// The ease with that name (exact spelling), or nothing.
std::optional<EaseType> FromName(std::string_view name);

} // namespace Eases

} // namespace Engine
