#pragma once

#include "engine/Color.h"
#include "engine/render/Gui.h"
#include "engine/scene/Behaviour.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace View::Control
{

// A development readout of the smoothed frame time and frame rate, as a screen label: "16.7 ms
// (60 fps)". Its text is 4 % of the screen's height tall. By default the label's box stands 480
// pixels in from the left edge and 48 down from the top one, 2 % of the screen's height tall, in dark
// blue; the scene may stand it in the lower left corner instead and give it another colour.
class FpsCounter final : public Engine::Behaviour
{
public:
    // Share of each new frame time in the smoothed one.
    static constexpr float Smoothing = 0.1f;

    // --- Settings of the scene (read when the counter is created) ---------------------------
    // When set: the text's lower left corner stands this share of the screen's height in from the
    // left edge and up from the bottom one.
    std::optional<float> LowerLeftInset;
    Engine::Color TextColor{0.0f, 0.0f, 0.5f, 1.0f};

    explicit FpsCounter(Engine::SceneObject& owner) : Behaviour(owner) {}

    void Awake() override;
    void Update() override;
    void OnGui(Engine::Gui& gui) override;

    // The smoothed frame time in seconds.
    float DeltaTime() const { return _deltaTime; }
    // The readout for a frame time in seconds, written into buffer (kept by the caller).
    static std::string_view Format(float deltaTime, std::array<char, 64>& buffer);

    // The label's box on a screen of this size (pixels from the upper left, y down).
    Engine::GuiRect LabelRect(int screenWidth, int screenHeight) const;

private:
    float _deltaTime = 0.0f;
    Engine::GuiStyle _style;
    std::array<char, 64> _text{};
};

} // namespace View::Control
