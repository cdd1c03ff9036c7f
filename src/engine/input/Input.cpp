/*
 * Turns the changes queued since the last frame into the state the game reads during this one.
 * BeginFrame replays keys into bit masks, then passes each pointer event to ApplyPointer, which
 * keeps the ids that are down and picks the primary pointer. Pressed, released and primary down/up
 * marks are cleared first and so last one frame, while held keys and active pointers carry over.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace Engine
{

void Input::BeginFrame()
{
    _pressed = 0;
    _released = 0;
    _frameKeys.swap(_queuedKeys);
    _queuedKeys.clear();
    for (const KeyChange change : _frameKeys)
    {
        if (change.key >= Key::Count)
            continue;
        const KeyBits mask = Mask(change.key);
        // A repeated down for a held key gives no second press. Down and up within one frame set
        // both the pressed and the released bit, though the key ends up not held.
        if (change.down && (_held & mask) == 0)
        {
            _held |= mask;
            _pressed |= mask;
        }
        else if (!change.down && (_held & mask) != 0)
        {
            _held &= ~mask;
            _released |= mask;
        }
    }

    _primaryDown = false;
    _primaryUp = false;
    _primaryDownEvents.clear();
    _framePointers.swap(_queuedPointers);
    _queuedPointers.clear();
    for (std::size_t i = 0; i < _framePointers.size(); ++i)
        ApplyPointer(_framePointers[i], i);
}

void Input::ApplyPointer(const PointerEvent& event, std::size_t index)
{
    const auto begin = _active.begin();
    const auto end = begin + static_cast<std::ptrdiff_t>(_activeCount);
    const auto found = std::find(begin, end, event.Id);
    const bool isPrimary = _primaryId.has_value() && *_primaryId == event.Id;

    switch (event.Phase)
    {
    case PointerPhase::Down:
        if (found != end || _activeCount == MaximumPointers)
            return; // already down, or one finger too many: ignored
        _active[_activeCount++] = event.Id;
        if (!_primaryId.has_value())
        {
            _primaryId = event.Id;
            _primaryDown = true;
            _pointerPosition = event.Position;
            // One frame can hold several primary presses (down, up, down), so the index of each is
            // kept.
            _primaryDownEvents.push_back(index);
        }
        return;
    case PointerPhase::Move:
        if (isPrimary)
            _pointerPosition = event.Position;
        return;
    case PointerPhase::Up:
    case PointerPhase::Cancel:
        if (found == end)
            return;
        // Closes the gap so the ids stay packed in the first _activeCount slots: 4, 7, 9 becomes
        // 4, 9 when 7 lifts.
        std::copy(found + 1, end, found);
        --_activeCount;
        if (isPrimary)
        {
            _pointerPosition = event.Position;
            // A finger still down does not take over as primary; the next one to go down does.
            _primaryId.reset();
            _primaryUp = true;
        }
        return;
    }
}

bool Input::IsPrimaryDown(std::size_t frameEventIndex) const
{
    return std::find(_primaryDownEvents.begin(), _primaryDownEvents.end(), frameEventIndex) !=
           _primaryDownEvents.end();
}

} // namespace Engine
