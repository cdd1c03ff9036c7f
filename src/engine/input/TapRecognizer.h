#pragma once

#include "engine/Event.h"
#include "engine/input/Gestures.h"

#include <cstdint>
#include <glm/vec2.hpp>

namespace Engine
{

struct Tap
{
    glm::vec2 Position{0.0f}; // where the finger lifted, screen pixels, y up
};

// A single touch, held at most MaximumDurationSeconds and never moved farther than
// MaximumMovementCm from where it went down. Reported when it lifts. A second finger during the
// touch spoils it.
class TapRecognizer : public GestureRecognizer
{
public:
    double MaximumDurationSeconds = 0.5;
    float MaximumMovementCm = 1.0f;

    Event<const Tap&> Recognized;

    void Reset() override;

protected:
    void HandlePointer(const PointerEvent& event, const GestureFrame& frame) override;

private:
    std::int64_t _id = 0;
    glm::vec2 _start{0.0f};
    double _startTime = 0.0;
    int _down = 0; // touches down now
    bool _tracking = false;
    bool _failed = false;
};

} // namespace Engine
