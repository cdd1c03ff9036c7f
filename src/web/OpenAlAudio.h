#pragma once

#include "engine/audio/AudioBackend.h"
#include "platform/SoundSynth.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace Web
{

// The game's sounds through the browser's OpenAL (Web Audio underneath). The effects are made a
// part a frame after the first frame and each uploaded on a frame of its own (one played before
// its turn is made at once, see SoundSynth::EffectBank); the music is made a part per frame (the page has no
// threads), and a loop asked for before it is ready starts once it is. Browsers keep sound suspended until
// the user's first gesture: Resume() is called then. Without an audio device the game stays silent.
class OpenAlAudio final : public Engine::AudioBackend
{
public:
    OpenAlAudio();
    OpenAlAudio(const OpenAlAudio&) = delete;
    OpenAlAudio& operator=(const OpenAlAudio&) = delete;
    ~OpenAlAudio() override;

    // Lets the page's sound start (on a touch end, mouse press or key press).
    void Resume();
    bool Open() const { return _device != nullptr && _context != nullptr; }
    bool MusicReady() const { return _musicMade == _music.size(); }
    // What the last Update spent its time on (milliseconds): the page's figures show it.
    struct UpdateWork
    {
        double EffectMs = 0.0;
        double MusicMs = 0.0;
        double TotalMs = 0.0;
    };
    const UpdateWork& LastUpdate() const { return _lastUpdate; }

    void Update(double now) override;
    Engine::VoiceId Start(const Engine::AudioClip& clip, float volume, float startTime, bool loop) override;
    void SetVolume(Engine::VoiceId voice, float volume) override;
    void Stop(Engine::VoiceId voice) override;

private:
    static constexpr std::size_t Sources = 24;

    struct Voice
    {
        ALuint Source = 0;
        Engine::VoiceId Id = 0;
        // A music loop waiting to be made: which one, where to start, looping or not.
        std::optional<std::size_t> WaitingForMusic;
        float StartTime = 0.0f;
        float Volume = 1.0f;
        bool Loop = false;
    };

    // Update's work: the next effect or part of the music, and the voices that have ended.
    void UpdateSounds();
    void Play(Voice& voice, ALuint buffer, float volume, float startTime, bool loop);
    // The buffer of effect `index`, made and uploaded now if it was not yet.
    ALuint EffectBuffer(std::size_t index);
    Voice* Find(Engine::VoiceId id);

    ALCdevice* _device = nullptr;
    ALCcontext* _context = nullptr;
    Platform::SoundSynth::EffectBank _bank;
    // The effect whose last part was made this frame, uploaded on the next.
    std::optional<std::size_t> _toUpload;
    std::array<ALuint, Platform::SoundSynth::EffectNames.size()> _effects{};
    std::array<ALuint, Platform::SoundSynth::MusicNames.size()> _music{};
    // The loops in the order they are made (the game starts with Ambient02).
    std::array<std::size_t, Platform::SoundSynth::MusicNames.size()> _musicOrder{1, 0};
    std::size_t _musicMade = 0;
    std::optional<Platform::SoundSynth::MusicMaker> _maker;
    std::array<Voice, Sources> _voices{};
    Engine::VoiceId _nextId = 1;
    UpdateWork _lastUpdate;
};

} // namespace Web
