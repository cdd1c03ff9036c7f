#pragma once

#include "engine/audio/AudioClip.h"

#include <cstdint>

namespace Engine
{

// A voice: one clip playing on the backend. 0 names no voice.
using VoiceId = std::uint64_t;

// What the engine needs from a sound device. The engine's AudioPlayer does all the timing (delays,
// starting within a clip, looping wrap-around, clamping volumes), so a backend only starts, changes
// and stops voices, at once, on the main thread.
//
// Implemented by the desktop backend (SDL2_mixer) and by SilentAudioBackend for tests.
class AudioBackend
{
public:
    virtual ~AudioBackend() = default;

    // Once per frame, before the frame's starts, with the audio clock in seconds.
    virtual void Update(double now) = 0;
    // Starts clip now, startTime seconds into it (0 <= startTime, and below its length when that is
    // known), at volume 0..1, once or looping. Returns the voice, or 0 when the clip cannot be played
    // (unknown name, no free channel); that is not an error for the game.
    virtual VoiceId Start(const AudioClip& clip, float volume, float startTime, bool loop) = 0;
    // Volume 0..1 of a started voice; a voice that has ended or is unknown is ignored.
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    // Stops a voice; an ended or unknown one is ignored.
    virtual void Stop(VoiceId voice) = 0;

protected:
    AudioBackend() = default;
    AudioBackend(const AudioBackend&) = default;
    AudioBackend& operator=(const AudioBackend&) = default;
};

} // namespace Engine
