#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <glm/vec2.hpp>
#include <optional>
#include <span>
#include <vector>

namespace Engine
{

enum class PointerPhase
{
    Down,
    Move,
    Up,
    Cancel, // the system took the touch away; gestures drop it without a report
};

// One pointer change as the backend sees it. Positions are screen pixels from the bottom left,
// y up. The mouse reports with MouseId while its primary button is held (its other moves are of no
// interest to the game); every touch has its own id for as long as it lasts.
struct PointerEvent
{
    static constexpr std::int64_t MouseId = -1;

    std::int64_t Id = MouseId;
    PointerPhase Phase = PointerPhase::Down;
    glm::vec2 Position{0.0f, 0.0f};
};

// The keys the game asks about. Back is the device's back key, the escape key on a desktop.
enum class Key : std::uint8_t
{
    Back,
    Space,
    Return,
    Left,
    Right,
    Up,
    Down,
    Count,
};

// Input of the current frame. The backend queues what happened (PushPointer, PushKey) whenever it
// likes; it all takes effect together at the start of the next frame (World::Advance), so a frame
// sees one consistent state and a test replays input exactly.
class Input
{
public:
    static constexpr std::size_t MaximumPointers = 10;

    // --- Backend side ---
    void PushPointer(const PointerEvent& event) { _queuedPointers.push_back(event); }
    void PushKey(Key key, bool down) { _queuedKeys.push_back(KeyChange{key, down}); }

    // --- Game side ---
    // Held now; went down in this frame; went up in this frame.
    bool GetKey(Key key) const { return Bit(_held, key); }
    bool GetKeyDown(Key key) const { return Bit(_pressed, key); }
    bool GetKeyUp(Key key) const { return Bit(_released, key); }

    // The primary button: the mouse's primary button, or the first finger on a touch screen.
    bool PrimaryButton() const { return _primaryId.has_value(); }
    bool PrimaryButtonDown() const { return _primaryDown; }
    bool PrimaryButtonUp() const { return _primaryUp; }
    // Where the primary pointer is (or was last), screen pixels, y up.
    glm::vec2 PointerPosition() const { return _pointerPosition; }
    // Pointers (fingers, or the mouse with its button held) down now.
    std::size_t PointerCount() const { return _activeCount; }

    // The pointer changes that took effect in this frame, in the order they happened.
    std::span<const PointerEvent> FrameEvents() const { return _framePointers; }
    // Whether the event is the primary pointer going down.
    bool IsPrimaryDown(std::size_t frameEventIndex) const;

    // --- Frame loop ---
    void BeginFrame();

private:
    struct KeyChange
    {
        Key key;
        bool down;
    };

    using KeyBits = std::uint32_t;
    static bool Bit(KeyBits bits, Key key) { return (bits >> static_cast<unsigned>(key) & 1u) != 0; }
    static KeyBits Mask(Key key) { return KeyBits{1} << static_cast<unsigned>(key); }
    void ApplyPointer(const PointerEvent& event, std::size_t index);

    std::vector<PointerEvent> _queuedPointers;
    std::vector<PointerEvent> _framePointers;
    std::vector<KeyChange> _queuedKeys;
    std::vector<KeyChange> _frameKeys;
    std::vector<std::size_t> _primaryDownEvents;

    KeyBits _held = 0;
    KeyBits _pressed = 0;
    KeyBits _released = 0;

    std::array<std::int64_t, MaximumPointers> _active{};
    std::size_t _activeCount = 0;
    std::optional<std::int64_t> _primaryId;
    bool _primaryDown = false;
    bool _primaryUp = false;
    glm::vec2 _pointerPosition{0.0f, 0.0f};
};

} // namespace Engine
