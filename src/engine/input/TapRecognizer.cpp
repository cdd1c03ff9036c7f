/*
 * Follows a touch from down to up and raises Recognized if it stayed close, was short and stayed
 * alone. A spoiled touch is still tracked until _down falls to zero, so fingers left over from it
 * cannot start a new tap.
 */
#include "engine/input/TapRecognizer.h"

#include <glm/geometric.hpp>

namespace Engine
{

void TapRecognizer::Reset()
{
    _down = 0;
    _tracking = false;
    _failed = false;
}

void TapRecognizer::HandlePointer(const PointerEvent& event, const GestureFrame& frame)
{
    // Without a screen the limit is zero, and any movement spoils the tap.
    const float limit = frame.Screen != nullptr ? frame.Screen->CentimetresToPixels(MaximumMovementCm) : 0.0f;
    switch (event.Phase)
    {
    case PointerPhase::Down:
        if (!_tracking)
        {
            _tracking = true;
            _failed = false;
            _id = event.Id;
            _start = event.Position;
            _startTime = frame.Now;
            _down = 1;
        }
        else if (event.Id != _id || _down == 0)
        {
            ++_down;
            _failed = true;
        }
        return;
    case PointerPhase::Move:
        if (_tracking && event.Id == _id && glm::length(event.Position - _start) > limit)
            _failed = true;
        return;
    case PointerPhase::Up:
    {
        if (!_tracking)
            return;
        // The lift has its own position, which may be farther away than the last Move.
        if (event.Id == _id && glm::length(event.Position - _start) > limit)
            _failed = true;
        if (--_down > 0)
            return;
        const bool recognized =
            !_failed && event.Id == _id && frame.Now - _startTime <= MaximumDurationSeconds;
        Reset();
        if (recognized)
            Recognized.Raise(Tap{event.Position});
        return;
    }
    case PointerPhase::Cancel:
        // Cancelling any touch, not just the first, drops the tap.
        if (_tracking)
            Reset();
        return;
    }
}

} // namespace Engine
