#include "app/Scene.h"

#include "app/DemoScene.h"
#include "app/PlayLevel.h"
#include "app/ShowLevel.h"
#include "engine/audio/AudioPlayer.h"
#include "platform/SoundSynth.h"
#include "view/scene/GameScene.h"

namespace App
{

void BuildScene(Engine::World& world, Engine::AudioPlayer& audio, const SceneChoice& choice,
                Engine::PreferenceStore& preferences)
{
    if (choice.ShowLevel < 0 && choice.PlayLevel < 0)
    {
        DemoScene::Build(world, audio, &preferences);
        return;
    }
    View::Scene::SceneSetup setup;
    setup.MusicClips = Platform::SoundSynth::MusicClips();
    setup.SfxClips = Platform::SoundSynth::EffectClips();
    setup.Preferences = &preferences;
    if (choice.PlayLevel >= 0)
    {
        PlayLevel::Build(world, setup, choice.PlayLevel);
    }
    else
    {
        ShowLevel::Build(world, setup, choice.ShowLevel, choice.TakeAwayAfter);
    }
}

} // namespace App
