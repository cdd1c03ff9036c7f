#pragma once

#include "engine/Event.h"
#include "engine/input/Gestures.h"

#include <cstdint>
#include <glm/vec2.hpp>

namespace Engine
{

struct Pan
{
    glm::vec2 Position{0.0f}; // the finger now, screen pixels, y up
    glm::vec2 Delta{0.0f};    // its movement since the previous report, pixels, y up
};

// One finger dragging. The pan begins once the finger is MinimumDistanceCm away from where it went
// down; from then on Moved reports, at most once a frame, the movement since the previous report
// (the first report includes the way up to the threshold). When the finger lifts, movement not yet
// reported comes in a last Moved, then Completed. Completed's Delta is the last movement: the one
// just reported, or the previous frame's report when the finger lifted without moving further.
// A finger that rested for a whole frame before lifting completes with a zero Delta. Other fingers
// are ignored.
class PanRecognizer : public GestureRecognizer
{
public:
    float MinimumDistanceCm = 0.5f;

    Event<const Pan&> Moved;
    Event<const Pan&> Completed;

    bool IsPanning() const { return _panning; }
    void Reset() override;

protected:
    void HandlePointer(const PointerEvent& event, const GestureFrame& frame) override;
    void EndFrame(const GestureFrame& frame) override;

private:
    glm::vec2 Report(const GestureFrame& frame);

    std::int64_t _id = 0;
    glm::vec2 _start{0.0f};
    glm::vec2 _position{0.0f};
    glm::vec2 _reported{0.0f};
    glm::vec2 _lastDelta{0.0f};
    std::int64_t _lastReportFrame = -1;
    bool _tracking = false;
    bool _panning = false;
};

} // namespace Engine
