#pragma once

#include "engine/render/Gui.h"
#include "engine/scene/Behaviour.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace View::Control
{

// A development readout of the smoothed frame time and frame rate, as a screen label near the
// top left: "16.7 ms (60 fps)".
class FpsCounter final : public Engine::Behaviour
{
public:
    // Share of each new frame time in the smoothed one.
    static constexpr float Smoothing = 0.1f;

    explicit FpsCounter(Engine::SceneObject& owner) : Behaviour(owner) {}

    void Awake() override;
    void Update() override;
    void OnGui(Engine::Gui& gui) override;

    // The smoothed frame time in seconds.
    float DeltaTime() const { return _deltaTime; }
    // The readout for a frame time in seconds, written into buffer (kept by the caller).
    static std::string_view Format(float deltaTime, std::array<char, 64>& buffer);

private:
    float _deltaTime = 0.0f;
    Engine::GuiStyle _style;
    std::array<char, 64> _text{};
};

} // namespace View::Control
