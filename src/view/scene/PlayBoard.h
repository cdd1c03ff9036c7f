#pragma once

#include "engine/Color.h"
#include "engine/scene/Template.h"
#include "view/scene/Templates.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>

namespace Engine
{
class SceneObject;
class World;
} // namespace Engine

namespace View::Scene
{

// How a playable board's title panel looks: where its canvas sits before the layout places it
// over the board's top edge (one grid step above it), its size and its text.
namespace PlayLook
{
inline constexpr glm::vec3 TitlePlacement{0.0f, 1.6f, 0.0f};
inline constexpr glm::vec2 TitleCanvasPixels{640.0f, 80.0f};
inline constexpr float TitleUnitsPerPixel = 0.02f;
inline constexpr int TitleFontSize = 44;
inline constexpr Engine::Color TitleEnableColor = Engine::FromBytes(236, 242, 248);
inline constexpr Engine::Color TitleDisableColor = Engine::FromBytes(236, 242, 248, 90);

// The tutorial cursor: the backend's hand image "CursorHand" (64 pixels square, the tip of its
// index finger at pixel (26, 3) from the top left), a grid step and a quarter across, nearly
// opaque. It stands CursorLift board units towards the camera, in front of anything on the board,
// arcs standing on their nodes included, and is placed so that the fingertip rests on the node
// to swipe from.
inline constexpr const char* CursorImage = "CursorHand";
inline constexpr int CursorImagePixels = 64;
inline constexpr glm::vec2 CursorFingertipPixel{26.5f, 3.5f};
inline constexpr float CursorSize = 2.5f;
inline constexpr Engine::Color CursorColor = Engine::FromBytes(255, 255, 255, 240);
inline constexpr float CursorLift = 20.0f;
inline constexpr int CursorSortingOrder = 10;
} // namespace PlayLook

// The template of a board the player plays: the scene's board (layout, views, lattice, sound)
// with the board controller, the board animations, the swipe input and the move queue, a
// "PuzzleInfo" child carrying the title panel (a world-space canvas with one label), and a
// "Cursor" child, the tutorial cursor (a sprite of the hand image with its CursorSwipe).
Engine::Template MakePlayBoard(const Templates& templates);

// A new playable board named name, at the world's origin, awoken.
Engine::SceneObject& CreatePlayBoard(Engine::World& world, const Templates& templates, std::string name);

} // namespace View::Scene
