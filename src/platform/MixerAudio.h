#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "platform/SdlHandles.h"
#include "platform/SoundSynth.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace Platform
{

// The game's sounds through SDL2_mixer: the eighteen effects play on mixer channels, looping clips
// (the music) stream through the mixer's music hook so they can start anywhere and loop cleanly.
// Without a sound device it falls back to SDL's dummy driver, and without that it stays silent:
// the game never fails for want of sound. The effects are made after the first frame, one a frame
// (see SoundSynth::EffectBank), and one played before its turn is made at once. A music loop is
// made as it plays, a mixer buffer at a time on the audio thread, and never held whole; the first
// time it is played, a worker thread prepares it (finds its loudness), and it starts once ready.
class MixerAudio final : public Engine::AudioBackend
{
public:
    MixerAudio();
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;
    ~MixerAudio() override;

    // The clips the scene plays, by the game's enumerations (names and lengths).
    static std::vector<Engine::AudioClip> EffectClips();
    static std::vector<Engine::AudioClip> MusicClips();

    // The SDL audio driver in use ("pulseaudio", "alsa", "dummy", ...), empty when silent.
    const std::string& Driver() const { return _driver; }
    // Blocks until the music loops asked for so far are ready to play (tests).
    void WaitForMusic();
    // How many of the effects are made so far.
    std::size_t EffectsMade() const { return _bank.MadeCount(); }
    // Whether music loop `index` has been prepared; it is once it was first played.
    bool MusicPrepared(std::size_t index) const;

    void Update(double now) override;
    Engine::VoiceId Start(const Engine::AudioClip& clip, float volume, float startTime, bool loop) override;
    void SetVolume(Engine::VoiceId voice, float volume) override;
    void Stop(Engine::VoiceId voice) override;

private:
    static constexpr int Channels = 16;
    static constexpr std::size_t Streams = 4;

    // Samples of one clip: interleaved frames of `ChannelCount` channels at `Rate`.
    struct Samples
    {
        std::span<const std::int16_t> Data;
        int ChannelCount = 1;
        int Rate = 44100;
        std::size_t Frames() const { return Data.size() / static_cast<std::size_t>(ChannelCount); }
    };
    // A looping voice, mixed by the music hook on the audio thread: an effect's samples, or music.
    struct Stream
    {
        const Samples* Clip = nullptr;
        const SoundSynth::MusicLoop* Music = nullptr;
        double Position = 0.0; // frames into the clip
        float Volume = 0.0f;
        float AppliedVolume = 0.0f; // ramps towards Volume, one mixer buffer at a time
        Engine::VoiceId Voice = 0;
        bool Loop = true;
        bool WaitingForMusic = false;
        std::size_t MusicIndex = 0;
        float StartTime = 0.0f;
    };

    bool Free(const Stream& stream) const;
    void PrepareMusic(std::size_t index);
    static void MixStreams(void* self, std::uint8_t* stream, int length);
    void Mix(std::int16_t* out, std::size_t frames);
    // The effect of that name, made now if it was not yet; nullptr for another name.
    const Samples* FindEffect(const std::string& name, std::size_t& index);
    // Effect `index` and its mixer chunk, made now if they were not yet.
    const Samples& MakeEffect(std::size_t index);
    Engine::VoiceId NextVoice(std::uint64_t kind, std::uint64_t slot);

    std::string _driver;
    bool _open = false;
    SoundSynth::EffectBank _bank;
    std::array<Samples, SoundSynth::EffectBank::Count> _effects;
    std::array<MixChunkPtr, SoundSynth::EffectBank::Count> _chunks;
    // Chunks that start part-way into an effect, per channel, freed when the channel is reused.
    std::array<MixChunkPtr, Channels> _offsetChunks;
    std::array<Engine::VoiceId, Channels> _channelVoices{};

    // Each music loop once prepared; the worker that prepares it writes it, then sets its flag.
    std::array<std::unique_ptr<SoundSynth::MusicLoop>, SoundSynth::MusicNames.size()> _music;
    std::array<std::atomic<bool>, SoundSynth::MusicNames.size()> _musicReady{};
    std::array<std::jthread, SoundSynth::MusicNames.size()> _musicWorkers;
    // The stretch of music one mixer buffer reads, made on the audio thread.
    std::vector<std::int16_t> _musicWindow;

    std::mutex _streamLock; // between the main thread and the audio thread
    std::array<Stream, Streams> _streams{};
    std::uint64_t _voiceCounter = 0;
};

} // namespace Platform
