/*
 * Collects the touches of a stroke and judges them together when the last one lifts. HandlePointer
 * keeps the first and last position of each touch in _touches, where lifted touches stay until the
 * stroke ends. Finish averages them, checks count, duration and distance, and has Classify name
 * the direction before Recognized is raised. Cancelling a touch of the stroke drops all of it.
 */
#include "engine/input/SwipeRecognizer.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace Engine
{

// Folds the travel into one quadrant, so a single angle from 0 to 90 degrees is compared, then
// lets the signs choose the side. With a tolerance of 30, (-50, 20) is about 22 degrees and gives
// Left, while (-50, 50) is 45 degrees and gives UpLeft.
SwipeDirection SwipeRecognizer::Classify(glm::vec2 travel, float axisToleranceDegrees)
{
    if (travel.x == 0.0f && travel.y == 0.0f)
        return SwipeDirection::None;
    // Above 45 the two axis bands would overlap; at 45 they meet and leave no room for diagonals.
    const float tolerance = std::clamp(axisToleranceDegrees, 0.0f, 45.0f);
    const float angle = glm::degrees(std::atan2(std::abs(travel.y), std::abs(travel.x))); // 0 .. 90
    if (angle <= tolerance)
        return travel.x < 0.0f ? SwipeDirection::Left : SwipeDirection::Right;
    if (angle >= 90.0f - tolerance)
        return travel.y < 0.0f ? SwipeDirection::Down : SwipeDirection::Up;
    if (travel.y > 0.0f)
        return travel.x < 0.0f ? SwipeDirection::UpLeft : SwipeDirection::UpRight;
    return travel.x < 0.0f ? SwipeDirection::DownLeft : SwipeDirection::DownRight;
}

void SwipeRecognizer::Reset()
{
    // Old entries may stay in the array, since Find and Finish look only at the first _touchCount.
    _touchCount = 0;
    _tracking = false;
    _failed = false;
}

SwipeRecognizer::Touch* SwipeRecognizer::Find(std::int64_t id)
{
    for (std::size_t i = 0; i < _touchCount; ++i)
    {
        if (_touches[i].Id == id)
            return &_touches[i];
    }
    return nullptr;
}

void SwipeRecognizer::HandlePointer(const PointerEvent& event, const GestureFrame& frame)
{
    Touch* touch = Find(event.Id);
    switch (event.Phase)
    {
    case PointerPhase::Down:
        if (!_tracking)
        {
            Reset();
            _tracking = true;
            _startTime = frame.Now;
        }
        if (touch != nullptr && touch->Down)
            return;
        if (touch == nullptr)
        {
            if (_touchCount == _touches.size())
            {
                _failed = true; // more fingers than anyone can count
                return;
            }
            // A finger that lifted and comes down again with the same id during the stroke reuses
            // its slot instead: its earlier path is replaced and the count does not grow.
            touch = &_touches[_touchCount++];
        }
        *touch = Touch{event.Id, event.Position, event.Position, true};
        return;
    case PointerPhase::Move:
        if (touch != nullptr && touch->Down)
            touch->Last = event.Position;
        return;
    case PointerPhase::Up:
        if (touch == nullptr || !touch->Down)
            return;
        touch->Last = event.Position;
        touch->Down = false;
        if (std::none_of(_touches.begin(), _touches.begin() + static_cast<std::ptrdiff_t>(_touchCount),
                         [](const Touch& t) { return t.Down; }))
            Finish(frame);
        return;
    case PointerPhase::Cancel:
        if (touch != nullptr)
            Reset();
        return;
    }
}

void SwipeRecognizer::Finish(const GestureFrame& frame)
{
    Swipe swipe;
    swipe.TouchCount = _touchCount;
    swipe.DurationSeconds = frame.Now - _startTime;
    // Touches going from x 100 to 300 and from x 200 to 400 average to a stroke from 150 to 350.
    for (std::size_t i = 0; i < _touchCount; ++i)
    {
        swipe.StartPoint += _touches[i].Start;
        swipe.EndPoint += _touches[i].Last;
    }
    const float count = static_cast<float>(std::max<std::size_t>(_touchCount, 1));
    swipe.StartPoint /= count;
    swipe.EndPoint /= count;
    // Reset clears the flag, so it is copied first. Resetting here covers rejected strokes too,
    // and leaves the recognizer ready before handlers run.
    const bool failed = _failed;
    Reset();

    if (failed || swipe.TouchCount < MinimumTouches || swipe.TouchCount > MaximumTouches ||
        swipe.DurationSeconds > ThresholdSeconds || frame.Screen == nullptr)
        return;
    const glm::vec2 travel = swipe.EndPoint - swipe.StartPoint;
    if (glm::length(travel) < frame.Screen->CentimetresToPixels(MinimumDistanceCm))
        return;
    swipe.Direction = Classify(travel, AxisToleranceDegrees);
    // Reached with no travel when MinimumDistanceCm is zero.
    if (swipe.Direction == SwipeDirection::None)
        return;
    Recognized.Raise(swipe);
}

} // namespace Engine
