#pragma once

#include "engine/audio/AudioClip.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

// The game's sounds, made from sine partials and filtered noise: eighteen short effects and two
// ambient loops. Deterministic: the same call gives the same samples.
namespace Platform::SoundSynth
{

// The effects in the order of the game's clip enumeration.
inline constexpr std::array<std::string_view, 18> EffectNames{
    "GameStart",     "WinBoard",    "NodeEnter",   "NodeLeave",   "MovePushHigh", "MovePullHigh",
    "MovePullMid",   "MovePushMid", "MovePullLow", "MovePushLow", "ArcMoveHigh",  "NodeRotate90",
    "InvalidRotate", "MenuSelect",  "GameEnd",     "LevelEnable", "ArcMoveMid",   "ArcMoveLow"};
// The music in the order of the game's music enumeration.
inline constexpr std::array<std::string_view, 2> MusicNames{"Ambient01", "Ambient02"};

inline constexpr int EffectRate = 44100; // samples per second, stereo interleaved
inline constexpr int MusicRate = 22050;  // samples per second, mono (soft pads need no more)
inline constexpr int MusicSeconds = 64;  // each loop, joined seamlessly end to start

// Effect `index` (0..17) as interleaved stereo 16-bit samples; empty for an index out of range.
std::vector<std::int16_t> Effect(std::size_t index);
// The length of effect `index` in seconds (0 out of range), without making it.
double EffectSeconds(std::size_t index);
// Music loop `index` (0..1) as mono 16-bit samples at MusicRate, MusicSeconds long, made all at
// once; empty for an index out of range, or when `stopRequested` says yes before it is done.
std::vector<std::int16_t> Music(std::size_t index, const std::function<bool()>& stopRequested = {});

// The clips the scene plays, by the game's enumerations (names and lengths).
std::vector<Engine::AudioClip> EffectClips();
std::vector<Engine::AudioClip> MusicClips();

// Makes effect `index` a part at a time (a note, the noise, or the final scaling to 16-bit stereo
// per step: a couple of milliseconds each in the browser), so a backend without threads can spread
// the work over frames. Effect() gives the same samples in one call.
class EffectMaker
{
public:
    // An index out of range makes an empty effect, done at once.
    explicit EffectMaker(std::size_t index);

    // The steps effect `index` takes (0 out of range).
    static std::size_t Parts(std::size_t index);
    std::size_t Index() const { return _index; }
    // Does the next part; true once the effect is complete.
    bool Step();
    bool Done() const { return _done; }
    // The finished effect (empty before it is done); the maker is spent afterwards.
    std::vector<std::int16_t> Take();

private:
    std::size_t _index;
    std::size_t _step = 0;
    std::vector<float> _mono;
    std::vector<std::int16_t> _stereo;
    bool _done;
};

// The eighteen effects of a backend, made after start rather than before the first frame (all of
// them at once cost about as much as the rest of the start-up): a backend calls Tick once a frame
// from its Update, which from the second frame on makes the next effect still missing, one a
// frame; Get makes the one asked for at once when it is still missing, so a sound played early is
// never dropped.
class EffectBank
{
public:
    static constexpr std::size_t Count = EffectNames.size();

    // The samples of effect `index` as Effect(index) gives them, made now when they were not;
    // empty for an index out of range. They stay where they are for the bank's life.
    std::span<const std::int16_t> Get(std::size_t index);
    bool Made(std::size_t index) const { return index < Count && _made[index]; }
    std::size_t MadeCount() const;
    // Once a frame: the first call makes nothing, each later one the first effect still missing.
    // The index of the effect it made, or nullopt.
    std::optional<std::size_t> Tick();
    // As Tick, but the effect still missing is made a part a call (see EffectMaker), for a backend
    // whose frames cannot spare a whole effect: the index of the effect this call finished, or
    // nullopt. Get finishes the one in the making at once when it is asked for.
    std::optional<std::size_t> TickPart();

private:
    bool _ticked = false;
    std::optional<EffectMaker> _making;
    std::array<std::vector<std::int16_t>, Count> _samples;
    std::array<bool, Count> _made{};
    std::size_t _next = 0; // no effect before it is missing
};

// Music loop `index` made a stretch at a time as it plays, without ever holding the whole loop: the
// same samples as Music(index), read from any frame on in pieces of any size. Making one takes a
// pass over the loop to find its loudness (about as long as Music() takes, without its memory);
// reading allocates nothing and costs about the same per sample as making the whole loop. The
// desktop's audio thread streams the music this way.
class MusicLoop
{
public:
    // Empty (no frames) for an index out of range, or when `stopRequested` says yes before it is
    // ready.
    explicit MusicLoop(std::size_t index, const std::function<bool()>& stopRequested = {});
    MusicLoop(MusicLoop&&) noexcept;
    MusicLoop& operator=(MusicLoop&&) noexcept;
    ~MusicLoop();

    // Frames in the loop at MusicRate: MusicSeconds * MusicRate, or 0 when empty.
    std::size_t Frames() const { return _frames; }
    // Fills `out` with the loop's samples from frame `first` (taken modulo the length) on, going on
    // at the start after the last frame. Silence when empty.
    void Read(std::size_t first, std::span<std::int16_t> out) const;

private:
    struct Voice;
    friend class MusicMaker;

    // Sums the voices into `out` for frames `first` .. `first + count - 1` (not past the end).
    void Sum(std::size_t first, std::size_t count, float* out) const;

    std::vector<Voice> _voices;
    float _gain = 1.0f;
    std::size_t _frames = 0;
};

// Makes a music loop whole a part at a time (a note, or a chunk of the final scaling, per step: a
// few milliseconds each), so a backend without threads can spread the work over frames. Music()
// gives the same samples in one call, MusicLoop the same samples streamed.
class MusicMaker
{
public:
    // An index out of range makes an empty loop, done at once.
    explicit MusicMaker(std::size_t index);
    MusicMaker(const MusicMaker&) = delete;
    MusicMaker& operator=(const MusicMaker&) = delete;
    ~MusicMaker();

    // Does the next part; true once the loop is complete.
    bool Step();
    bool Done() const { return _done; }
    // The finished loop (empty before it is done); the maker is spent afterwards.
    std::vector<std::int16_t> Take();

private:
    std::vector<MusicLoop::Voice> _voices; // the loop's notes, in the order they are mixed
    std::size_t _step = 0;
    std::vector<float> _mix;
    float _loudest = 0.0f;
    std::vector<std::int16_t> _pcm;
    bool _done = false;
};

} // namespace Platform::SoundSynth
