#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/prefs/PreferenceStore.h"
#include "view/control/GameClip.h"
#include "view/scene/GameScene.h"

#include <array>
#include <vector>

namespace ViewTest
{

// The game's sound effects by name, in the order of GameClip, as the test scenes hand them in.
inline constexpr std::array<const char*, View::Control::GameClipCount> EffectNames{
    "GameStart",     "WinBoard",    "NodeEnter",   "NodeLeave",   "MovePushHigh", "MovePullHigh",
    "MovePullMid",   "MovePushMid", "MovePullLow", "MovePushLow", "ArcMoveHigh",  "NodeRotate90",
    "InvalidRotate", "MenuSelect",  "GameEnd",     "LevelEnable", "ArcMoveMid",   "ArcMoveLow"};

// The effects as clips of 2 s each.
inline std::vector<Engine::AudioClip> EffectClips()
{
    std::vector<Engine::AudioClip> clips;
    clips.reserve(EffectNames.size());
    for (const char* name : EffectNames)
        clips.emplace_back(name, 2.0f);
    return clips;
}

// The two music loops, 64 s each.
inline std::vector<Engine::AudioClip> MusicClips()
{
    return {Engine::AudioClip("Ambient01", 64.0f), Engine::AudioClip("Ambient02", 64.0f)};
}

// What a test scene is built with: those clips and the player's switches in `preferences`.
inline View::Scene::SceneSetup SceneSetupWith(Engine::PreferenceStore& preferences)
{
    View::Scene::SceneSetup setup;
    setup.MusicClips = MusicClips();
    setup.SfxClips = EffectClips();
    setup.Preferences = &preferences;
    return setup;
}

} // namespace ViewTest
