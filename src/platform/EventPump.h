#pragma once

#include "engine/render/PointerImage.h"
#include "platform/SdlHandles.h"

#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <utility>

namespace Engine
{
class World;
}

namespace Platform
{

class Window;

struct SdlCursorDeleter
{
    void operator()(SDL_Cursor* cursor) const { SDL_FreeCursor(cursor); }
};

// Turns SDL's events into the engine's input: the mouse with its primary button held and every
// touch finger become pointer events (screen pixels, y up), Escape and the Android back key become
// Key::Back, and closing the window ends the run. Keeps the world's screen size and density up to
// date and shows the world's pointer image.
class EventPump
{
public:
    explicit EventPump(Window& window);
    EventPump(const EventPump&) = delete;
    EventPump& operator=(const EventPump&) = delete;
    ~EventPump();

    // Hands everything that happened since the last call to the world; false once the window was
    // closed (or the system asked the game to quit).
    bool Pump(Engine::World& world);
    // The screen as the engine should see it now.
    void UpdateScreen(Engine::World& world) const;
    // Applies the world's pointer image when it changed.
    void UpdatePointerImage(const Engine::World& world);

    // True once after the window was uncovered, resized or restored: the next frame must be drawn
    // even if nothing in it changed.
    bool TakeRedrawRequest() { return std::exchange(_redraw, false); }

    // Where the mouse is, drawable pixels from the top left; nullopt while it is outside the window.
    std::optional<glm::vec2> PointerPixels() const { return _pointerPixels; }

    // Window points to drawable pixels, y up.
    glm::vec2 ToScreen(float x, float y) const;

private:
    void Handle(const SDL_Event& event, Engine::World& world);

    Window& _window;
    bool _mouseHeld = false;
    bool _redraw = true;
    std::optional<glm::vec2> _pointerPixels;
    Engine::PointerImage _shownImage;
    std::unique_ptr<SDL_Cursor, SdlCursorDeleter> _cursor;
};

} // namespace Platform
