#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/scene/Behaviour.h"
#include "engine/tween/TweenId.h"
#include "view/control/GameClip.h"

#include <string_view>
#include <vector>

namespace Engine
{
class PreferenceStore;
}

namespace View::Control
{

// The game's one audio player: the background music with its fade-in, the sound effects, and the
// player's music and sound switches, kept in the preference store. It sits on the object tagged
// "GameAudio"; boards play through their GameBoardAudio forwarder.
//
// The scene hands it the preference store and the clips (in the order of MusicClip and GameClip);
// the sounds go out through the world's AudioPlayer, and without one the game is silent.
//
// Before the first frame it starts the music (StartMusic), creates the two switch keys if they
// are missing (0, on) and then applies the stored switches, so music that is stored as off starts
// and is silenced at once, playing on at volume 0.
class GameAudio final : public Engine::Behaviour
{
public:
    static constexpr std::string_view Tag = "GameAudio";
    // Preference keys; 1 means the channel is off, 0 that it is on.
    static constexpr std::string_view MusicStatusKey = "music.status";
    static constexpr std::string_view SfxStatusKey = "sfx.status";
    static constexpr float MusicVolume = 0.2f;

    GameAudio(Engine::SceneObject& owner, Engine::PreferenceStore& preferences,
              std::vector<Engine::AudioClip> musicClips = {}, std::vector<Engine::AudioClip> sfxClips = {});

    // Indexed by MusicClip and GameClip; set in the scene.
    std::vector<Engine::AudioClip> MusicClips;
    std::vector<Engine::AudioClip> SfxClips;

    void Start() override;
    void OnDestroy() override;

    // A sound effect at volume, delay seconds from now, startTime seconds into the clip, if this
    // behaviour is enabled and the sound is on.
    void Play(GameClip clip, float delay, float volume, float startTime);
    // Music: the clip loops from startTime, starting after delay at volume 0 and fading in to volume
    // over fadeTime, if this behaviour is enabled and the music is on. It takes the place of the
    // music playing before.
    void Play(MusicClip clip, float fadeTime, float delay, float volume, float startTime);
    // The music of the start: the second piece from 32 s into it, fading in to MusicVolume over 3 s.
    void StartMusic();

    bool MusicEnabled() const { return _musicEnabled; }
    // Stops the fade-in when the switch changes; the music goes to MusicVolume or 0 at once.
    void SetMusicEnabled(bool enabled);
    bool SfxEnabled() const { return _sfxEnabled; }
    // Sounds already playing go on.
    void SetSfxEnabled(bool enabled);

    // The music playing, once started.
    const Engine::AudioSource& MusicSource() const { return _musicSource; }

private:
    template <typename Clip>
    const Engine::AudioClip* ClipOf(const std::vector<Engine::AudioClip>& clips, Clip clip,
                                    std::string_view kind) const;

    Engine::PreferenceStore& _preferences;
    Engine::AudioSource _musicSource;
    Engine::TweenId _musicVolumeTweenId;
    bool _musicEnabled = true;
    bool _sfxEnabled = true;
};

} // namespace View::Control
