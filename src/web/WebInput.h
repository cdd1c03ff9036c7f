#pragma once

#include "engine/input/Input.h"

#include <emscripten/html5.h>
#include <functional>
#include <glm/vec2.hpp>
#include <optional>

namespace Engine
{
class World;
}

namespace Web
{

class WebCanvas;

// The page's touch, mouse and key events, fed to the engine's input as they come. Every finger is
// a pointer of its own; the mouse is one while its primary button is held, also when it is dragged
// off the canvas. Escape is the back key. The first touch end, mouse press or key press counts as
// the user's gesture, after which the page may play sound.
class WebInput
{
public:
    // Listens from now until destroyed. `gesture` is called on each of those events.
    WebInput(Engine::World& world, const WebCanvas& canvas, std::function<void()> gesture);
    WebInput(const WebInput&) = delete;
    WebInput& operator=(const WebInput&) = delete;
    ~WebInput();

    // Where the mouse is over the canvas, drawing buffer pixels from the top left (none when it is
    // outside or the last pointer was a finger).
    std::optional<glm::vec2> PointerPixels() const { return _pointerPixels; }

    // The event handlers (public for the browser's C callbacks).
    void Touch(int eventType, const EmscriptenTouchEvent& event);
    void Mouse(int eventType, const EmscriptenMouseEvent& event);
    bool Key(int eventType, const EmscriptenKeyboardEvent& event);
    void Blur();

private:
    glm::vec2 MouseOnCanvas(const EmscriptenMouseEvent& event) const;

    Engine::World& _world;
    const WebCanvas& _canvas;
    std::function<void()> _gesture;
    bool _mouseHeld = false;
    std::optional<glm::vec2> _pointerPixels;
};

} // namespace Web
