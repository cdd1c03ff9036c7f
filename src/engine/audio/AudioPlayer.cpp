/*
 * Keeps sounds in two lists against one clock of summed frame time: one-shots sorted by due time,
 * and looping sources found by id. A play call clamps its input and queues an entry; StartDue then
 * hands whatever is due to the backend, at once for an undelayed call or from the first Update
 * that reaches the time. AudioSource handles hold an id and look their entry up on each call, so
 * erasing the entry is what makes a handle inert.
 */
#include "engine/audio/AudioPlayer.h"

#include "engine/World.h"

#include <algorithm>
#include <cmath>

namespace Engine
{
namespace
{

float ClampVolume(float volume)
{
    return volume > 0.0f ? std::min(volume, 1.0f) : 0.0f; // NaN gives silence
}

float ClampStart(float startTime)
{
    return startTime > 0.0f ? startTime : 0.0f;
}

double DueTime(double now, float delay)
{
    return delay > 0.0f ? now + static_cast<double>(delay) : now;
}

} // namespace

bool AudioSource::IsPlaying() const
{
    return _player != nullptr && _player->FindSource(_id) != nullptr;
}

float AudioSource::Volume() const
{
    const auto* source = _player != nullptr ? _player->FindSource(_id) : nullptr;
    return source != nullptr ? source->volume : 0.0f;
}

void AudioSource::SetVolume(float volume)
{
    auto* source = _player != nullptr ? _player->FindSource(_id) : nullptr;
    if (source == nullptr)
        return;
    // Before the start only the stored value changes; StartDue passes it on when the voice begins.
    source->volume = ClampVolume(volume);
    if (source->started)
        _player->_backend.SetVolume(source->voice, source->volume);
}

void AudioSource::Stop()
{
    if (_player == nullptr)
        return;
    auto& sources = _player->_sources;
    const auto found =
        std::find_if(sources.begin(), sources.end(), [&](const auto& s) { return s.id == _id; });
    if (found == sources.end())
        return;
    if (found->started)
        _player->_backend.Stop(found->voice);
    // Erasing also cancels a source still in its delay, since StartDue no longer finds it.
    sources.erase(found);
}

AudioPlayer* AudioPlayer::Find(const Engine::World& world)
{
    return world.GetSystem<AudioPlayer>();
}

AudioPlayer::AudioPlayer(Engine::World& world, AudioBackend& backend) : WorldSystem(world), _backend(backend)
{
}

AudioPlayer::~AudioPlayer()
{
    for (const auto& source : _sources)
    {
        if (source.started)
            _backend.Stop(source.voice);
    }
}

void AudioPlayer::Update(float deltaSeconds)
{
    if (deltaSeconds > 0.0f)
        _now += static_cast<double>(deltaSeconds);
    // The backend gets the new time first, so the starts made below belong to this frame's clock.
    _backend.Update(_now);
    StartDue();
}

void AudioPlayer::PlayOneShot(const AudioClip& clip, float volume, float delay, float startTime)
{
    if (!clip.IsValid())
        return;
    startTime = ClampStart(startTime);
    if (clip.Length() > 0.0f && startTime >= clip.Length())
        return; // nothing of the clip is left to hear
    // Kept in the order of their times; equal times in the order they were asked for.
    const double due = DueTime(_now, delay);
    // With entries due at 1, 2 and 3, a new one due at 2 lands at index 2, behind its equal.
    const auto place =
        std::upper_bound(_pending.begin(), _pending.end(), due,
                         [](double time, const Pending& pending) { return time < pending.due; });
    _pending.insert(place, Pending{clip, due, ClampVolume(volume), startTime});
    if (delay <= 0.0f)
        StartDue();
}

AudioSource AudioPlayer::PlayLooping(const AudioClip& clip, float volume, float delay, float startTime)
{
    if (!clip.IsValid())
        return {};
    startTime = ClampStart(startTime);
    // Ten seconds into a 4 second clip becomes 2. Length 0, meaning unknown, must skip this, as
    // fmod by zero gives NaN.
    if (clip.Length() > 0.0f)
        startTime = std::fmod(startTime, clip.Length());
    const std::uint64_t id = ++_lastSourceId;
    _sources.push_back(Looping{id, clip, DueTime(_now, delay), ClampVolume(volume), startTime, 0, false});
    if (delay <= 0.0f)
        StartDue();
    return AudioSource(*this, id);
}

// The pointer holds only until _sources grows or loses an entry.
AudioPlayer::Looping* AudioPlayer::FindSource(std::uint64_t id)
{
    const auto found =
        std::find_if(_sources.begin(), _sources.end(), [&](const auto& s) { return s.id == id; });
    return found != _sources.end() ? &*found : nullptr;
}

const AudioPlayer::Looping* AudioPlayer::FindSource(std::uint64_t id) const
{
    return const_cast<AudioPlayer*>(this)->FindSource(id);
}

void AudioPlayer::StartDue()
{
    std::size_t started = 0;
    // The sorted order lets this stop at the first entry in the future and erase the started ones
    // as one prefix.
    while (started < _pending.size() && _pending[started].due <= _now)
    {
        const Pending& pending = _pending[started];
        _backend.Start(pending.clip, pending.volume, pending.startTime, false);
        ++started;
    }
    _pending.erase(_pending.begin(), _pending.begin() + static_cast<std::ptrdiff_t>(started));

    for (auto& source : _sources)
    {
        if (!source.started && source.due <= _now)
        {
            // Set even when Start returns 0, so a clip the backend cannot play is tried once and
            // not again each frame.
            source.started = true;
            source.voice = _backend.Start(source.clip, source.volume, source.startTime, true);
        }
    }
}

} // namespace Engine
