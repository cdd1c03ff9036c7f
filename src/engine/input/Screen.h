#pragma once

namespace Engine
{

// The screen the game is shown on: its size in pixels and its density in dots per inch. The
// backend keeps it up to date; gestures turn their centimetre settings into pixels with it.
struct Screen
{
    static constexpr float CentimetresPerInch = 2.54f;
    // Used when the device reports no density.
    static constexpr float DefaultDpi = 160.0f;

    int Width = 1080;
    int Height = 1920;
    float Dpi = DefaultDpi;

    float PixelsPerCentimetre() const { return (Dpi > 0.0f ? Dpi : DefaultDpi) / CentimetresPerInch; }
    float CentimetresToPixels(float centimetres) const { return centimetres * PixelsPerCentimetre(); }
};

} // namespace Engine
