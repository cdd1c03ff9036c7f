#include "platform/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Platform::SoundSynth
{
namespace
{

constexpr double Tau = 2.0 * std::numbers::pi;

// A sine table read with a 32-bit phase: cheap enough to build a minute of music in a blink.
class SineTable
{
public:
    static constexpr int Bits = 12;
    static constexpr std::size_t Size = std::size_t{1} << Bits;

    SineTable()
    {
        for (std::size_t i = 0; i <= Size; ++i)
        {
            _values[i] =
                static_cast<float>(std::sin(Tau * static_cast<double>(i) / static_cast<double>(Size)));
        }
    }

    float operator()(std::uint32_t phase) const
    {
        const std::uint32_t index = phase >> (32 - Bits);
        const float fraction =
            static_cast<float>(phase & ((1U << (32 - Bits)) - 1U)) / static_cast<float>(1U << (32 - Bits));
        const float a = _values[index];
        return a + (_values[index + 1] - a) * fraction;
    }

private:
    std::array<float, Size + 1> _values{};
};

const SineTable SineValues;

const SineTable& Sine()
{
    return SineValues;
}

// The timbre of a note: partial frequency ratios and their amplitudes.
struct Timbre
{
    std::array<float, 4> Ratios;
    std::array<float, 4> Amplitudes;
};

constexpr Timbre Soft{{1.0f, 2.0f, 3.0f, 4.0f}, {1.0f, 0.16f, 0.05f, 0.0f}};
constexpr Timbre Bell{{1.0f, 2.0f, 2.76f, 4.07f}, {1.0f, 0.32f, 0.2f, 0.08f}};
constexpr Timbre Pluck{{1.0f, 2.0f, 3.0f, 4.0f}, {1.0f, 0.45f, 0.22f, 0.1f}};
constexpr Timbre Hollow{{1.0f, 3.0f, 5.0f, 2.0f}, {1.0f, 0.26f, 0.1f, 0.08f}};

// One note: a pitch that may glide, a short attack, an exponential decay, a gentle end.
struct Note
{
    double Start = 0.0; // seconds
    double Frequency = 440.0;
    double EndFrequency = 0.0; // 0: no glide
    double Duration = 0.3;
    float Amplitude = 1.0f;
    double Attack = 0.005;
    double Decay = 0.2; // seconds to fall to 1/e
    Timbre Sound = Soft;
    // Seconds of the fade at the end; a short one keeps the end from clicking.
    double Release = 0.02;
    // Attack and release as smooth swells (raised cosines) rather than straight lines.
    bool Swell = false;
};

// Adds a note to a mono buffer. With `wrap`, samples past the end continue at the start (loops).
void AddNote(std::vector<float>& out, int rate, const Note& note, bool wrap = false)
{
    const auto begin = static_cast<std::size_t>(std::llround(note.Start * rate));
    const auto length = static_cast<std::size_t>(std::llround(note.Duration * rate));
    const std::size_t size = out.size();
    const double glide = note.EndFrequency > 0.0 ? note.EndFrequency / note.Frequency : 1.0;
    // Per sample: the pitch glides by a constant factor and the envelope falls by one.
    const double glideStep = std::pow(glide, 1.0 / static_cast<double>(std::max<std::size_t>(length, 1)));
    const double decayStep = std::exp(-1.0 / (note.Decay * rate));
    const auto attackSamples = static_cast<double>(note.Attack * rate);
    const double fadeSamples = std::min(note.Release, note.Duration * 0.25) * rate;
    // Raised cosine over x in 0..1: sin^2(x * pi / 2), read from the table at a quarter turn.
    const auto shape = [&note](double x)
    {
        if (!note.Swell)
        {
            return x;
        }
        const float s = Sine()(static_cast<std::uint32_t>(x * 1073741824.0));
        return static_cast<double>(s * s);
    };
    // The audible partials (below half the sample rate), with their phase steps.
    std::array<std::uint32_t, 4> phases{};
    std::array<double, 4> steps{};
    std::array<std::uint32_t, 4> fixedSteps{};
    std::array<float, 4> amplitudes{};
    std::size_t partials = 0;
    for (std::size_t p = 0; p < steps.size(); ++p)
    {
        const double step =
            note.Frequency * std::max(glide, 1.0) * note.Sound.Ratios[p] / rate * 4294967296.0;
        if (note.Sound.Amplitudes[p] != 0.0f && step < 2147483648.0)
        {
            steps[partials] = note.Frequency * note.Sound.Ratios[p] / rate * 4294967296.0;
            fixedSteps[partials] = static_cast<std::uint32_t>(steps[partials]);
            amplitudes[partials] = note.Sound.Amplitudes[p];
            ++partials;
        }
    }
    const bool gliding = glide != 1.0;
    double decay = 1.0;
    for (std::size_t i = 0; i < length; ++i, decay *= decayStep)
    {
        std::size_t at = begin + i;
        if (at >= size)
        {
            if (!wrap || size == 0)
            {
                break;
            }
            at %= size;
        }
        const auto position = static_cast<double>(i);
        double envelope = decay;
        if (position < attackSamples)
        {
            envelope *= shape(position / attackSamples);
        }
        const double remaining = static_cast<double>(length - i);
        if (remaining < fadeSamples)
        {
            envelope *= shape(remaining / fadeSamples);
        }
        float sample = 0.0f;
        for (std::size_t p = 0; p < partials; ++p)
        {
            sample += amplitudes[p] * Sine()(phases[p]);
            if (gliding)
            {
                phases[p] += static_cast<std::uint32_t>(steps[p]);
                steps[p] *= glideStep;
            }
            else
            {
                phases[p] += fixedSteps[p];
            }
        }
        out[at] += static_cast<float>(envelope) * note.Amplitude * sample;
    }
}

// A soft rush of low-passed noise rising and falling over `duration`, brighter for higher `cutoff`.
void AddSwish(std::vector<float>& out, int rate, double start, double duration, double cutoff,
              float amplitude)
{
    // Each brightness its own noise, so two swishes never share a waveform.
    std::uint32_t noise = 0x2545F491U ^ static_cast<std::uint32_t>(cutoff * 7919.0);
    const double alpha = 1.0 - std::exp(-Tau * cutoff / rate);
    double low1 = 0.0;
    double low2 = 0.0;
    const auto begin = static_cast<std::size_t>(std::llround(start * rate));
    const auto length = static_cast<std::size_t>(std::llround(duration * rate));
    for (std::size_t i = 0; i < length && begin + i < out.size(); ++i)
    {
        noise ^= noise << 13U;
        noise ^= noise >> 17U;
        noise ^= noise << 5U;
        const double white = static_cast<double>(noise) / 2147483648.0 - 1.0;
        low1 += alpha * (white - low1);
        low2 += alpha * (low1 - low2);
        const double phase = static_cast<double>(i) / static_cast<double>(length);
        const double envelope = std::sin(std::numbers::pi * phase) * std::sin(std::numbers::pi * phase);
        out[begin + i] += static_cast<float>(low2 * envelope) * amplitude;
    }
}

// Scales so the loudest sample reaches `peak` of full scale.
void Normalise(std::vector<float>& samples, float peak)
{
    float loudest = 0.0f;
    for (const float s : samples)
    {
        loudest = std::max(loudest, std::abs(s));
    }
    if (loudest > 0.0f)
    {
        const float gain = peak / loudest;
        for (float& s : samples)
        {
            s *= gain;
        }
    }
}

std::int16_t ToPcm(float sample)
{
    return static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
}

struct EffectRecipe
{
    double Seconds;
    float Peak;
    std::vector<Note> Notes;
    // A swish of noise: cutoff in Hz, 0 for none.
    double SwishCutoff = 0.0;
};

// Notes of the scale, Hz.
constexpr double C5 = 523.25, D5 = 587.33, E5 = 659.26, G5 = 783.99, A5 = 880.0, B5 = 987.77;
constexpr double C6 = 1046.5, D6 = 1174.66, E6 = 1318.51, G6 = 1567.98, C7 = 2093.0;

// Short arcs sound high, long ones low; pushes land with a pluck and a soft thump, pulls rise.
EffectRecipe Recipe(std::size_t index)
{
    return [](std::size_t i) -> EffectRecipe
    {
        switch (i)
        {
        case 0: // GameStart: a rising bell arpeggio
            return {1.4,
                    0.6f,
                    {{0.0, C5, 0, 0.9, 1.0f, 0.004, 0.35, Bell},
                     {0.12, E5, 0, 0.9, 0.9f, 0.004, 0.35, Bell},
                     {0.24, G5, 0, 0.9, 0.85f, 0.004, 0.35, Bell},
                     {0.36, C6, 0, 1.0, 0.8f, 0.004, 0.45, Bell}}};
        case 1: // WinBoard: a warm chord under a sparkling arpeggio
            return {1.9,
                    0.7f,
                    {{0.0, C5, 0, 1.8, 0.5f, 0.03, 0.8, Soft},
                     {0.0, E5, 0, 1.8, 0.45f, 0.03, 0.8, Soft},
                     {0.0, G5, 0, 1.8, 0.45f, 0.03, 0.8, Soft},
                     {0.1, C6, 0, 1.2, 0.6f, 0.003, 0.4, Bell},
                     {0.2, E6, 0, 1.2, 0.55f, 0.003, 0.4, Bell},
                     {0.3, G6, 0, 1.2, 0.5f, 0.003, 0.4, Bell},
                     {0.45, C7, 0, 1.4, 0.45f, 0.003, 0.5, Bell}}};
        case 2: // NodeEnter: a soft rising pop
            return {0.2, 0.5f, {{0.0, 392.0, 587.0, 0.2, 1.0f, 0.006, 0.08, Soft}}};
        case 3: // NodeLeave: a soft falling pop
            return {0.2, 0.5f, {{0.0, 587.0, 392.0, 0.2, 1.0f, 0.006, 0.08, Soft}}};
        case 4: // MovePushHigh
            return {0.28,
                    0.6f,
                    {{0.0, C6, 0, 0.28, 1.0f, 0.002, 0.06, Pluck},
                     {0.0, 131.0, 98.0, 0.09, 0.6f, 0.002, 0.03, Soft}}};
        case 5: // MovePullHigh
            return {0.24, 0.55f, {{0.0, A5, D6, 0.24, 1.0f, 0.01, 0.09, Soft}}};
        case 6: // MovePullMid
            return {0.28, 0.55f, {{0.0, E5, A5, 0.28, 1.0f, 0.012, 0.1, Soft}}};
        case 7: // MovePushMid
            return {0.32,
                    0.6f,
                    {{0.0, G5, 0, 0.32, 1.0f, 0.002, 0.07, Pluck},
                     {0.0, 110.0, 82.0, 0.1, 0.6f, 0.002, 0.035, Soft}}};
        case 8: // MovePullLow
            return {0.32, 0.55f, {{0.0, 440.0, D5, 0.32, 1.0f, 0.014, 0.12, Soft}}};
        case 9: // MovePushLow
            return {0.36,
                    0.6f,
                    {{0.0, C5, 0, 0.36, 1.0f, 0.002, 0.08, Pluck},
                     {0.0, 87.0, 65.0, 0.12, 0.6f, 0.002, 0.04, Soft}}};
        case 10: // ArcMoveHigh: a light swish with a gliding tone
            return {0.3, 0.45f, {{0.0, 1320.0, D6, 0.3, 0.3f, 0.08, 0.2, Soft}}, 2400.0};
        case 11: // NodeRotate90: two small ticks
            return {
                0.16,
                0.45f,
                {{0.0, G6, 0, 0.1, 1.0f, 0.001, 0.02, Pluck}, {0.05, C7, 0, 0.1, 0.8f, 0.001, 0.02, Pluck}}};
        case 12: // InvalidRotate: a low, hollow "no-no"
            return {0.34,
                    0.5f,
                    {{0.0, 233.08, 0, 0.16, 1.0f, 0.006, 0.08, Hollow},
                     {0.14, 207.65, 0, 0.2, 1.0f, 0.006, 0.09, Hollow}}};
        case 13: // MenuSelect: a two-note chime
            return {
                0.55,
                0.5f,
                {{0.0, E6, 0, 0.5, 1.0f, 0.003, 0.18, Bell}, {0.09, B5, 0, 0.45, 0.9f, 0.003, 0.18, Bell}}};
        case 14: // GameEnd: a falling bell arpeggio
            return {1.2,
                    0.6f,
                    {{0.0, G5, 0, 0.8, 1.0f, 0.004, 0.3, Bell},
                     {0.13, E5, 0, 0.8, 0.9f, 0.004, 0.3, Bell},
                     {0.26, C5, 0, 0.9, 0.85f, 0.004, 0.4, Bell}}};
        case 15: // LevelEnable: a bell with its fifth
            return {0.7,
                    0.5f,
                    {{0.0, A5, 0, 0.7, 1.0f, 0.003, 0.25, Bell}, {0.0, E6, 0, 0.6, 0.5f, 0.003, 0.2, Bell}}};
        case 16: // ArcMoveMid
            return {0.4, 0.45f, {{0.0, B5, A5, 0.4, 0.3f, 0.1, 0.25, Soft}}, 1500.0};
        default: // 17, ArcMoveLow
            return {0.5, 0.45f, {{0.0, E5, D5, 0.5, 0.3f, 0.12, 0.3, Soft}}, 900.0};
        }
    }(index);
}

// One loop: a slow chord progression of pads over a bass, with sparse bells from the chord's notes.
struct MusicRecipe
{
    // Each chord: bass root, then three or four pad notes, Hz (0 for none).
    std::array<std::array<double, 5>, 8> Chords;
    std::uint32_t Seed;
    double BellOctave; // multiplier applied to the chord notes for the bells
};

constexpr MusicRecipe MusicRecipes[2] = {
    // Ambient01: D major, open and bright.
    {{{{73.42, 293.66, 369.99, 440.0, 554.37},
       {61.74, 246.94, 293.66, 369.99, 440.0},
       {49.0, 246.94, 293.66, 392.0, 369.99},
       {55.0, 277.18, 329.63, 440.0, 369.99},
       {73.42, 293.66, 369.99, 440.0, 659.26},
       {46.25, 277.18, 369.99, 440.0, 0.0},
       {49.0, 293.66, 392.0, 493.88, 0.0},
       {55.0, 293.66, 329.63, 440.0, 0.0}}},
     0x1234567U,
     2.0},
    // Ambient02: A minor, calm and a little darker.
    {{{{55.0, 220.0, 261.63, 329.63, 493.88},
       {43.65, 220.0, 261.63, 349.23, 329.63},
       {65.41, 261.63, 329.63, 392.0, 0.0},
       {49.0, 246.94, 293.66, 392.0, 329.63},
       {55.0, 261.63, 329.63, 440.0, 0.0},
       {73.42, 220.0, 293.66, 349.23, 261.63},
       {43.65, 261.63, 349.23, 440.0, 0.0},
       {41.2, 246.94, 329.63, 415.3, 0.0}}},
     0x89ABCDEU,
     2.0}};

// The notes of chord `c` of a loop (its pads and bells), in the order they are mixed; `random`
// carries the bell draws on from chord to chord.
void AddChordNotes(std::vector<Note>& notes, const MusicRecipe& recipe, std::size_t c, std::uint32_t& random)
{
    const double chordSeconds = static_cast<double>(MusicSeconds) / static_cast<double>(recipe.Chords.size());
    constexpr double Overlap = 2.0; // chords fade into each other
    // Pads swell in and out over the overlap and barely decay in between.
    const auto pad = [&](double start, double frequency, float amplitude)
    {
        notes.push_back(
            {start, frequency, 0.0, chordSeconds + Overlap, amplitude, Overlap, 1e9, Soft, Overlap, true});
    };
    const auto next = [&random]()
    {
        random = random * 1664525U + 1013904223U;
        return static_cast<double>(random >> 8U) / 16777216.0;
    };
    const auto& chord = recipe.Chords[c];
    const double start =
        static_cast<double>(c) * chordSeconds - Overlap * 0.5 + static_cast<double>(MusicSeconds);
    const double wrapped = std::fmod(start, static_cast<double>(MusicSeconds));
    pad(wrapped, chord[0], 0.22f);
    for (std::size_t n = 1; n < chord.size(); ++n)
    {
        if (chord[n] > 0.0)
        {
            // Two voices a hair apart in pitch give the pad its slow shimmer.
            pad(wrapped, chord[n] * 0.9985, 0.07f);
            pad(wrapped, chord[n] * 1.0015, 0.07f);
        }
    }
    // Bells on a half-second grid, about one in three places taken.
    for (double beat = 0.5; beat < chordSeconds; beat += 0.5)
    {
        if (next() > 0.32)
        {
            continue;
        }
        const auto pick = 1 + static_cast<std::size_t>(next() * 3.999);
        const double frequency = chord[pick] > 0.0 ? chord[pick] : chord[1];
        const float loudness = 0.05f + 0.04f * static_cast<float>(next());
        notes.push_back({static_cast<double>(c) * chordSeconds + beat, frequency * recipe.BellOctave, 0.0,
                         2.6, loudness, 0.004, 0.9, Bell});
    }
}

// The notes of one loop, in the order they are summed: per chord the bass, the pad voices, the bells.
std::vector<Note> MusicNotes(const MusicRecipe& recipe)
{
    std::vector<Note> notes;
    std::uint32_t random = recipe.Seed;
    for (std::size_t c = 0; c < recipe.Chords.size(); ++c)
    {
        AddChordNotes(notes, recipe, c, random);
    }
    return notes;
}

constexpr std::size_t MusicFrames = static_cast<std::size_t>(MusicSeconds) * MusicRate;
// The loudest sample of a loop reaches this share of full scale.
constexpr float MusicPeak = 0.6f;
// The envelope's decay is computed afresh every this many samples of a note and stepped in between,
// so that any sample of a note can be made without making the ones before it.
constexpr std::size_t DecayBlock = 256;
// Pieces of a loop are summed in a float buffer of this many frames.
constexpr std::size_t PieceFrames = 1024;

} // namespace

// A note of a loop, ready to be sampled anywhere: sample i of the note depends on i alone.
struct MusicLoop::Voice
{
    std::size_t Begin = 0; // frame of the loop where the note starts
    std::size_t Length = 0;
    std::array<std::uint32_t, 4> Steps{};
    std::array<float, 4> Amplitudes{};
    std::size_t Partials = 0;
    float Amplitude = 1.0f;
    double DecayStep = 1.0;    // per sample
    double DecayPerSample = 0; // the exponent's step
    double AttackSamples = 0.0;
    double FadeSamples = 0.0;
    bool Swell = false;

    Voice(const Note& note, std::size_t loopFrames)
        : Begin(static_cast<std::size_t>(std::llround(note.Start * MusicRate)) % loopFrames),
          Length(static_cast<std::size_t>(std::llround(note.Duration * MusicRate))),
          Amplitude(note.Amplitude), DecayStep(std::exp(-1.0 / (note.Decay * MusicRate))),
          DecayPerSample(1.0 / (note.Decay * MusicRate)), AttackSamples(note.Attack * MusicRate),
          FadeSamples(std::min(note.Release, note.Duration * 0.25) * MusicRate), Swell(note.Swell)
    {
        for (std::size_t p = 0; p < Steps.size(); ++p)
        {
            const double step = note.Frequency * note.Sound.Ratios[p] / MusicRate * 4294967296.0;
            if (note.Sound.Amplitudes[p] != 0.0f && step < 2147483648.0)
            {
                Steps[Partials] = static_cast<std::uint32_t>(step);
                Amplitudes[Partials] = note.Sound.Amplitudes[p];
                ++Partials;
            }
        }
    }

    double Shape(double x) const
    {
        if (!Swell)
        {
            return x;
        }
        const float s = Sine()(static_cast<std::uint32_t>(x * 1073741824.0));
        return static_cast<double>(s * s);
    }

    // Adds samples `from` .. `from + count - 1` of the note to `out`.
    void Add(std::size_t from, std::size_t count, float* out) const
    {
        const std::size_t blockStart = from - from % DecayBlock;
        double decay = std::exp(-static_cast<double>(blockStart) * DecayPerSample);
        for (std::size_t i = blockStart; i < from; ++i)
        {
            decay *= DecayStep;
        }
        std::array<std::uint32_t, 4> phases{};
        for (std::size_t p = 0; p < Partials; ++p)
        {
            phases[p] = static_cast<std::uint32_t>(from) * Steps[p]; // wraps like a running phase
        }
        for (std::size_t n = 0; n < count; ++n)
        {
            const std::size_t i = from + n;
            if (i % DecayBlock == 0)
            {
                decay = std::exp(-static_cast<double>(i) * DecayPerSample);
            }
            const auto position = static_cast<double>(i);
            double envelope = decay;
            if (position < AttackSamples)
            {
                envelope *= Shape(position / AttackSamples);
            }
            const double remaining = static_cast<double>(Length - i);
            if (remaining < FadeSamples)
            {
                envelope *= Shape(remaining / FadeSamples);
            }
            float sample = 0.0f;
            for (std::size_t p = 0; p < Partials; ++p)
            {
                sample += Amplitudes[p] * Sine()(phases[p]);
                phases[p] += Steps[p];
            }
            out[n] += static_cast<float>(envelope) * Amplitude * sample;
            decay *= DecayStep;
        }
    }

    // Adds what the note sounds at frames `first` .. `first + count - 1` of a loop of `frames`
    // (a note running past the loop's end goes on at its start).
    void AddToLoop(std::size_t frames, std::size_t first, std::size_t count, float* out) const
    {
        // Frames before the note's start hold its wrapped part; frames from it on, its first part.
        const std::size_t end = first + count;
        const auto addPart = [&](std::size_t partFirst, std::size_t partEnd, std::size_t sample)
        {
            for (std::size_t at = sample; partFirst < partEnd && at < Length; at += frames)
            {
                Add(at, std::min(partEnd - partFirst, Length - at), out + (partFirst - first));
            }
        };
        if (first < Begin)
        {
            const std::size_t partEnd = std::min(end, Begin);
            addPart(first, partEnd, first + frames - Begin);
        }
        if (end > Begin)
        {
            const std::size_t partFirst = std::max(first, Begin);
            addPart(partFirst, end, partFirst - Begin);
        }
    }
};

MusicLoop::MusicLoop(std::size_t index, const std::function<bool()>& stopRequested)
{
    if (index >= MusicNames.size())
    {
        return;
    }
    for (const Note& note : MusicNotes(MusicRecipes[index]))
    {
        _voices.emplace_back(note, MusicFrames);
    }
    // One pass over the loop for its loudest sample, a piece at a time.
    std::array<float, PieceFrames> piece{};
    float loudest = 0.0f;
    for (std::size_t first = 0; first < MusicFrames; first += PieceFrames)
    {
        if (stopRequested && stopRequested())
        {
            _voices.clear();
            return;
        }
        const std::size_t count = std::min(PieceFrames, MusicFrames - first);
        Sum(first, count, piece.data());
        for (std::size_t i = 0; i < count; ++i)
        {
            loudest = std::max(loudest, std::abs(piece[i]));
        }
    }
    _gain = loudest > 0.0f ? MusicPeak / loudest : 1.0f;
    _frames = MusicFrames;
}

MusicLoop::MusicLoop(MusicLoop&&) noexcept = default;
MusicLoop& MusicLoop::operator=(MusicLoop&&) noexcept = default;
MusicLoop::~MusicLoop() = default;

void MusicLoop::Sum(std::size_t first, std::size_t count, float* out) const
{
    std::fill(out, out + count, 0.0f);
    for (const Voice& voice : _voices)
    {
        voice.AddToLoop(MusicFrames, first, count, out);
    }
}

void MusicLoop::Read(std::size_t first, std::span<std::int16_t> out) const
{
    if (_frames == 0)
    {
        std::fill(out.begin(), out.end(), std::int16_t{0});
        return;
    }
    std::array<float, PieceFrames> piece{};
    first %= _frames;
    for (std::size_t done = 0; done < out.size();)
    {
        // A piece never runs past the loop's end: the next one starts again at its start.
        const std::size_t count = std::min({PieceFrames, out.size() - done, _frames - first});
        Sum(first, count, piece.data());
        for (std::size_t i = 0; i < count; ++i)
        {
            out[done + i] = ToPcm(piece[i] * _gain);
        }
        done += count;
        first = (first + count) % _frames;
    }
}

std::vector<std::int16_t> Effect(std::size_t index)
{
    // The whole effect at once, part by part.
    EffectMaker maker(index);
    while (!maker.Step())
    {
    }
    return maker.Take();
}

EffectMaker::EffectMaker(std::size_t index) : _index(index), _done(index >= EffectNames.size())
{
    if (!_done)
    {
        _mono.assign(static_cast<std::size_t>(std::llround(Recipe(index).Seconds * EffectRate)), 0.0f);
    }
}

std::size_t EffectMaker::Parts(std::size_t index)
{
    if (index >= EffectNames.size())
    {
        return 0;
    }
    const EffectRecipe recipe = Recipe(index);
    return recipe.Notes.size() + (recipe.SwishCutoff > 0.0 ? 1 : 0) + 1;
}

bool EffectMaker::Step()
{
    if (_done)
    {
        return true;
    }
    // The notes one by one, then the swish, then the loudness found and the samples scaled to
    // 16-bit stereo.
    const EffectRecipe recipe = Recipe(_index);
    const std::size_t notes = recipe.Notes.size();
    const bool swish = recipe.SwishCutoff > 0.0;
    if (_step < notes)
    {
        AddNote(_mono, EffectRate, recipe.Notes[_step]);
    }
    else if (swish && _step == notes)
    {
        AddSwish(_mono, EffectRate, 0.0, recipe.Seconds, recipe.SwishCutoff, 6.0f);
    }
    else
    {
        Normalise(_mono, recipe.Peak);
        _stereo.resize(_mono.size() * 2);
        for (std::size_t i = 0; i < _mono.size(); ++i)
        {
            _stereo[2 * i] = _stereo[2 * i + 1] = ToPcm(_mono[i]);
        }
        _mono = {};
        _done = true;
    }
    ++_step;
    return _done;
}

std::vector<std::int16_t> EffectMaker::Take()
{
    return _done ? std::move(_stereo) : std::vector<std::int16_t>{};
}

std::span<const std::int16_t> EffectBank::Get(std::size_t index)
{
    if (index >= Count)
    {
        return {};
    }
    if (!_made[index])
    {
        // The one being made a part at a time is finished now.
        if (_making && _making->Index() == index)
        {
            while (!_making->Step())
            {
            }
            _samples[index] = _making->Take();
            _making.reset();
        }
        else
        {
            _samples[index] = Effect(index);
        }
        _made[index] = true;
    }
    return _samples[index];
}

std::size_t EffectBank::MadeCount() const
{
    return static_cast<std::size_t>(std::count(_made.begin(), _made.end(), true));
}

std::optional<std::size_t> EffectBank::Tick()
{
    if (!_ticked)
    {
        _ticked = true;
        return std::nullopt;
    }
    while (_next < Count && _made[_next])
    {
        ++_next;
    }
    if (_next >= Count)
    {
        return std::nullopt;
    }
    Get(_next);
    return _next++;
}

std::optional<std::size_t> EffectBank::TickPart()
{
    if (!_ticked)
    {
        _ticked = true;
        return std::nullopt;
    }
    if (!_making)
    {
        while (_next < Count && _made[_next])
        {
            ++_next;
        }
        if (_next >= Count)
        {
            return std::nullopt;
        }
        _making.emplace(_next);
    }
    if (!_making->Step())
    {
        return std::nullopt;
    }
    const std::size_t index = _making->Index();
    _samples[index] = _making->Take();
    _made[index] = true;
    _making.reset();
    return index;
}

double EffectSeconds(std::size_t index)
{
    return index < EffectNames.size() ? Recipe(index).Seconds : 0.0;
}

std::vector<std::int16_t> Music(std::size_t index, const std::function<bool()>& stopRequested)
{
    if (index >= MusicNames.size())
    {
        return {};
    }
    // The whole loop at once, note by note.
    MusicMaker maker(index);
    while (!maker.Step())
    {
        if (stopRequested && stopRequested())
        {
            return {};
        }
    }
    return maker.Take();
}

MusicMaker::MusicMaker(std::size_t index) : _done(index >= MusicNames.size())
{
    if (!_done)
    {
        for (const Note& note : MusicNotes(MusicRecipes[index]))
        {
            _voices.emplace_back(note, MusicFrames);
        }
        _mix.assign(MusicFrames, 0.0f);
    }
}

MusicMaker::~MusicMaker() = default;

bool MusicMaker::Step()
{
    if (_done)
    {
        return true;
    }
    // The notes one by one, then the loudness found and the samples scaled to 16 bits a chunk at a
    // time: the same arithmetic as MusicLoop's reading, so both give the same samples.
    constexpr std::size_t Chunk = std::size_t{1} << 18;
    const std::size_t notes = _voices.size();
    const std::size_t chunks = (_mix.size() + Chunk - 1) / Chunk;
    if (_step < notes)
    {
        _voices[_step].AddToLoop(MusicFrames, 0, MusicFrames, _mix.data());
    }
    else if (_step < notes + chunks)
    {
        const std::size_t begin = (_step - notes) * Chunk;
        const std::size_t end = std::min(_mix.size(), begin + Chunk);
        for (std::size_t i = begin; i < end; ++i)
        {
            _loudest = std::max(_loudest, std::abs(_mix[i]));
        }
    }
    else if (_step < notes + 2 * chunks)
    {
        if (_pcm.empty())
        {
            _pcm.resize(_mix.size());
        }
        const float gain = _loudest > 0.0f ? MusicPeak / _loudest : 1.0f;
        const std::size_t begin = (_step - notes - chunks) * Chunk;
        const std::size_t end = std::min(_mix.size(), begin + Chunk);
        for (std::size_t i = begin; i < end; ++i)
        {
            _pcm[i] = ToPcm(_mix[i] * gain);
        }
    }
    ++_step;
    if (_step >= notes + 2 * chunks)
    {
        _voices = {};
        _mix = {};
        _done = true;
    }
    return _done;
}

std::vector<std::int16_t> MusicMaker::Take()
{
    return _done ? std::move(_pcm) : std::vector<std::int16_t>{};
}

std::vector<Engine::AudioClip> EffectClips()
{
    std::vector<Engine::AudioClip> clips;
    clips.reserve(EffectNames.size());
    for (std::size_t i = 0; i < EffectNames.size(); ++i)
    {
        clips.emplace_back(std::string(EffectNames[i]), static_cast<float>(EffectSeconds(i)));
    }
    return clips;
}

std::vector<Engine::AudioClip> MusicClips()
{
    std::vector<Engine::AudioClip> clips;
    clips.reserve(MusicNames.size());
    for (const std::string_view name : MusicNames)
    {
        clips.emplace_back(std::string(name), static_cast<float>(MusicSeconds));
    }
    return clips;
}

} // namespace Platform::SoundSynth
