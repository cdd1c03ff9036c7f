/*
 * Smooths the frame time in Update and draws it as a label in OnGui. Awake prepares the text
 * style, LabelRect places the box, and Format writes into the member buffer that the label's text
 * points to.
 */
#include "view/control/FpsCounter.h"

#include "engine/World.h"

#include <cmath>
#include <fmt/format.h>

namespace View::Control
{

void FpsCounter::Awake()
{
    const Engine::Screen& screen = World().Screen();
    _style.Alignment =
        LowerLeftInset.has_value() ? Engine::TextAlignment::LowerLeft : Engine::TextAlignment::UpperLeft;
    // Fixed at creation, unlike the box, which follows the screen's size at each draw.
    _style.FontSize = screen.Height * 4 / 100;
    _style.TextColor = TextColor;
}

void FpsCounter::Update()
{
    // Closes a tenth of the gap each frame. It starts from 0, so a steady 0.016 s reads 0.0016
    // after the first frame and climbs from there.
    _deltaTime += (World().Time().DeltaTime() - _deltaTime) * Smoothing;
}

void FpsCounter::OnGui(Engine::Gui& gui)
{
    const Engine::Screen& screen = World().Screen();
    gui.Label(LabelRect(screen.Width, screen.Height), Format(_deltaTime, _text), _style);
}

Engine::GuiRect FpsCounter::LabelRect(int screenWidth, int screenHeight) const
{
    const auto width = static_cast<float>(screenWidth);
    const auto height = static_cast<float>(screenHeight);
    const float boxHeight = height * 2.0f / 100.0f;
    if (!LowerLeftInset.has_value())
        return {480.0f, 48.0f, width, boxHeight};
    // The text keeps to the box's lower edge and runs up out of it.
    const float inset = height * *LowerLeftInset;
    // On a height of 1000 with an inset of 0.05 the box is 20 tall and its top is at 930.
    return {inset, height - inset - boxHeight, width - inset, boxHeight};
}

std::string_view FpsCounter::Format(float deltaTime, std::array<char, 64>& buffer)
{
    // Halves round away from zero, as a reader of the numbers expects.
    const double milliseconds = std::round(static_cast<double>(deltaTime) * 10000.0) / 10.0;
    const double framesPerSecond = std::round(1.0 / static_cast<double>(deltaTime));
    const auto written = fmt::format_to_n(buffer.data(), buffer.size(), "{:.1f} ms ({:.0f} fps)",
                                          milliseconds, framesPerSecond);
    // The reported size is the full text's length even when it was cut off, hence the limit.
    return {buffer.data(), written.size < buffer.size() ? written.size : buffer.size()};
}

} // namespace View::Control
