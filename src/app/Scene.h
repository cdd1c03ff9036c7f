#pragma once

namespace Engine
{
class AudioPlayer;
class PreferenceStore;
class World;
} // namespace Engine

namespace App
{

// Which scene a run shows: one level's board on its own (watched or played), or, with neither
// asked for, the game's default scene.
struct SceneChoice
{
    int ShowLevel = -1;
    int PlayLevel = -1;
    // With ShowLevel: take the board away after this many seconds (negative: never).
    double TakeAwayAfter = -1.0;
};

// Builds the scene the application runs into `world`: the one call the desktop and the web page
// both make, after installing the level store and opening the player's preferences.
void BuildScene(Engine::World& world, Engine::AudioPlayer& audio, const SceneChoice& choice,
                Engine::PreferenceStore& preferences);

} // namespace App
