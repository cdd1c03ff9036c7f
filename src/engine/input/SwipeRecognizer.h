#pragma once

#include "engine/Event.h"
#include "engine/input/Gestures.h"
#include "engine/input/SwipeDirection.h"

#include <array>
#include <cstddef>
#include <glm/vec2.hpp>

namespace Engine
{

struct Swipe
{
    glm::vec2 StartPoint{0.0f}; // screen pixels, y up: the mean of the touches' first positions
    glm::vec2 EndPoint{0.0f};   // the mean of the touches' last positions
    SwipeDirection Direction = SwipeDirection::None; // never None once recognised
    std::size_t TouchCount = 0;
    double DurationSeconds = 0.0;
};

// A quick stroke: from the first touch going down until every touch of the gesture is lifted,
// with between MinimumTouches and MaximumTouches touches, lasting at most ThresholdSeconds (frame
// times; a stroke within one frame lasts 0 s), whose mean position travelled at least
// MinimumDistanceCm. It is reported once, when the last touch lifts.
class SwipeRecognizer : public GestureRecognizer
{
public:
    float MinimumDistanceCm = 1.0f;
    std::size_t MinimumTouches = 1;
    std::size_t MaximumTouches = 1;
    double ThresholdSeconds = 1.0;
    // A stroke within this many degrees of an axis goes along that axis; steeper or flatter ones
    // are diagonals. 45 never gives a diagonal.
    float AxisToleranceDegrees = 30.0f;

    Event<const Swipe&> Recognized;

    // The direction of a stroke by its travel (y up).
    static SwipeDirection Classify(glm::vec2 travel, float axisToleranceDegrees);

    void Reset() override;

protected:
    void HandlePointer(const PointerEvent& event, const GestureFrame& frame) override;

private:
    struct Touch
    {
        std::int64_t Id = 0;
        glm::vec2 Start{0.0f};
        glm::vec2 Last{0.0f};
        bool Down = false;
    };

    Touch* Find(std::int64_t id);
    void Finish(const GestureFrame& frame);

    std::array<Touch, Input::MaximumPointers> _touches{};
    std::size_t _touchCount = 0;
    double _startTime = 0.0;
    bool _tracking = false;
    bool _failed = false;
};

} // namespace Engine
