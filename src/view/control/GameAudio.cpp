/*
 * Plays the looping music and the one-shot sounds through the world's AudioPlayer and stores the
 * two switches as preferences. One source and one fade tween stand for the current music, and
 * Play, SetMusicEnabled and OnDestroy all act on that pair. Sound effects are started and not
 * tracked.
 */
#include "view/control/GameAudio.h"

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/tween/TweenSystem.h"

#include <fmt/format.h>
#include <utility>

namespace View::Control
{

GameAudio::GameAudio(Engine::SceneObject& owner, Engine::PreferenceStore& preferences,
                     std::vector<Engine::AudioClip> musicClips, std::vector<Engine::AudioClip> sfxClips)
    : Behaviour(owner), MusicClips(std::move(musicClips)), SfxClips(std::move(sfxClips)),
      _preferences(preferences)
{
}

void GameAudio::Start()
{
    // Must come before the stored switches are applied: with the music switched off, Play would
    // refuse to start it, and SetMusicEnabled only changes the volume, so turning the music on
    // later would find nothing playing.
    StartMusic();
    for (std::string_view key : {MusicStatusKey, SfxStatusKey})
    {
        if (!_preferences.HasKey(key))
            _preferences.SetInt(key, 0);
    }
    SetMusicEnabled(_preferences.GetInt(MusicStatusKey) == 0);
    SetSfxEnabled(_preferences.GetInt(SfxStatusKey) == 0);
}

void GameAudio::OnDestroy()
{
    // The music belongs to this object; it does not play on without it.
    _musicSource.Stop();
}

void GameAudio::StartMusic()
{
    Play(MusicClip::Ambient02, 3.0f, 0.0f, MusicVolume, 32.0f);
}

template <typename Clip>
const Engine::AudioClip* GameAudio::ClipOf(const std::vector<Engine::AudioClip>& clips, Clip clip,
                                           std::string_view kind) const
{
    // The enum's value is the index, so the order of the clips matters. With 3 clips, value 3 is
    // out of range: it logs a warning and gives null.
    const auto index = static_cast<std::size_t>(clip);
    if (index < clips.size())
        return &clips[index];
    Engine::Log::Warning(fmt::format("Game audio: no {} clip {} (the scene gave {}), playing nothing", kind,
                                     index, clips.size()));
    return nullptr;
}

void GameAudio::Play(GameClip clip, float delay, float volume, float startTime)
{
    if (!Enabled() || !_sfxEnabled)
        return;
    Engine::AudioPlayer* player = Engine::AudioPlayer::Find(World());
    // Looked up even without a player, so a missing clip is still logged.
    const Engine::AudioClip* sound = ClipOf(SfxClips, clip, "sound");
    if (player != nullptr && sound != nullptr)
        player->PlayOneShot(*sound, volume, delay, startTime);
}

void GameAudio::Play(MusicClip clip, float fadeTime, float delay, float volume, float startTime)
{
    if (!Enabled() || !_musicEnabled)
        return;
    Engine::AudioPlayer* player = Engine::AudioPlayer::Find(World());
    const Engine::AudioClip* music = ClipOf(MusicClips, clip, "music");
    if (player == nullptr || music == nullptr)
        return;
    // One piece at a time: a new one replaces the old rather than playing over it.
    Engine::TweenSystem& tweens = Engine::TweenSystem::Of(World());
    // The fade's callback writes to whatever _musicSource holds, so an old fade left running would
    // drive the new piece's volume.
    tweens.Cancel(_musicVolumeTweenId);
    _musicSource.Stop();
    // Starts silent, and the fade below has the same delay, so it begins together with the sound.
    _musicSource = player->PlayLooping(*music, 0.0f, delay, startTime);
    _musicVolumeTweenId =
        tweens.Value(&Owner(), 0.0f, volume, fadeTime, [this](float value) { _musicSource.SetVolume(value); })
            .SetDelay(delay)
            .SetEase(Engine::EaseType::InOutSine);
}

void GameAudio::SetMusicEnabled(bool enabled)
{
    // A fade still running would overwrite the volume set below. Setting the same state again
    // leaves the fade alone, as at start when the stored switch is on.
    if (enabled != _musicEnabled)
        Engine::TweenSystem::Of(World()).Cancel(_musicVolumeTweenId);
    _musicEnabled = enabled;
    _musicSource.SetVolume(enabled ? MusicVolume : 0.0f);
    // The stored value is inverted: 1 means off.
    _preferences.SetInt(MusicStatusKey, enabled ? 0 : 1);
}

void GameAudio::SetSfxEnabled(bool enabled)
{
    // Only gates later calls of Play.
    _sfxEnabled = enabled;
    _preferences.SetInt(SfxStatusKey, enabled ? 0 : 1);
}

} // namespace View::Control
