/*
 * Follows one finger and reports its drag as steps. HandlePointer records the position and decides
 * when the pan begins; EndFrame then raises one Moved for all of the frame's moves, and a lift
 * sends what is left before Completed. The gap between _position and _reported is the movement
 * still to be reported.
 */
#include "engine/input/PanRecognizer.h"

#include <glm/geometric.hpp>

namespace Engine
{

void PanRecognizer::Reset()
{
    _tracking = false;
    _panning = false;
    _lastDelta = glm::vec2{0.0f};
    _lastReportFrame = -1;
}

glm::vec2 PanRecognizer::Report(const GestureFrame& frame)
{
    const glm::vec2 delta = _position - _reported;
    _reported = _position;
    _lastDelta = delta;
    _lastReportFrame = frame.Number;
    Moved.Raise(Pan{_position, delta});
    return delta;
}

void PanRecognizer::HandlePointer(const PointerEvent& event, const GestureFrame& frame)
{
    if (event.Phase == PointerPhase::Down)
    {
        if (!_tracking)
        {
            Reset();
            _tracking = true;
            _id = event.Id;
            _start = _position = _reported = event.Position;
        }
        return;
    }
    if (!_tracking || event.Id != _id)
        return;

    switch (event.Phase)
    {
    case PointerPhase::Down:
        return;
    case PointerPhase::Move:
        _position = event.Position;
        // At 160 dpi the default 0.5 cm is about 31.5 pixels. Without a screen no pan begins.
        if (!_panning && frame.Screen != nullptr &&
            glm::length(_position - _start) >= frame.Screen->CentimetresToPixels(MinimumDistanceCm))
            _panning = true;
        return;
    case PointerPhase::Up:
    {
        _position = event.Position;
        if (!_panning)
        {
            Reset();
            return;
        }
        glm::vec2 last{0.0f};
        if (_position != _reported)
        {
            last = Report(frame);
            // Reset clears _tracking, so a Moved handler that resets or unregisters the recognizer
            // also prevents Completed.
            if (!IsRegistered() || !_tracking)
                return; // a handler took the recognizer away
        }
        else if (_lastReportFrame >= frame.Number - 1)
        {
            // For a lift in frame 12, a report from frame 11 still counts as the last movement;
            // after one from frame 10, last stays zero.
            last = _lastDelta;
        }
        const glm::vec2 position = _position;
        // Reset before raising, so a Completed handler finds the recognizer idle.
        Reset();
        Completed.Raise(Pan{position, last});
        return;
    }
    case PointerPhase::Cancel:
        Reset();
        return;
    }
}

void PanRecognizer::EndFrame(const GestureFrame& frame)
{
    if (_panning && _position != _reported)
        Report(frame);
}

} // namespace Engine
