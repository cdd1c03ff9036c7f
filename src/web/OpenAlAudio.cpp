/*
 * Plays synthesized effects and music on a fixed pool of OpenAL sources. Start claims a free voice
 * and returns its id, by which SetVolume and Stop find it again. Update spreads the making of the
 * sounds over the frames, starts voices that were waiting for their music and frees those that
 * have ended. Without a device or context, Start hands out no ids, so the other calls find no
 * voice to act on.
 */
#include "web/OpenAlAudio.h"

#include "engine/Log.h"

#include <algorithm>
#include <emscripten/emscripten.h>
#include <span>

namespace Web
{
namespace
{

// The position found serves directly as an index into the buffer arrays, so those follow the order
// of the name tables.
template <typename Names> std::optional<std::size_t> IndexOf(const Names& names, const std::string& name)
{
    const auto found = std::find(names.begin(), names.end(), name);
    return found == names.end() ? std::nullopt
                                : std::optional<std::size_t>(static_cast<std::size_t>(found - names.begin()));
}

// alBufferData copies the samples, so the caller may drop them as soon as this returns.
ALuint MakeBuffer(std::span<const std::int16_t> samples, ALenum format, int rate)
{
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, format, samples.data(), static_cast<ALsizei>(samples.size_bytes()), rate);
    return buffer;
}

} // namespace

OpenAlAudio::OpenAlAudio()
{
    _device = alcOpenDevice(nullptr);
    if (_device != nullptr)
    {
        _context = alcCreateContext(_device, nullptr);
    }
    if (_context == nullptr || alcMakeContextCurrent(_context) == ALC_FALSE)
    {
        Engine::Log::Warning("No sound device in this browser; the game plays silently");
        return;
    }
    // Sources belong to the current context, so they can be made only after it has been set.
    for (Voice& voice : _voices)
    {
        alGenSources(1, &voice.Source);
    }
    _maker.emplace(_musicOrder[0]);
}

OpenAlAudio::~OpenAlAudio()
{
    if (!Open())
    {
        return;
    }
    // Sources go before the buffers, because OpenAL refuses to delete a buffer that is still
    // attached to a source.
    for (Voice& voice : _voices)
    {
        alSourceStop(voice.Source);
        alDeleteSources(1, &voice.Source);
    }
    for (const ALuint buffer : _effects)
    {
        if (buffer != 0)
        {
            alDeleteBuffers(1, &buffer);
        }
    }
    for (const ALuint buffer : _music)
    {
        if (buffer != 0)
        {
            alDeleteBuffers(1, &buffer);
        }
    }
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(_context);
    alcCloseDevice(_device);
}

void OpenAlAudio::Resume()
{
    // Emscripten's OpenAL plays through a Web Audio context of its own.
    // clang-format off
    EM_ASM({
        var context = typeof AL != 'undefined' && AL.currentCtx ? AL.currentCtx.audioCtx : null;
        if (context && context.state != 'running') context.resume();
    });
    // clang-format on
}

// OpenAL never names a buffer 0, so 0 marks an effect not yet uploaded. An effect played ahead of
// its turn keeps that buffer, and its later upload turn does nothing.
ALuint OpenAlAudio::EffectBuffer(std::size_t index)
{
    if (_effects[index] == 0)
    {
        _effects[index] = MakeBuffer(_bank.Get(index), AL_FORMAT_STEREO16, Platform::SoundSynth::EffectRate);
    }
    return _effects[index];
}

void OpenAlAudio::Update(double)
{
    if (!Open())
    {
        return;
    }
    const double start = emscripten_get_now();
    UpdateSounds();
    _lastUpdate.TotalMs = emscripten_get_now() - start;
}

