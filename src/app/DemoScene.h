#pragma once

#include "engine/Color.h"
#include "engine/audio/AudioPlayer.h"

#include <array>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Engine
{
class World;
class PreferenceStore;
} // namespace Engine

namespace App
{

// The scene shown until the game's own scene exists: a small board of nodes joined by arcs, a
// partly transparent free field, a glowing final node with sparkles, a title on a world canvas and
// a hint on the screen. The nodes breathe and one arc slides to and fro; every swipe and tap the
// engine's recognizers report is logged and heard. The second ambient loop plays from 32 s in.
namespace DemoScene
{

// The layout, in world units; the image tests look for these shapes and colours.
inline constexpr glm::vec3 CameraPosition{0.0f, 0.0f, -10.0f};
inline constexpr float CameraSize = 8.0f; // half the view's height
inline constexpr Engine::Color Background{0.11f, 0.13f, 0.22f, 1.0f};
inline constexpr float NodeSize = 1.3f;
inline constexpr std::array<glm::vec2, 4> IslandNodes{
    {{-2.0f, -2.0f}, {2.0f, -2.0f}, {-2.0f, 2.0f}, {2.0f, 2.0f}}};
inline constexpr glm::vec2 FinalNode{2.0f, 5.5f};
inline constexpr Engine::Color IslandColor{0.96f, 0.55f, 0.22f, 1.0f};
inline constexpr Engine::Color FinalColor{0.25f, 0.78f, 0.80f, 1.0f};
// Arcs: lower row and left column; a free field on the right column and one up to the final node.
inline constexpr Engine::Color ArcColor{0.93f, 0.93f, 0.88f, 1.0f};
inline constexpr Engine::Color FieldColor{0.55f, 0.75f, 1.0f, 0.3f};
inline constexpr glm::vec2 TitlePosition{0.0f, -6.0f};
inline constexpr const char* Title = "Tarvex";

// With the player's preferences, the demo keeps its swipes (see the hint line): their count in the
// preferences and, through the installed level store, the level to open next.
void Build(Engine::World& world, Engine::AudioPlayer& audio, Engine::PreferenceStore* preferences = nullptr);

} // namespace DemoScene
} // namespace App
