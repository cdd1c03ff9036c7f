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
} // namespace PlayLook

// The template of a board the player plays: the scene's board (layout, views, lattice, sound)
// with the board controller, the board animations, the swipe input and the move queue, and a
// "PuzzleInfo" child carrying the title panel (a world-space canvas with one label).
Engine::Template MakePlayBoard(const Templates& templates);

// A new playable board named name, at the world's origin, awoken.
Engine::SceneObject& CreatePlayBoard(Engine::World& world, const Templates& templates, std::string name);

} // namespace View::Scene
