#pragma once

#include "engine/tween/Ease.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>

// The curves themselves, inline so that the tween loop can evaluate them without a call. Use
// Eases::Evaluate everywhere else.
namespace Engine::Eases::Curves
{

constexpr float Pi = std::numbers::pi_v<float>;

// These take t strictly inside (0, 1); Evaluate handles the ends.

// sin(x·π/2) for x in [-1, 1]: the series to the x^11 term, within 1e-7 of the true value. No library
// call and no branch, so loops over many tweens stay short (and the compiler may vectorise them).
inline float QuarterSine(float x)
{
    constexpr float c1 = Pi / 2.0f;
    constexpr float c3 = -c1 * c1 * c1 / 6.0f;
    constexpr float c5 = c3 * c1 * c1 / -20.0f;
    constexpr float c7 = c5 * c1 * c1 / -42.0f;
    constexpr float c9 = c7 * c1 * c1 / -72.0f;
    constexpr float c11 = c9 * c1 * c1 / -110.0f;
    const float x2 = x * x;
    return x * (c1 + x2 * (c3 + x2 * (c5 + x2 * (c7 + x2 * (c9 + x2 * c11)))));
}

// 2^y for y in [-126, 127] (clamped), relative error below 1e-7: 2^k by the exponent bits for the
// nearest whole k, times the series of 2^f for the rest f in [-0.5, 0.5].
inline float Exp2(float y)
{
    y = y < -126.0f ? -126.0f : y > 127.0f ? 127.0f : y;
    constexpr float roundingShift = 12582912.0f; // 1.5 · 2^23: adding it rounds to a whole number
    const float k = (y + roundingShift) - roundingShift;
    const float f = (y - k) * std::numbers::ln2_v<float>;
    const float series =
        1.0f + f * (1.0f + f * (1.0f / 2.0f +
                                f * (1.0f / 6.0f +
                                     f * (1.0f / 24.0f + f * (1.0f / 120.0f +
                                                              f * (1.0f / 720.0f + f * (1.0f / 5040.0f)))))));
    const auto exponent = static_cast<std::uint32_t>(static_cast<std::int32_t>(k) + 127) << 23;
#if defined(__cpp_lib_bit_cast)
    return series * std::bit_cast<float>(exponent);
#else
    return series * __builtin_bit_cast(float, exponent); // what std::bit_cast does, where it is missing
#endif
}

inline float Power(float t, int n)
{
    float result = t;
    for (int i = 1; i < n; ++i)
        result *= t;
    return result;
}

inline float InPower(float t, int n)
{
    return Power(t, n);
}
inline float OutPower(float t, int n)
{
    return 1.0f - Power(1.0f - t, n);
}
inline float InOutPower(float t, int n)
{
    // Both halves meet at (0.5, 0.5).
    return t < 0.5f ? 0.5f * Power(2.0f * t, n) : 1.0f - 0.5f * Power(2.0f - 2.0f * t, n);
}

inline float OutBounce(float t)
{
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d)
        return n * t * t;
    if (t < 2.0f / d)
    {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d)
    {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

constexpr float BackOvershoot = 1.70158f;
constexpr float BackOvershootInOut = BackOvershoot * 1.525f;

// Elastic: a decaying sine of period 0.3 (in, out) or 0.45 (in-out) of the duration.
constexpr float ElasticFrequency = 2.0f * Pi / 3.0f;
constexpr float ElasticFrequencyInOut = 2.0f * Pi / 4.5f;

inline float Hermite(float from, float to, float u)
{
    // Zero slope at both ends: the smoothstep polynomial.
    return from + (to - from) * u * u * (3.0f - 2.0f * u);
}

inline float Shake(float t)
{
    if (t < 0.25f)
        return Hermite(0.0f, 1.0f, t / 0.25f);
    if (t < 0.75f)
        return Hermite(1.0f, -1.0f, (t - 0.25f) / 0.5f);
    return Hermite(-1.0f, 0.0f, (t - 0.75f) / 0.25f);
}

inline float Spring(float t)
{
    const float rest = 1.0f - t;
    return (std::sin(t * Pi * (0.2f + 2.5f * t * t * t)) * std::pow(rest, 2.2f) + t) * (1.0f + 1.2f * rest);
}

inline float Inside(EaseType type, float t)
{
    switch (type)
    {
    case EaseType::Linear:
        return t;
    case EaseType::InSine:
        return 1.0f - QuarterSine(1.0f - t); // 1 − cos(t·π/2)
    case EaseType::OutSine:
        return QuarterSine(t);
    case EaseType::InOutSine:
    {
        const float s = QuarterSine(t); // (1 − cos(t·π)) / 2 = sin²(t·π/2)
        return s * s;
    }
    case EaseType::InQuad:
        return InPower(t, 2);
    case EaseType::OutQuad:
        return OutPower(t, 2);
    case EaseType::InOutQuad:
        return InOutPower(t, 2);
    case EaseType::InCubic:
        return InPower(t, 3);
    case EaseType::OutCubic:
        return OutPower(t, 3);
    case EaseType::InOutCubic:
        return InOutPower(t, 3);
    case EaseType::InQuart:
        return InPower(t, 4);
    case EaseType::OutQuart:
        return OutPower(t, 4);
    case EaseType::InOutQuart:
        return InOutPower(t, 4);
    case EaseType::InQuint:
        return InPower(t, 5);
    case EaseType::OutQuint:
        return OutPower(t, 5);
    case EaseType::InOutQuint:
        return InOutPower(t, 5);
    case EaseType::InExpo:
        return Exp2(10.0f * t - 10.0f);
    case EaseType::OutExpo:
        return 1.0f - Exp2(-10.0f * t);
    case EaseType::InOutExpo:
        return t < 0.5f ? 0.5f * Exp2(20.0f * t - 10.0f) : 1.0f - 0.5f * Exp2(10.0f - 20.0f * t);
    case EaseType::InCirc:
        return 1.0f - std::sqrt(1.0f - t * t);
    case EaseType::OutCirc:
        return std::sqrt(t * (2.0f - t));
    case EaseType::InOutCirc:
    {
        const float u = 2.0f * t;
        if (t < 0.5f)
            return 0.5f * (1.0f - std::sqrt(1.0f - u * u));
        const float v = 2.0f - u;
        return 0.5f * (1.0f + std::sqrt(1.0f - v * v));
    }
    case EaseType::InBounce:
        return 1.0f - OutBounce(1.0f - t);
    case EaseType::OutBounce:
        return OutBounce(t);
    case EaseType::InOutBounce:
        return t < 0.5f ? 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t))
                        : 0.5f * (1.0f + OutBounce(2.0f * t - 1.0f));
    case EaseType::InBack:
        return t * t * ((BackOvershoot + 1.0f) * t - BackOvershoot);
    case EaseType::OutBack:
    {
        const float u = t - 1.0f;
        return 1.0f + u * u * ((BackOvershoot + 1.0f) * u + BackOvershoot);
    }
    case EaseType::InOutBack:
    {
        constexpr float s = BackOvershootInOut;
        if (t < 0.5f)
        {
            const float u = 2.0f * t;
            return 0.5f * u * u * ((s + 1.0f) * u - s);
        }
        const float u = 2.0f * t - 2.0f;
        return 0.5f * (u * u * ((s + 1.0f) * u + s) + 2.0f);
    }
    case EaseType::InElastic:
        return -Exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * ElasticFrequency);
    case EaseType::OutElastic:
        return Exp2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * ElasticFrequency) + 1.0f;
    case EaseType::InOutElastic:
    {
        const float wave = std::sin((20.0f * t - 11.125f) * ElasticFrequencyInOut);
        return t < 0.5f ? -0.5f * Exp2(20.0f * t - 10.0f) * wave
                        : 0.5f * Exp2(10.0f - 20.0f * t) * wave + 1.0f;
    }
    case EaseType::Spring:
        return Spring(t);
    case EaseType::Shake:
        return Shake(t);
    }
    return t;
}

// The curve's value at t, clamped to 0..1. The ends are exact, so a finished tween lands precisely
// on its end value (on its start value for Shake). The negated test also sends NaN to the start.
inline float Evaluate(EaseType type, float t)
{
    if (!(t > 0.0f))
        return 0.0f;
    if (t >= 1.0f)
        return type == EaseType::Shake ? 0.0f : 1.0f;
    return Inside(type, t);
}

} // namespace Engine::Eases::Curves
