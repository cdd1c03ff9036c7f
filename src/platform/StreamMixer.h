#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>

namespace Platform
{

// A clip read into the output: 16-bit frames of `Channels` channels at `Rate`, looping or once.
struct StreamClip
{
    std::span<const std::int16_t> Samples;
    int Channels = 1;
    int Rate = 44100;
    bool Loop = true;

    std::size_t Frames() const
    {
        return Channels > 0 ? Samples.size() / static_cast<std::size_t>(Channels) : 0;
    }
};

// Adds the clip into interleaved stereo output at `outputRate`, from `position` (frames of the
// clip, moved on), with the volume going linearly from `fromVolume` to `toVolume` over the buffer
// so that changes do not click. Mono clips play on both sides; between the clip's frames the
// samples are interpolated. A looping clip wraps, its last frame joining the first; a clip played
// once stops at its end. Returns false once a clip played once has ended (or is empty).
bool MixStream(const StreamClip& clip, double& position, float fromVolume, float toVolume,
               std::span<std::int16_t> out, int outputRate);

// The frames of a clip that `outputFrames` frames of output read from `position` on: from the frame
// at `position` to the one after the frame where the position ends (the interpolation reads the
// frame after the one it stands on).
struct ClipWindow
{
    std::size_t First = 0;
    std::size_t Count = 0;
};
ClipWindow WindowOf(double position, std::size_t outputFrames, int clipRate, int outputRate);

// Mixes, like MixStream, a mono clip that is made a stretch at a time as it plays (a source with
// `std::size_t Frames()` and `Read(std::size_t first, std::span<std::int16_t>)` that wraps past the
// end, such as a music loop): only the frames the output reaches are read, into `scratch`, in as
// many pieces as its size asks for. The output is the same as MixStream's over the whole clip. A
// clip at volume 0 throughout is not read at all, only moved on. Returns false once a clip played
// once has ended, and for an empty clip or a scratch buffer too small for one frame's window.
template <typename Source>
bool MixStreamed(const Source& source, bool loop, double& position, float fromVolume, float toVolume,
                 std::span<std::int16_t> out, int clipRate, int outputRate, std::span<std::int16_t> scratch)
{
    const std::size_t length = source.Frames();
    if (length == 0 || outputRate <= 0 || clipRate <= 0)
    {
        return false;
    }
    const double step = static_cast<double>(clipRate) / static_cast<double>(outputRate);
    const auto end = static_cast<double>(length);
    position = std::max(position, 0.0);
    if (loop)
    {
        position = std::fmod(position, end);
    }
    else if (position >= end)
    {
        return false;
    }
    const std::size_t frames = out.size() / 2;
    if (fromVolume == 0.0f && toVolume == 0.0f)
    {
        position += static_cast<double>(frames) * step;
        if (loop)
        {
            position = std::fmod(position, end);
            return true;
        }
        return position < end;
    }
    // A piece of p output frames reads at most p * step + 3 frames of the clip.
    const double room = (static_cast<double>(scratch.size()) - 3.0) / step;
    const std::size_t most = room >= 1.0 ? static_cast<std::size_t>(room) : 0;
    if (most == 0)
    {
        return false;
    }
    for (std::size_t done = 0; done < frames;)
    {
        const std::size_t count = std::min(most, frames - done);
        const ClipWindow window = WindowOf(position, count, clipRate, outputRate);
        // A clip played once ends at its last frame; a loop reads on past its end from its start.
        const std::size_t read = loop ? window.Count : std::min(window.Count, length - window.First);
        const std::span<std::int16_t> samples = scratch.first(read);
        source.Read(window.First, samples);
        const auto share = [&](std::size_t at) {
            return fromVolume + (toVolume - fromVolume) * static_cast<float>(at) / static_cast<float>(frames);
        };
        double local = position - static_cast<double>(window.First);
        const bool going = MixStream({samples, 1, clipRate, false}, local, share(done), share(done + count),
                                     out.subspan(done * 2, count * 2), outputRate);
        position = static_cast<double>(window.First) + local;
        if (!going)
        {
            return false;
        }
        position = std::fmod(position, end); // a loop (once played it is still inside)
        done += count;
    }
    return true;
}

} // namespace Platform
