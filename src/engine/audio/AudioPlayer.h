#pragma once

#include "engine/WorldSystem.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <vector>

namespace Engine
{

class AudioPlayer;

// A looping clip started through AudioPlayer::PlayLooping: its volume can change while it plays, and
// already during the delay before it starts. A plain handle: copies name the same source, a default
// one names none, and a stopped source ignores every call.
class AudioSource
{
public:
    AudioSource() = default;

    // Waiting for its delay or playing.
    bool IsPlaying() const;
    float Volume() const;
    // Clamped to 0..1.
    void SetVolume(float volume);
    void Stop();

    friend bool operator==(const AudioSource&, const AudioSource&) = default;

private:
    friend class AudioPlayer;
    AudioSource(AudioPlayer& player, std::uint64_t id) : _player(&player), _id(id) {}

    AudioPlayer* _player = nullptr;
    std::uint64_t _id = 0;
};

// Plays clips through a backend on the frame clock: one-shots at a volume, after a delay, from a time
// within the clip, and looping sources. A world system: the application adds it with its backend,
// world.AddSystem<AudioPlayer>(backend), and the frame loop advances it; the game finds it with
// AudioPlayer::Find(world). A delayed clip starts in the first frame that reaches its time (a delay
// of 0 or less starts it in the call). Volumes are clamped to 0..1 and a start time to the clip: a
// looping clip wraps around, a one-shot that would start past its end is not played.
//
// The player (that is, its world) must outlive the AudioSource handles that it gave out; the backend
// must outlive the player.
class AudioPlayer final : public WorldSystem
{
public:
    // The world's player, or nullptr when the application gave it none (no sound then).
    static AudioPlayer* Find(const Engine::World& world);

    AudioPlayer(Engine::World& world, AudioBackend& backend);
    ~AudioPlayer() override;
    AudioPlayer(const AudioPlayer&) = delete;
    AudioPlayer& operator=(const AudioPlayer&) = delete;

    // Seconds of frames played so far.
    double Now() const { return _now; }
    void Update(float deltaSeconds) override;

    void PlayOneShot(const AudioClip& clip, float volume, float delay = 0.0f, float startTime = 0.0f);
    AudioSource PlayLooping(const AudioClip& clip, float volume, float delay = 0.0f, float startTime = 0.0f);

    // One-shots still waiting for their time.
    std::size_t PendingCount() const { return _pending.size(); }

private:
    friend class AudioSource;

    struct Pending
    {
        AudioClip clip;
        double due = 0.0;
        float volume = 0.0f;
        float startTime = 0.0f;
    };

    struct Looping
    {
        std::uint64_t id = 0;
        AudioClip clip;
        double due = 0.0;
        float volume = 0.0f;
        float startTime = 0.0f;
        VoiceId voice = 0;
        bool started = false;
    };

    Looping* FindSource(std::uint64_t id);
    const Looping* FindSource(std::uint64_t id) const;
    void StartDue();

    AudioBackend& _backend;
    double _now = 0.0;
    std::uint64_t _lastSourceId = 0;
    std::vector<Pending> _pending;
    std::vector<Looping> _sources;
};

} // namespace Engine
