/*
 * Answers each start, volume change and stop of a known voice by appending to an event log,
 * stamped with the time of the last Update. Start also stores the clip's name in a list that
 * outlives Clear, and SetVolume and Stop look the name up there by voice number, so their events
 * can name the clip.
 */
#include "engine/audio/SilentAudioBackend.h"

#include <algorithm>

namespace Engine
{

VoiceId SilentAudioBackend::Start(const AudioClip& clip, float volume, float startTime, bool loop)
{
    _voiceClips.push_back(clip.Name());
    // The size after the push is the number, so the first voice is 1 and 0 stays free for no
    // voice.
    const VoiceId voice = _voiceClips.size();
    _events.push_back(AudioEvent{AudioEvent::Kind::Start, _now, voice, clip.Name(), volume, startTime, loop});
    return voice;
}

void SilentAudioBackend::SetVolume(VoiceId voice, float volume)
{
    if (const std::string* clip = ClipOf(voice))
        _events.push_back(AudioEvent{AudioEvent::Kind::Volume, _now, voice, *clip, volume, 0.0f, false});
}

// A stopped voice stays known, so a second Stop is recorded again.
void SilentAudioBackend::Stop(VoiceId voice)
{
    if (const std::string* clip = ClipOf(voice))
        _events.push_back(AudioEvent{AudioEvent::Kind::Stop, _now, voice, *clip, 0.0f, 0.0f, false});
}

std::vector<AudioEvent> SilentAudioBackend::Starts() const
{
    std::vector<AudioEvent> starts;
    std::copy_if(_events.begin(), _events.end(), std::back_inserter(starts),
                 [](const AudioEvent& event) { return event.What == AudioEvent::Kind::Start; });
    return starts;
}

std::size_t SilentAudioBackend::StartCount(std::string_view clip) const
{
    return static_cast<std::size_t>(std::count_if(_events.begin(), _events.end(),
                                                  [&](const AudioEvent& event) {
                                                      return event.What == AudioEvent::Kind::Start &&
                                                             event.Clip == clip;
                                                  }));
}

const std::string* SilentAudioBackend::ClipOf(VoiceId voice) const
{
    // Voice 3 reads index 2; ruling out 0 first keeps voice - 1 from wrapping.
    return voice >= 1 && voice <= _voiceClips.size() ? &_voiceClips[static_cast<std::size_t>(voice - 1)]
                                                     : nullptr;
}

} // namespace Engine
