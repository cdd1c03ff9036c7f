#pragma once

#include "../levels/LevelFixtures.h"
#include "LevelStoreFolder.h"
#include "SceneClips.h"
#include "engine/World.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/prefs/PreferenceStore.h"
#include "view/control/GameClip.h"
#include "view/game/PuzzleSpawner.h"
#include "view/scene/GameScene.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace Testing
{

// Frames of 1/64 s: exact in binary, so sums of frames carry no rounding.
inline constexpr float Frame = 1.0f / 64.0f;

// The game scene with one board object, on a silent backend that records what is played, with
// the level store on a fresh folder.
struct BoardScene
{
    // The saved pack holds the given levels; none: the store starts from the built-in pack.
    explicit BoardScene(const std::vector<Core::Game::Level>& levels = {})
        : store(levels.empty() ? std::string() : Fixtures::Write(Fixtures::PackOf(levels))),
          preferences(store.Path())
    {
        world.AddSystem<Engine::AudioPlayer>(backend);
        scene = View::Scene::BuildScene(world, ViewTest::SceneSetupWith(preferences));
        board = &View::Scene::CreateBoard(world, scene.Templates, "PuzzleGame (test)");
        spawner = board->GetComponent<View::Game::PuzzleSpawner>();
        // The first frame starts the music; the tests hear only what comes after.
        world.Advance(Frame);
        backend.Clear();
    }

    void Run(float seconds)
    {
        for (long frames = std::lround(seconds / Frame); frames > 0; --frames)
            world.Advance(Frame);
    }

    // The one-shots started so far.
    std::vector<Engine::AudioEvent> Effects() const
    {
        std::vector<Engine::AudioEvent> starts = backend.Starts();
        std::erase_if(starts, [](const Engine::AudioEvent& event) { return event.Loop; });
        return starts;
    }

    LevelStoreFolder store;
    Engine::SilentAudioBackend backend;
    Engine::PreferenceStore preferences;
    Engine::World world;
    View::Scene::GameScene scene;
    Engine::SceneObject* board = nullptr;
    View::Game::PuzzleSpawner* spawner = nullptr;
};

} // namespace Testing
