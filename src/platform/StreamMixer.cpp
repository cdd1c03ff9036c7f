/*
 * Resamples 16-bit clips by stepping a fractional position through their frames and adding the
 * result to what the stereo buffer already holds, so several clips can be layered by successive
 * calls. The caller owns the position and passes it back to carry playback from one buffer into
 * the next. WindowOf repeats the same position arithmetic without touching samples, which lets a
 * streamed source fetch its frames before MixStream reads them.
 */
#include "platform/StreamMixer.h"

#include <algorithm>
#include <cmath>

namespace Platform
{

bool MixStream(const StreamClip& clip, double& position, float fromVolume, float toVolume,
               std::span<std::int16_t> out, int outputRate)
{
    const std::size_t length = clip.Frames();
    if (length == 0 || outputRate <= 0)
    {
        return false;
    }
    const auto channels = static_cast<std::size_t>(clip.Channels);
    // Clip frames per output frame: a 22050 Hz clip in 44100 Hz output moves on by 0.5.
    const double step = static_cast<double>(clip.Rate) / static_cast<double>(outputRate);
    position = std::max(position, 0.0);
    if (clip.Loop)
    {
        position = std::fmod(position, static_cast<double>(length));
    }
    else if (position >= static_cast<double>(length))
    {
        return false;
    }
    const std::size_t frames = out.size() / 2;
    for (std::size_t f = 0; f < frames; ++f)
    {
        // The ramp stops one step short of toVolume: 0 to 1 over four frames gives 0, 0.25, 0.5,
        // 0.75. The next buffer continues smoothly if it starts from this toVolume.
        const float volume =
            fromVolume + (toVolume - fromVolume) * static_cast<float>(f) / static_cast<float>(frames);
        const auto index = static_cast<std::size_t>(position);
        const auto fraction = static_cast<float>(position - static_cast<double>(index));
        const std::size_t next = index + 1 < length ? index + 1 : clip.Loop ? 0 : index;
        for (std::size_t side = 0; side < 2; ++side)
        {
            // Mono uses channel 0 for both sides; channels beyond the second are not read.
            const std::size_t source = std::min(side, channels - 1);
            const float a = clip.Samples[index * channels + source];
            const float b = clip.Samples[next * channels + source];
            const float mixed = static_cast<float>(out[f * 2 + side]) + (a + (b - a) * fraction) * volume;
            // Saturates instead of wrapping: 30000 plus 5000 becomes 32767.
            out[f * 2 + side] =
                static_cast<std::int16_t>(std::lround(std::clamp(mixed, -32768.0f, 32767.0f)));
        }
        position += step;
        if (position >= static_cast<double>(length))
        {
            if (!clip.Loop)
            {
                // The position stays at or past the end, so a further call returns false at once.
                return false;
            }
            position -= static_cast<double>(length);
        }
    }
    return true;
}

ClipWindow WindowOf(double position, std::size_t outputFrames, int clipRate, int outputRate)
{
    if (outputFrames == 0 || clipRate <= 0 || outputRate <= 0)
    {
        return {};
    }
    position = std::max(position, 0.0);
    const double step = static_cast<double>(clipRate) / static_cast<double>(outputRate);
    const double first = std::floor(position);
    // The last output frame reads from position + (outputFrames - 1) * step and the frame after it;
    // the position then moves on to position + outputFrames * step, which stays inside the window.
    const double last = std::floor(position + static_cast<double>(outputFrames) * step) + 1.0;
    // From 10.5, four output frames at step 0.5 give First 10 and Count 4, frames 10 to 13.
    return {static_cast<std::size_t>(first), static_cast<std::size_t>(last - first) + 1};
}

} // namespace Platform
