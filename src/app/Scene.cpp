#include "app/Scene.h"

#include "app/PlayLevel.h"
#include "app/ShowLevel.h"
#include "platform/SoundSynth.h"
#include "view/scene/GameScene.h"
#include "view/scene/GameShell.h"

#include <utility>

namespace App
{

void BuildScene(Engine::World& world, const SceneChoice& choice, const SceneServices& services)
{
    View::Scene::SceneSetup setup;
    setup.MusicClips = Platform::SoundSynth::MusicClips();
    setup.SfxClips = Platform::SoundSynth::EffectClips();
    setup.Preferences = &services.Preferences;
    if (choice.PlayLevel >= 0)
    {
        PlayLevel::Build(world, setup, choice.PlayLevel);
    }
    else if (choice.ShowLevel >= 0)
    {
        ShowLevel::Build(world, setup, choice.ShowLevel, choice.TakeAwayAfter);
    }
    else
    {
        View::Scene::ShellSetup game;
        game.Scene = std::move(setup);
        game.Analytics = &services.Analytics;
        game.AdGameId = choice.AdGameId;
        game.DecorativeMotion = choice.DecorativeMotion;
        game.Dev = choice.Dev;
        View::Scene::BuildGame(world, game);
    }
}

} // namespace App
