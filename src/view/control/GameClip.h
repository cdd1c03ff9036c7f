#pragma once

#include <cstdint>

namespace View::Control
{

// The sound effects, in the order of GameAudio::SfxClips. The volume each is played at is the
// caller's.
enum class GameClip : std::uint8_t
{
    GameStart,     // a board starts to appear
    WinBoard,      // a level is won
    NodeEnter,     // a node flies in
    NodeLeave,     // a node flies away
    MovePushHigh,  // push of an arc of length 1
    MovePullHigh,  // pull of an arc of length 1
    MovePullMid,   // pull of an arc of length 2
    MovePushMid,   // push of an arc of length 2
    MovePullLow,   // pull of a longer arc
    MovePushLow,   // push of a longer arc
    ArcMoveHigh,   // an arc of length 1 moving
    NodeRotate90,  // a refused swipe across a node: it rolls a quarter turn
    InvalidRotate, // a refused swipe along an arc: the node shakes
    MenuSelect,    // entering the level list
    GameEnd,       // a board taken away with sound
    LevelEnable,   // a level revealed in the list
    ArcMoveMid,    // an arc of length 2 moving
    ArcMoveLow,    // a longer arc moving
};

inline constexpr int GameClipCount = static_cast<int>(GameClip::ArcMoveLow) + 1;

// The music, in the order of GameAudio::MusicClips.
enum class MusicClip : std::uint8_t
{
    Ambient01,
    Ambient02,
};

inline constexpr int MusicClipCount = static_cast<int>(MusicClip::Ambient02) + 1;

} // namespace View::Control
