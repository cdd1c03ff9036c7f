#pragma once

#include "engine/input/Input.h"
#include "engine/input/Screen.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace Engine
{

class Gestures;

// What a recognizer knows of the frame it works in.
struct GestureFrame
{
    double Now = 0.0;        // seconds, the frame's time
    std::int64_t Number = 0; // the frame's number
    const Engine::Screen* Screen = nullptr;
};

// Turns pointer events into gestures and reports them through its events. A recognizer works only
// while registered with the world's Gestures (World::Gestures().Register); it unregisters itself
// when destroyed. Every registered recognizer sees every pointer event, independently of the others,
// so one touch may be a pan for one and a swipe for another. Reports come during World::Advance,
// after the systems' Update and before the behaviours' Update.
//
// A handler may register or unregister recognizers (itself included) and destroy objects; it must
// not delete the recognizer that is reporting (unregister it, or destroy its owner object instead).
class GestureRecognizer
{
public:
    GestureRecognizer() = default;
    virtual ~GestureRecognizer();
    GestureRecognizer(const GestureRecognizer&) = delete;
    GestureRecognizer& operator=(const GestureRecognizer&) = delete;

    bool IsRegistered() const { return _registry != nullptr; }

    // Forgets any gesture in progress without reporting it.
    virtual void Reset() = 0;

protected:
    virtual void HandlePointer(const PointerEvent& event, const GestureFrame& frame) = 0;
    virtual void EndFrame(const GestureFrame& frame) { static_cast<void>(frame); }

private:
    friend class Gestures;
    Gestures* _registry = nullptr;
};

// The world's registry of gesture recognizers; it does not own them.
class Gestures
{
public:
    Gestures() = default;
    ~Gestures();
    Gestures(const Gestures&) = delete;
    Gestures& operator=(const Gestures&) = delete;

    // Registering twice, or with another world's registry at the same time, is refused (false).
    bool Register(GestureRecognizer& recognizer);
    // False when it was not registered here. The recognizer forgets its gesture in progress.
    bool Unregister(GestureRecognizer& recognizer);
    std::size_t Count() const;

    // Frame loop only. Takes the touch that goes down with this frame's event away from the
    // recognizers: from that event to the touch's end (up or cancel, in this frame or a later
    // one) they see none of its events. The world does this for a press on the screen layer, so a
    // button press never also starts a swipe or a pan.
    void ConsumeTouch(std::size_t frameEventIndex) { _consumedNow.push_back(frameEventIndex); }
    // Frame loop only: hands this frame's pointer events, less the consumed touches', to every
    // recognizer registered before the call began.
    void Dispatch(std::span<const PointerEvent> events, const GestureFrame& frame);

private:
    friend class GestureRecognizer;
    void Remove(GestureRecognizer& recognizer);
    // This frame's events without those of consumed touches.
    std::span<const PointerEvent> Unconsumed(std::span<const PointerEvent> events);

    std::vector<GestureRecognizer*> _recognizers;
    std::vector<std::size_t> _consumedNow;       // frame event indices marked this frame
    std::vector<std::int64_t> _consumedPointers; // touches taken away and not yet ended
    std::vector<PointerEvent> _unconsumed;
    bool _dispatching = false;
    bool _hasGaps = false;
};

} // namespace Engine
