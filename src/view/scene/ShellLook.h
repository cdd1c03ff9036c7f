#pragma once

#include "engine/Color.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

// How the game's interface looks: the screen camera, the buttons, panels and labels on the screen
// layer, and the decorations behind the boards. Interface sizes are in screen units: the screen
// camera shows ScreenHalfHeight of them above and below the window's middle, whatever the window's
// size, so a 390 x 844 phone window is about 5.5 units wide and a 720 x 1280 one 6.75.
namespace View::Scene::ShellLook
{

inline constexpr float ScreenHalfHeight = 6.0f;
inline constexpr glm::vec3 ScreenCameraPosition{0.0f, 0.0f, -10.0f};
// Canvas pixels per screen unit: label font sizes are given in these pixels.
inline constexpr float UnitsPerPixel = 0.01f;

// Text on the dark background and on panels.
inline constexpr Engine::Color TextColor = Engine::FromBytes(232, 238, 245);
inline constexpr Engine::Color DimTextColor = Engine::FromBytes(150, 165, 182);

// A button: a rounded box whose face carries an icon or a word. The buttons lean back a little,
// so their sides show and a press visibly sinks them.
inline constexpr float ButtonSide = 1.1f;
inline constexpr float ButtonDepth = 0.45f;
inline constexpr float ButtonLean = 18.0f; // degrees about x
inline constexpr Engine::Color ButtonColor = Engine::FromBytes(58, 104, 158);
inline constexpr Engine::Color ButtonOffColor = Engine::FromBytes(62, 70, 82);
inline constexpr Engine::Color ButtonTextColor = Engine::FromBytes(245, 248, 252);
inline constexpr int IconFontSize = 64;
inline constexpr int WordFontSize = 34;

// The top bar: buttons at the upper right, this far in from the corner (to the button's middle).
inline constexpr glm::vec2 CornerInset{0.8f, 0.85f};
inline constexpr float ButtonGap = 0.25f;

// The move display (MoveDisplayPanel.h, drawn for a screen of MoveLook::ScreenHalfHeight units,
// scaled to these) at the upper left corner: its panel's middle this far from the corner.
inline constexpr glm::vec2 MoveDisplayOffset{1.2f, -0.95f};

// Panels: a sprite of one colour with a slightly lighter frame.
inline constexpr Engine::Color PanelColor = Engine::FromBytes(26, 33, 44, 245);
inline constexpr Engine::Color PanelFrameColor = Engine::FromBytes(64, 80, 102);
inline constexpr float PanelFrame = 0.06f;
inline constexpr Engine::Color ShadeColor = Engine::FromBytes(6, 9, 13, 190);

// The settings panel: centred, pushed this far to the right while it is hidden (off a window three
// times as wide as high); its rows this far in from its sides.
inline constexpr glm::vec2 SettingsSize{5.0f, 6.8f};
inline constexpr float SettingsHiddenX = 24.0f;
inline constexpr float SettingsInset = 0.35f;
inline constexpr float SettingsDrop = 0.45f; // below the middle, clear of the top bar

// The offer panel's card.
inline constexpr glm::vec2 OfferSize{5.0f, 4.4f};
inline constexpr glm::vec2 OfferButtonSize{2.0f, 0.9f};

// The scroll helper: a hint near the bottom edge, high enough to leave room for the frame time
// readout under it. The navigation slides it 5 units of its holder out of sight; the holder
// stretches them to 25 screen units, past the side of a window three times as wide as high.
inline constexpr float HelperRise = 1.4f;
inline constexpr glm::vec2 HelperSize{4.8f, 1.0f};
inline constexpr float HelperSlideStretch = 5.0f;

// The frame time readout of the development aids: its text's lower left corner this share of the
// window's height in from the left edge and up from the bottom one (0.24 screen units).
inline constexpr float FpsInset = 0.02f;

// Decorations: faint shapes far behind the boards, a little lighter than the background.
inline constexpr Engine::Color DecorationColor = Engine::FromBytes(22, 29, 39);
inline constexpr Engine::Color DecorationLightColor = Engine::FromBytes(25, 33, 44);
inline constexpr float DecorationDepth = 60.0f;

} // namespace View::Scene::ShellLook
