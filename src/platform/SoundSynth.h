#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <stop_token>
#include <string_view>
#include <vector>

// The game's sounds, made from sine partials and filtered noise when the game starts: eighteen
// short effects and two ambient loops. Deterministic: the same call gives the same samples.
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
// Music loop `index` (0..1) as mono 16-bit samples at MusicRate, MusicSeconds long; empty for an
// index out of range, or when `stop` is requested before it is done.
std::vector<std::int16_t> Music(std::size_t index, const std::stop_token& stop = {});

} // namespace Platform::SoundSynth
