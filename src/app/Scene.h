#pragma once

#include "view/control/ButtonType.h"
#include "view/scene/GameShell.h"

#include <glm/vec2.hpp>
#include <optional>
#include <string>

namespace Engine
{
class PreferenceStore;
class World;
} // namespace Engine

namespace View::Control
{
class AnalyticsService;
} // namespace View::Control

namespace App
{

// Which scene a run shows, and how: one level's board on its own (watched or played), or, with
// neither asked for, the whole game.
struct SceneChoice
{
    int ShowLevel = -1;
    int PlayLevel = -1;
    // With ShowLevel: take the board away after this many seconds (negative: never).
    double TakeAwayAfter = -1.0;
    // The game's ad service identifier (empty: no advertisement is ever ready).
    std::string AdGameId;
    // The decorations turn and swing; off, they stand still.
    bool DecorativeMotion = true;
    // The development aids: the frame time readout, the game's pointer and swipe particles.
    bool Dev = false;
};

// What the scene is made with besides the world: the player's switches and the analytics service
// of the run. Both must outlive the world.
struct SceneServices
{
    Engine::PreferenceStore& Preferences;
    View::Control::AnalyticsService& Analytics;
};

// Builds the scene the application runs into `world`: the one call the desktop and the web page
// both make, after installing the level store and opening the player's stores. The game's parts
// when the whole game was built.
std::optional<View::Scene::GameShell> BuildScene(Engine::World& world, const SceneChoice& choice,
                                                 const SceneServices& services);

// The level the game's list has selected (the one played in play mode); -1 in a scene without
// the game's list.
int SelectedLevel(const Engine::World& world);
// Where the node at grid point (x, y) of the selected level's board rests on the screen, in pixels
// from the lower left; nullopt in a scene without the game's list. Scripted input (the page's
// tests) aims with it.
std::optional<glm::vec2> NodeOnScreen(const Engine::World& world, int x, int y);
// Where the game's button of that type is on the screen, in pixels from the lower left.
std::optional<glm::vec2> ButtonOnScreen(const Engine::World& world, const View::Scene::GameShell& game,
                                        View::Control::ButtonType type);

} // namespace App
