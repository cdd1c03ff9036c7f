#pragma once

#include "engine/input/Screen.h"

#include <emscripten/html5_webgl.h>
#include <glm/vec2.hpp>
#include <utility>

namespace Web
{

// How the page's canvas is named to the browser's callbacks.
inline constexpr const char* CanvasTarget = "#canvas";

// The page's canvas ("#canvas") with its WebGL2 context. The page's style lays the canvas out
// (a portrait area that follows the window); the drawing buffer follows the laid-out size times
// the device's pixel ratio, so the game draws at the screen's own density.
class WebCanvas
{
public:
    // Throws std::runtime_error when the browser gives no WebGL2 context. With `preserveDrawing`
    // the drawn frame stays readable after it is shown (for the page's tests).
    explicit WebCanvas(bool preserveDrawing);
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;
    ~WebCanvas();

    // Follows the laid-out size and pixel ratio; true when the drawing buffer changed.
    bool Update();
    // The browser may take the GL context away (a phone short of memory, a tab in the background)
    // and give it back with every GL object gone: nothing can be drawn while it is lost, and once
    // it is back (TakeRestored says so, once) the drawing objects are made anew.
    bool ContextLost() const { return _lost; }
    bool TakeRestored() { return std::exchange(_restored, false); }
    // The browser's notes (public for its C callbacks).
    void OnContextLost() { _lost = true; }
    void OnContextRestored()
    {
        _lost = false;
        _restored = true;
    }
    // Drawing buffer pixels.
    glm::ivec2 DrawableSize() const { return _drawable; }
    // Laid-out size in CSS pixels.
    glm::vec2 CssSize() const { return _css; }
    // Where the canvas stands in the page (CSS pixels from the viewport's top left).
    glm::vec2 CssOrigin() const { return _origin; }
    // The engine's view of it: drawing buffer pixels and their density.
    Engine::Screen Screen() const;

    // A point in CSS pixels relative to the canvas (y down) in drawing buffer pixels, y up.
    glm::vec2 ToScreen(glm::vec2 cssPoint) const;
    // The other way: drawing buffer pixels (y up) to CSS pixels from the viewport's top left.
    glm::vec2 ToPage(glm::vec2 screenPoint) const;

private:
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE _context = 0;
    glm::ivec2 _drawable{0};
    glm::vec2 _css{0.0f};
    glm::vec2 _origin{0.0f};
    double _ratio = 1.0;
    bool _coarsePointer = false;
    bool _lost = false;
    bool _restored = false;
};

} // namespace Web
