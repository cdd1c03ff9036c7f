#pragma once

#include "engine/audio/AudioClip.h"
#include "view/scene/Templates.h"

#include <string>
#include <vector>

namespace Engine
{
class Camera;
class PreferenceStore;
class SceneObject;
class World;
} // namespace Engine

namespace View::Control
{
class GameAudio;
class GameDef;
class MoveDisplay;
} // namespace View::Control

namespace View::Scene
{

// What the application hands the scene: the clips, in the order of MusicClip and GameClip, and the
// preference store that keeps the player's switches (it must outlive the world).
struct SceneSetup
{
    std::vector<Engine::AudioClip> MusicClips;
    std::vector<Engine::AudioClip> SfxClips;
    Engine::PreferenceStore* Preferences = nullptr;
};

// The shell of the game scene, made in this order: the definitions object first (every other
// behaviour reads it), the object tagged "GameAudio", the orthographic main camera tagged
// "MainCamera" on the calm dark background, the interface's screen camera, and the move display
// at the top of the window (see MoveDisplayPanel.h), all before any board.
struct GameScene
{
    Control::GameDef* Definitions = nullptr;
    Control::GameAudio* Audio = nullptr;
    Engine::Camera* Camera = nullptr;
    Engine::Camera* ScreenCamera = nullptr;
    Control::MoveDisplay* MoveDisplay = nullptr;
    Scene::Templates Templates;
};

// Throws std::invalid_argument without a preference store.
GameScene BuildScene(Engine::World& world, const SceneSetup& setup);

// A new board object made from the scene's board template, named name, at the world's origin.
Engine::SceneObject& CreateBoard(Engine::World& world, const Templates& templates, std::string name);

} // namespace View::Scene
