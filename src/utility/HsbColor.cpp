/*
 * Converts colours between RGB and hue, saturation and brightness. Both directions divide the hue
 * circle into 60-degree sectors and work in degrees inside, while the stored hue is a fraction of
 * a turn. Greys skip the sector arithmetic, since they have no hue.
 */
#include "utility/HsbColor.h"

#include <algorithm>
#include <cmath>

namespace Utility
{

namespace
{

bool Equal(float a, float b)
{
    return std::fabs(a - b) < HsbColor::Tolerance;
}

} // namespace

HsbColor HsbColor::FromColor(Engine::Color color)
{
    const float r = color.r;
    const float g = color.g;
    const float b = color.b;
    const float max = std::max({r, g, b});
    const float min = std::min({r, g, b});
    const float d = max - min;
    // Leaves before d / max could divide by zero.
    if (max <= 0.0f)
        return {0.0f, 0.0f, 0.0f, color.a};

    float hue = 0.0f;
    if (!Equal(max, min))
    {
        // The order settles ties: yellow (1, 1, 0) takes the green branch, (0 - 1) / 1 * 60 + 120
        // = 60 degrees.
        if (Equal(g, max))
            hue = (b - r) / d * 60.0f + 120.0f;
        else if (Equal(b, max))
            hue = (r - g) / d * 60.0f + 240.0f;
        else
            hue = (g - b) / d * 60.0f + (b > g ? 360.0f : 0.0f);
        if (hue < 0.0f)
            hue += 360.0f;
    }
    return {hue * 0.0027777778f, d / max, max, color.a};
}

Engine::Color HsbColor::ToColor(HsbColor hsb)
{
    const auto clamp = [](float value) { return std::clamp(value, 0.0f, 1.0f); };
    if (Equal(hsb.S, 0.0f))
        return {clamp(hsb.B), clamp(hsb.B), clamp(hsb.B), hsb.A};

    const float h = hsb.H * 360.0f;
    const float c = hsb.B * hsb.S;
    // m is the lowest channel and c the spread above it. For H 0.25, S 1, B 1, h is 90, so r = 0 +
    // 1 * (90 - 120) / -60 = 0.5, g = 1, b = 0.
    const float m = hsb.B - c;
    const float top = hsb.B;
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    if (h < 60.0f)
    {
        r = top;
        g = m + c * h / 60.0f;
        b = m;
    }
    else if (h < 120.0f)
    {
        r = m + c * (h - 120.0f) / -60.0f;
        g = top;
        b = m;
    }
    else if (h < 180.0f)
    {
        r = m;
        g = top;
        b = m + c * (h - 120.0f) / 60.0f;
    }
    else if (h < 240.0f)
    {
        r = m;
        g = m + c * (h - 240.0f) / -60.0f;
        b = top;
    }
    else if (h < 300.0f)
    {
        r = m + c * (h - 240.0f) / 60.0f;
        g = m;
        b = top;
    }
    else if (h <= 360.0f)
    {
        // A hue of exactly 1 ends here with b = m, the same red as hue 0. Above 360 no branch runs
        // and the colour stays black.
        r = top;
        g = m;
        b = m + c * (h - 360.0f) / -60.0f;
    }
    return {clamp(r), clamp(g), clamp(b), hsb.A};
}

} // namespace Utility
