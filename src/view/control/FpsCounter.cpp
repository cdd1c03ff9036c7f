#include "view/control/FpsCounter.h"

#include "engine/World.h"

#include <cmath>
#include <fmt/format.h>

namespace View::Control
{

void FpsCounter::Awake()
{
    const Engine::Screen& screen = World().Screen();
    _style.Alignment = Engine::TextAlignment::UpperLeft;
    _style.FontSize = screen.Height * 4 / 100;
    _style.TextColor = {0.0f, 0.0f, 0.5f, 1.0f};
}

void FpsCounter::Update()
{
    _deltaTime += (World().Time().DeltaTime() - _deltaTime) * Smoothing;
}

void FpsCounter::OnGui(Engine::Gui& gui)
{
    const Engine::Screen& screen = World().Screen();
    const Engine::GuiRect rect{480.0f, 48.0f, static_cast<float>(screen.Width),
                               static_cast<float>(screen.Height) * 2.0f / 100.0f};
    gui.Label(rect, Format(_deltaTime, _text), _style);
}

std::string_view FpsCounter::Format(float deltaTime, std::array<char, 64>& buffer)
{
    // Halves round away from zero, as a reader of the numbers expects.
    const double milliseconds = std::round(static_cast<double>(deltaTime) * 10000.0) / 10.0;
    const double framesPerSecond = std::round(1.0 / static_cast<double>(deltaTime));
    const auto written = fmt::format_to_n(buffer.data(), buffer.size(), "{:.1f} ms ({:.0f} fps)",
                                          milliseconds, framesPerSecond);
    return {buffer.data(), written.size < buffer.size() ? written.size : buffer.size()};
}

} // namespace View::Control
