#pragma once

#include "engine/audio/AudioBackend.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

// One thing the silent backend was asked to do, stamped with the audio clock.
struct AudioEvent
{
    enum class Kind
    {
        Start,
        Volume,
        Stop,
    };

    Kind What = Kind::Start;
    double Time = 0.0;
    VoiceId Voice = 0;
    std::string Clip;       // the voice's clip
    float Volume = 0.0f;    // Start and Volume
    float StartTime = 0.0f; // Start
    bool Loop = false;      // Start

    friend bool operator==(const AudioEvent&, const AudioEvent&) = default;
};

// A backend that plays nothing and records what was played when, for tests.
class SilentAudioBackend final : public AudioBackend
{
public:
    void Update(double now) override { _now = now; }
    VoiceId Start(const AudioClip& clip, float volume, float startTime, bool loop) override;
    void SetVolume(VoiceId voice, float volume) override;
    void Stop(VoiceId voice) override;

    const std::vector<AudioEvent>& Events() const { return _events; }
    // The starts only, oldest first.
    std::vector<AudioEvent> Starts() const;
    // How many starts played this clip.
    std::size_t StartCount(std::string_view clip) const;
    // Forgets the events; voices started before stay known.
    void Clear() { _events.clear(); }

private:
    // The clip of a voice started here (voices are numbered from 1), or nullptr.
    const std::string* ClipOf(VoiceId voice) const;

    double _now = 0.0;
    std::vector<std::string> _voiceClips; // by voice - 1
    std::vector<AudioEvent> _events;
};

} // namespace Engine
