/*
 * Hands each frame's pointer events to the registered recognizers in registration order, after
 * filtering out touches marked as consumed. Registry and recognizer point at each other, and
 * whichever is destroyed first clears the link. Recognizers may come and go from inside a handler:
 * Dispatch relies on list positions staying put while it runs and closes the gaps at the end.
 */
#include "engine/input/Gestures.h"

#include <algorithm>

namespace Engine
{

GestureRecognizer::~GestureRecognizer()
{
    // No Reset here: the derived part is already gone.
    if (_registry != nullptr)
        _registry->Remove(*this);
}

Gestures::~Gestures()
{
    for (GestureRecognizer* recognizer : _recognizers)
    {
        if (recognizer != nullptr)
            recognizer->_registry = nullptr;
    }
}

bool Gestures::Register(GestureRecognizer& recognizer)
{
    if (recognizer._registry != nullptr)
        return false;
    recognizer._registry = this;
    recognizer.Reset();
    _recognizers.push_back(&recognizer);
    return true;
}

bool Gestures::Unregister(GestureRecognizer& recognizer)
{
    if (recognizer._registry != this)
        return false;
    Remove(recognizer);
    recognizer.Reset();
    return true;
}

void Gestures::Remove(GestureRecognizer& recognizer)
{
    const auto found = std::find(_recognizers.begin(), _recognizers.end(), &recognizer);
    recognizer._registry = nullptr;
    if (found == _recognizers.end())
        return;
    // Erasing during a dispatch would shift later entries under its index, and one would be
    // skipped; a null keeps the places.
    if (_dispatching)
    {
        *found = nullptr;
        _hasGaps = true;
    }
    else
    {
        _recognizers.erase(found);
    }
}

std::size_t Gestures::Count() const
{
    return static_cast<std::size_t>(std::count_if(_recognizers.begin(), _recognizers.end(),
                                                  [](const GestureRecognizer* r) { return r != nullptr; }));
}

std::span<const PointerEvent> Gestures::Unconsumed(std::span<const PointerEvent> events)
{
    if (_consumedNow.empty() && _consumedPointers.empty())
        return events;
    _unconsumed.clear();
    for (std::size_t i = 0; i < events.size(); ++i)
    {
        const PointerEvent& event = events[i];
        const auto consumed = std::find(_consumedPointers.begin(), _consumedPointers.end(), event.Id);
        if (consumed != _consumedPointers.end())
        {
            // Up or cancel ends the consumed touch; so does a new press of the same pointer, which
            // means the touch ended unseen (its release was lost) and a fresh one begins.
            if (event.Phase != PointerPhase::Move)
                _consumedPointers.erase(consumed);
            // A new press goes on to the check below, since it may itself be consumed or else must
            // be passed on.
            if (event.Phase != PointerPhase::Down)
                continue;
        }
        // _consumedNow holds positions in this batch. If index 0 is a consumed press of pointer 7,
        // its id is remembered and its later moves and release are dropped too, in this batch or
        // the following ones.
        if (event.Phase == PointerPhase::Down &&
            std::find(_consumedNow.begin(), _consumedNow.end(), i) != _consumedNow.end())
        {
            _consumedPointers.push_back(event.Id);
            continue;
        }
        _unconsumed.push_back(event);
    }
    // Positions mean nothing for the next batch; the pointer ids stay until their touch ends.
    _consumedNow.clear();
    return _unconsumed;
}

void Gestures::Dispatch(std::span<const PointerEvent> events, const GestureFrame& frame)
{
    const std::span<const PointerEvent> visible = Unconsumed(events);
    _dispatching = true;
    // Fixed before the loop, so a recognizer registered by a handler gets its first events in the
    // next Dispatch.
    const std::size_t count = _recognizers.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        for (const PointerEvent& event : visible)
        {
            // Checked per event, as handling the previous one may have removed this recognizer.
            if (_recognizers[i] == nullptr)
                break;
            _recognizers[i]->HandlePointer(event, frame);
        }
        if (_recognizers[i] != nullptr)
            _recognizers[i]->EndFrame(frame);
    }
    _dispatching = false;
    if (_hasGaps)
    {
        std::erase(_recognizers, nullptr);
        _hasGaps = false;
    }
}

} // namespace Engine
