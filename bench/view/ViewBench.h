#pragma once

// What the view benchmarks share: a sound backend that costs nothing, and the level they load.
#include "core/game/GameBoard.h"
#include "core/game/Levels.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/prefs/PreferenceStore.h"
#include "view/control/GameClip.h"
#include "view/scene/GameScene.h"

#include <cstddef>
#include <string>
#include <vector>

namespace ViewBench
{

// Plays nothing and records nothing, so the figures are the game's own.
class NullAudio final : public Engine::AudioBackend
{
public:
    void Update(double) override {}
    Engine::VoiceId Start(const Engine::AudioClip&, float, float, bool) override { return ++_voices; }
    void SetVolume(Engine::VoiceId, float) override {}
    void Stop(Engine::VoiceId) override {}

private:
    Engine::VoiceId _voices = 0;
};

// The level with the most views.
inline int LargestLevel()
{
    int best = 0;
    std::size_t most = 0;
    for (int level = 0; level < Core::Game::Levels::LevelCount(); ++level)
    {
        const auto board = Core::Game::Levels::BuildLevel(level, true);
        if (board == nullptr)
            continue;
        const std::size_t views = board->Nodes().size() + board->Fields().size() + board->Arcs().size();
        if (views > most)
        {
            most = views;
            best = level;
        }
    }
    return best;
}

// The scene's set-up with named clips, and the preferences on the benchmark's folder.
inline View::Scene::SceneSetup SceneSetup(Engine::PreferenceStore& preferences)
{
    std::vector<Engine::AudioClip> effects;
    for (int i = 0; i < View::Control::GameClipCount; ++i)
        effects.emplace_back("Effect" + std::to_string(i), 1.0f);
    View::Scene::SceneSetup setup;
    setup.MusicClips = {Engine::AudioClip("Ambient01", 60.0f), Engine::AudioClip("Ambient02", 60.0f)};
    setup.SfxClips = effects;
    setup.Preferences = &preferences;
    return setup;
}

} // namespace ViewBench
