#include "platform/MixerAudio.h"

#include "engine/Log.h"
#include "platform/StreamMixer.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>
#include <dlfcn.h>
#include <limits>
#include <optional>
#include <span>

namespace Platform
{
namespace
{

constexpr int DeviceRate = 44100;
constexpr int DeviceChannels = 2;
constexpr int DeviceBufferFrames = 1024;
// Room for the stretch of music one piece of a mixer buffer reads: at the music's half rate it
// serves about 2000 frames of output, more than a buffer of the size asked for (a larger one is
// mixed in pieces).
constexpr std::size_t MusicWindowFrames = 1024;

// Voice ids: a running count above, the kind and the channel or stream slot in the low byte.
constexpr std::uint64_t ChannelVoice = 0x00;
constexpr std::uint64_t StreamVoice = 0x80;

// ALSA prints every failed probe of a missing card to stderr; the game says it once, itself.
extern "C" void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

void QuietAlsa()
{
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    // SDL has loaded ALSA by now if it uses it; do not load it otherwise.
    if (void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD))
    {
        if (void* set = dlsym(alsa, "snd_lib_error_set_handler"))
        {
            reinterpret_cast<SetHandler>(set)(&IgnoreAlsaError);
        }
        dlclose(alsa);
    }
}

bool OpenDevice()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    {
        return false;
    }
    QuietAlsa();
    if (Mix_OpenAudioDevice(DeviceRate, AUDIO_S16SYS, DeviceChannels, DeviceBufferFrames, nullptr, 0) != 0)
    {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

int MixerVolume(float volume)
{
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

} // namespace

MixerAudio::MixerAudio() : _musicWindow(MusicWindowFrames)
{
    // A machine without a sound card may still start ALSA and then fail to open it: try the
    // system's driver, then the dummy one, then give up on sound.
    std::string reason;
    _open = OpenDevice();
    if (!_open)
    {
        reason = SDL_GetError();
        // Over SDL_AUDIODRIVER too: a driver named there that does not work is no reason for silence.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        _open = OpenDevice();
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }
    if (!_open)
    {
        Engine::Log::Warning("No sound device (" + reason + "); the game plays silently");
        return;
    }
    if (const char* driver = SDL_GetCurrentAudioDriver())
    {
        _driver = driver;
    }
    if (_driver == "dummy" && !reason.empty())
    {
        Engine::Log::Warning("No sound device (" + reason + "); the game plays silently");
    }
    Mix_AllocateChannels(Channels);
    Mix_HookMusic(&MixerAudio::MixStreams, this);
}

MixerAudio::~MixerAudio()
{
    // A game closed early need not wait for its music.
    for (std::jthread& worker : _musicWorkers)
    {
        worker.request_stop();
    }
    if (_open)
    {
        Mix_HookMusic(nullptr, nullptr);
        Mix_HaltChannel(-1);
        for (auto& chunk : _offsetChunks)
        {
            chunk.reset();
        }
        for (auto& chunk : _chunks)
        {
            chunk.reset();
        }
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

std::vector<Engine::AudioClip> MixerAudio::EffectClips()
{
    return SoundSynth::EffectClips();
}

std::vector<Engine::AudioClip> MixerAudio::MusicClips()
{
    return SoundSynth::MusicClips();
}

void MixerAudio::WaitForMusic()
{
    for (std::jthread& worker : _musicWorkers)
    {
        if (worker.joinable())
        {
            worker.join();
        }
    }
}

bool MixerAudio::MusicPrepared(std::size_t index) const
{
    return index < _musicReady.size() && _musicReady[index].load(std::memory_order_acquire);
}

void MixerAudio::PrepareMusic(std::size_t index)
{
    if (_musicWorkers[index].joinable() || MusicPrepared(index))
    {
        return; // on its way, or there
    }
    _musicWorkers[index] = std::jthread(
        [this, index](const std::stop_token& stop)
        {
            auto loop =
                std::make_unique<SoundSynth::MusicLoop>(index, [&stop] { return stop.stop_requested(); });
            if (loop->Frames() > 0)
            {
                _music[index] = std::move(loop);
                _musicReady[index].store(true, std::memory_order_release);
            }
        });
}

bool MixerAudio::Free(const Stream& stream) const
{
    return stream.Clip == nullptr && stream.Music == nullptr && !stream.WaitingForMusic;
}

const MixerAudio::Samples& MixerAudio::MakeEffect(std::size_t index)
{
    Samples& effect = _effects[index];
    if (_chunks[index] == nullptr)
    {
        effect = Samples{_bank.Get(index), 2, SoundSynth::EffectRate};
        // The mixer only reads the samples; the bank keeps them for the backend's life.
        auto* data = const_cast<std::int16_t*>(effect.Data.data());
        _chunks[index].reset(
            Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(data), static_cast<Uint32>(effect.Data.size_bytes())));
    }
    return effect;
}

const MixerAudio::Samples* MixerAudio::FindEffect(const std::string& name, std::size_t& index)
{
    const auto found = std::find(SoundSynth::EffectNames.begin(), SoundSynth::EffectNames.end(), name);
    if (found == SoundSynth::EffectNames.end())
    {
        return nullptr;
    }
    index = static_cast<std::size_t>(found - SoundSynth::EffectNames.begin());
    return &MakeEffect(index);
}

Engine::VoiceId MixerAudio::NextVoice(std::uint64_t kind, std::uint64_t slot)
{
    return (++_voiceCounter << 8U) | kind | slot;
}

void MixerAudio::Update(double now)
{
    static_cast<void>(now);
    if (!_open)
    {
        return;
    }
    // The effects one a frame, from the second frame on: the first one waits for none of them.
    if (const std::optional<std::size_t> made = _bank.Tick())
    {
        MakeEffect(*made);
    }
    // Loops that waited for their music begin now.
    const std::lock_guard lock(_streamLock);
    for (Stream& stream : _streams)
    {
        if (stream.WaitingForMusic && MusicPrepared(stream.MusicIndex))
        {
            stream.WaitingForMusic = false;
            stream.Music = _music[stream.MusicIndex].get();
            stream.Position = static_cast<double>(stream.StartTime) * SoundSynth::MusicRate;
        }
    }
}

Engine::VoiceId MixerAudio::Start(const Engine::AudioClip& clip, float volume, float startTime, bool loop)
{
    if (!_open)
    {
        return 0;
    }
    std::size_t effect = 0;
    const Samples* samples = FindEffect(clip.Name(), effect);
    const auto music = std::find(SoundSynth::MusicNames.begin(), SoundSynth::MusicNames.end(), clip.Name());
    if (samples == nullptr && music == SoundSynth::MusicNames.end())
    {
        return 0;
    }
    startTime = std::max(startTime, 0.0f);
    if (!loop && samples != nullptr)
    {
        const auto skip = static_cast<std::size_t>(static_cast<double>(startTime) * samples->Rate);
        if (skip >= samples->Frames())
        {
            return 0;
        }
        Mix_Chunk* chunk = _chunks[effect].get();
        MixChunkPtr offset;
        if (skip > 0)
        {
            auto* start = const_cast<std::int16_t*>(samples->Data.data()) + skip * 2;
            offset.reset(Mix_QuickLoad_RAW(
                reinterpret_cast<Uint8*>(start),
                static_cast<Uint32>((samples->Frames() - skip) * 2 * sizeof(std::int16_t))));
            chunk = offset.get();
        }
        const int channel = chunk != nullptr ? Mix_PlayChannel(-1, chunk, 0) : -1;
        if (channel < 0 || channel >= Channels)
        {
            return 0; // every channel busy: the sound is skipped
        }
        Mix_Volume(channel, MixerVolume(volume));
        const auto index = static_cast<std::size_t>(channel);
        // The channel was free, so the part-chunk it played before is done with.
        _offsetChunks[index] = std::move(offset);
        _channelVoices[index] = NextVoice(ChannelVoice, index);
        return _channelVoices[index];
    }

    // Loops, and music played once, stream through the hook.
    const std::lock_guard lock(_streamLock);
    const auto free =
        std::find_if(_streams.begin(), _streams.end(), [this](const Stream& s) { return Free(s); });
    if (free == _streams.end())
    {
        return 0;
    }
    const auto slot = static_cast<std::size_t>(free - _streams.begin());
    Stream stream;
    stream.Volume = stream.AppliedVolume = std::clamp(volume, 0.0f, 1.0f);
    stream.Voice = NextVoice(StreamVoice, slot);
    stream.StartTime = startTime;
    stream.Loop = loop;
    if (samples != nullptr)
    {
        stream.Clip = samples;
        stream.Position = static_cast<double>(startTime) * samples->Rate;
    }
    else
    {
        stream.MusicIndex = static_cast<std::size_t>(music - SoundSynth::MusicNames.begin());
        if (MusicPrepared(stream.MusicIndex))
        {
            stream.Music = _music[stream.MusicIndex].get();
            stream.Position = static_cast<double>(startTime) * SoundSynth::MusicRate;
        }
        else
        {
            stream.WaitingForMusic = true;
            PrepareMusic(stream.MusicIndex);
        }
    }
    *free = stream;
    return stream.Voice;
}

void MixerAudio::SetVolume(Engine::VoiceId voice, float volume)
{
    if (!_open || voice == 0)
    {
        return;
    }
    const std::size_t slot = voice & 0x7FU;
    if ((voice & StreamVoice) == 0)
    {
        if (slot < _channelVoices.size() && _channelVoices[slot] == voice &&
            Mix_Playing(static_cast<int>(slot)) != 0)
        {
            Mix_Volume(static_cast<int>(slot), MixerVolume(volume));
        }
        return;
    }
    const std::lock_guard lock(_streamLock);
    if (slot < _streams.size() && _streams[slot].Voice == voice)
    {
        _streams[slot].Volume = std::clamp(volume, 0.0f, 1.0f);
    }
}

void MixerAudio::Stop(Engine::VoiceId voice)
{
    if (!_open || voice == 0)
    {
        return;
    }
    const std::size_t slot = voice & 0x7FU;
    if ((voice & StreamVoice) == 0)
    {
        if (slot < _channelVoices.size() && _channelVoices[slot] == voice)
        {
            Mix_HaltChannel(static_cast<int>(slot));
            _channelVoices[slot] = 0;
        }
        return;
    }
    const std::lock_guard lock(_streamLock);
    if (slot < _streams.size() && _streams[slot].Voice == voice)
    {
        _streams[slot] = Stream{};
    }
}

void MixerAudio::MixStreams(void* self, std::uint8_t* stream, int length)
{
    auto* out = reinterpret_cast<std::int16_t*>(stream);
    const auto frames = static_cast<std::size_t>(length) / (sizeof(std::int16_t) * DeviceChannels);
    static_cast<MixerAudio*>(self)->Mix(out, frames);
}

void MixerAudio::Mix(std::int16_t* out, std::size_t frames)
{
    const std::span<std::int16_t> buffer(out, frames * DeviceChannels);
    std::fill(buffer.begin(), buffer.end(), std::int16_t{0});
    const std::lock_guard lock(_streamLock);
    for (Stream& stream : _streams)
    {
        bool going = true;
        if (stream.Clip != nullptr)
        {
            const StreamClip clip{stream.Clip->Data, stream.Clip->ChannelCount, stream.Clip->Rate,
                                  stream.Loop};
            going = MixStream(clip, stream.Position, stream.AppliedVolume, stream.Volume, buffer, DeviceRate);
        }
        else if (stream.Music != nullptr)
        {
            going = MixStreamed(*stream.Music, stream.Loop, stream.Position, stream.AppliedVolume,
                                stream.Volume, buffer, SoundSynth::MusicRate, DeviceRate, _musicWindow);
        }
        else
        {
            continue;
        }
        if (going)
        {
            stream.AppliedVolume = stream.Volume;
        }
        else
        {
            stream = Stream{}; // played to its end: the stream is free again
        }
    }
}

} // namespace Platform
