#pragma once

#include <string>

namespace Engine
{
class PreferenceStore;
class World;
} // namespace Engine

namespace View::Control
{
class AnalyticsService;
}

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
// both make, after installing the level store and opening the player's stores.
void BuildScene(Engine::World& world, const SceneChoice& choice, const SceneServices& services);

} // namespace App