void OpenAlAudio::UpdateSounds()
{
    // The effects a part a frame from the second frame on, each uploaded on the frame after its
    // last part (the first upload alone takes several milliseconds while the browser warms up).
    double mark = emscripten_get_now();
    if (_toUpload)
    {
        EffectBuffer(*_toUpload);
        _toUpload.reset();
    }
    else
    {
        _toUpload = _bank.TickPart();
    }
    const double effectsDone = emscripten_get_now();
    _lastUpdate.EffectMs = effectsDone - mark;
    mark = effectsDone;
    // One part of the music per frame, a few milliseconds each.
    const bool musicStep = _maker.has_value();
    if (_maker && _maker->Step())
    {
        // With the order {1, 0} the first piece finished fills _music[1] and the second _music[0];
        // after that no maker is left.
        const std::size_t index = _musicOrder[_musicMade];
        _music[index] = MakeBuffer(_maker->Take(), AL_FORMAT_MONO16, Platform::SoundSynth::MusicRate);
        ++_musicMade;
        _maker.reset();
        if (_musicMade < _musicOrder.size())
        {
            _maker.emplace(_musicOrder[_musicMade]);
        }
        for (Voice& voice : _voices)
        {
            if (voice.WaitingForMusic == index)
            {
                voice.WaitingForMusic.reset();
                // voice.Volume includes any SetVolume made while the voice was waiting.
                Play(voice, _music[index], voice.Volume, voice.StartTime, voice.Loop);
            }
        }
    }
    _lastUpdate.MusicMs = musicStep ? emscripten_get_now() - mark : 0.0;
    // Voices whose sound has ended are free again.
    for (Voice& voice : _voices)
    {
        // A waiting voice isn't playing yet, so the state check below would take it for ended and
        // give it away.
        if (voice.Id == 0 || voice.WaitingForMusic)
        {
            continue;
        }
        ALint state = AL_STOPPED;
        alGetSourcei(voice.Source, AL_SOURCE_STATE, &state);
        if (state == AL_STOPPED)
        {
            voice.Id = 0;
        }
    }
}

// The source is stopped first because its buffer can't be changed while it plays, and the offset
// is set after the buffer it refers to.
void OpenAlAudio::Play(Voice& voice, ALuint buffer, float volume, float startTime, bool loop)
{
    alSourceStop(voice.Source);
    alSourcei(voice.Source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(voice.Source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcef(voice.Source, AL_GAIN, volume);
    alSourcef(voice.Source, AL_SEC_OFFSET, startTime);
    alSourcePlay(voice.Source);
}

// Returns 0 when there is no device, the clip's name is unknown or all voices are taken; a running
// sound is never cut off for a new one.
Engine::VoiceId OpenAlAudio::Start(const Engine::AudioClip& clip, float volume, float startTime, bool loop)
{
    if (!Open())
    {
        return 0;
    }
    const std::optional<std::size_t> effect = IndexOf(Platform::SoundSynth::EffectNames, clip.Name());
    const std::optional<std::size_t> music = IndexOf(Platform::SoundSynth::MusicNames, clip.Name());
    if (!effect && !music)
    {
        return 0;
    }
    const auto free = std::find_if(_voices.begin(), _voices.end(), [](const Voice& v) { return v.Id == 0; });
    if (free == _voices.end())
    {
        return 0;
    }
    Voice& voice = *free;
    // Ids count upwards instead of naming the voice's slot, so a late Stop for an ended sound
    // doesn't hit the slot's next user.
    voice.Id = _nextId++;
    voice.Volume = std::clamp(volume, 0.0f, 1.0f);
    voice.StartTime = startTime;
    voice.Loop = loop;
    voice.WaitingForMusic.reset();
    if (effect)
    {
        Play(voice, EffectBuffer(*effect), voice.Volume, startTime, loop);
    }
    else if (_music[*music] != 0)
    {
        Play(voice, _music[*music], voice.Volume, startTime, loop);
    }
    else
    {
        // The voice is held and its id returned already, so the caller can stop it or change its
        // volume before the music exists.
        voice.WaitingForMusic = *music;
    }
    return voice.Id;
}

OpenAlAudio::Voice* OpenAlAudio::Find(Engine::VoiceId id)
{
    // Free voices carry the id 0, so without this check a 0 from a failed Start would match one of
    // them.
    if (id == 0)
    {
        return nullptr;
    }
    const auto found =
        std::find_if(_voices.begin(), _voices.end(), [id](const Voice& v) { return v.Id == id; });
    return found == _voices.end() ? nullptr : &*found;
}

void OpenAlAudio::SetVolume(Engine::VoiceId id, float volume)
{
    if (Voice* voice = Find(id))
    {
        voice->Volume = std::clamp(volume, 0.0f, 1.0f);
        alSourcef(voice->Source, AL_GAIN, voice->Volume);
    }
}

void OpenAlAudio::Stop(Engine::VoiceId id)
{
    if (Voice* voice = Find(id))
    {
        alSourceStop(voice->Source);
        // Without this, UpdateSounds would still start the music on the freed voice once it is
        // made.
        voice->WaitingForMusic.reset();
        voice->Id = 0;
    }
}

} // namespace Web
