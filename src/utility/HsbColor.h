#pragma once

#include "engine/Color.h"

namespace Utility
{

// A colour as hue, saturation, brightness and alpha. Hue is a fraction of a full turn (0..1);
// brightness is the largest of the red, green and blue channels; alpha is carried through.
struct HsbColor
{
    // The single-precision float with bit pattern 0x40: equality in the conversions means a
    // difference below this, which in practice is exact equality.
    static constexpr float Tolerance = 8.96831017167883e-44f;

    float H = 0.0f;
    float S = 0.0f;
    float B = 0.0f;
    float A = 0.0f;

    constexpr HsbColor() = default;
    constexpr HsbColor(float h, float s, float b, float a) : H(h), S(s), B(b), A(a) {}

    // The hexcone conversion; of several largest channels green wins, then blue, then red.
    static HsbColor FromColor(Engine::Color color);
    // Back to red, green and blue, each clamped to 0..1; alpha is not clamped.
    static Engine::Color ToColor(HsbColor hsb);

    friend constexpr bool operator==(const HsbColor&, const HsbColor&) = default;
};

} // namespace Utility
