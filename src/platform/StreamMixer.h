#pragma once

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

} // namespace Platform
