#pragma once

#include "engine/Color.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Engine
{
class Camera;
class World;
} // namespace Engine

namespace View::Control
{
class MoveDisplay;
}

namespace View::Scene
{

// How the move display looks, in the units of the screen camera (ScreenHalfHeight of them from the
// window's middle to its top edge, whatever its size in pixels, so the display keeps its share of
// a phone's height). Panels are flattened rounded boxes; texts are canvas labels.
namespace MoveLook
{
// The interface camera: screen layer, ScreenHalfHeight units above and below the window's middle.
inline constexpr float ScreenHalfHeight = 10.0f;
inline constexpr glm::vec3 ScreenCameraPosition{0.0f, 0.0f, -10.0f};

// The display hangs from the middle of the window's top edge, its centre this far below it.
inline constexpr glm::vec2 TopOffset{0.0f, -2.0f};

inline constexpr float UnitsPerPixel = 0.02f;

// The move counter's panel, with a caption over the count.
inline constexpr glm::vec3 PanelSize{3.0f, 2.3f, 0.4f};
inline constexpr Engine::Color PanelColor = Engine::FromBytes(40, 54, 72);
inline constexpr glm::vec3 CaptionPlace{0.0f, 0.62f, -0.25f};
inline constexpr int CaptionFontSize = 22;
inline constexpr Engine::Color CaptionColor = Engine::FromBytes(160, 182, 204);
inline constexpr glm::vec3 CountPlace{0.0f, -0.25f, -0.25f};
inline constexpr int CountFontSize = 66;
inline constexpr Engine::Color CountColor = Engine::FromBytes(244, 248, 252);

// The best score's sub-panel, tucked under the counter's panel (and a little behind it).
inline constexpr glm::vec3 BestPlace{0.0f, -1.8f, 0.15f};
inline constexpr glm::vec3 BestPanelSize{2.6f, 1.1f, 0.3f};
inline constexpr Engine::Color BestPanelColor = Engine::FromBytes(78, 62, 30);
inline constexpr glm::vec3 BestCaptionPlace{-0.62f, 0.0f, -0.2f};
inline constexpr int BestCaptionFontSize = 22;
inline constexpr glm::vec3 BestCountPlace{0.52f, 0.0f, -0.2f};
inline constexpr int BestCountFontSize = 36;
inline constexpr Engine::Color BestColor = Engine::FromBytes(250, 218, 128);
} // namespace MoveLook

// The interface camera: the camera of the screen layer, drawn over the world.
Engine::Camera& CreateScreenCamera(Engine::World& world);

// The move display on the screen layer, pinned to the top of the window: an anchor object holding
// the object tagged "MoveDisplay" (with the MoveDisplay behaviour and a collider over its panel, so
// a press on it never reaches the board below), its labels tagged "MoveText" (showing "0") and
// "HighscoreText" (showing "9999", no best score), and the best score's sub-panel tagged
// "HighscoreDisplay". Make it before any board wakes: the boards look it up by its tag then.
Control::MoveDisplay& CreateMoveDisplay(Engine::World& world);

} // namespace View::Scene
