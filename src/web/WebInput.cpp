/*
 * Turns browser events into pointer and key pushes on the world's input. The free functions are C
 * callbacks that get the WebInput back from the user pointer, and their return value tells the
 * browser whether the event was consumed. Positions pass through WebCanvas::ToScreen, so they rely
 * on the canvas's last Update(). _mouseHeld links press, move, release and blur, so that a mouse
 * stroke that was begun is ended once, by an Up or a Cancel.
 */
#include "web/WebInput.h"

#include "engine/World.h"
#include "web/WebCanvas.h"

#include <cstring>
#include <emscripten/html5.h>
#include <string_view>

namespace Web
{
namespace
{

EM_BOOL OnTouch(int eventType, const EmscriptenTouchEvent* event, void* user)
{
    static_cast<WebInput*>(user)->Touch(eventType, *event);
    return EM_TRUE; // no scrolling, zooming or mouse events made from touches
}

EM_BOOL OnMouse(int eventType, const EmscriptenMouseEvent* event, void* user)
{
    static_cast<WebInput*>(user)->Mouse(eventType, *event);
    // Moves and releases are heard on the whole document, so they are left for the rest of the
    // page to handle too.
    return eventType == EMSCRIPTEN_EVENT_MOUSEDOWN ? EM_TRUE : EM_FALSE;
}

EM_BOOL OnKey(int eventType, const EmscriptenKeyboardEvent* event, void* user)
{
    return static_cast<WebInput*>(user)->Key(eventType, *event) ? EM_TRUE : EM_FALSE;
}

EM_BOOL OnBlur(int, const EmscriptenFocusEvent*, void* user)
{
    static_cast<WebInput*>(user)->Blur();
    return EM_FALSE;
}

// Looks the browser's key name up in a short table; on a miss it returns false and leaves `key`
// untouched.
bool ToKey(std::string_view name, Engine::Key& key)
{
    struct Entry
    {
        std::string_view Name;
        Engine::Key Key;
    };
    constexpr Entry Keys[] = {
        {"Escape", Engine::Key::Back},      {"GoBack", Engine::Key::Back},
        {"BrowserBack", Engine::Key::Back}, {" ", Engine::Key::Space},
        {"Enter", Engine::Key::Return},     {"ArrowLeft", Engine::Key::Left},
        {"ArrowRight", Engine::Key::Right}, {"ArrowUp", Engine::Key::Up},
        {"ArrowDown", Engine::Key::Down},
    };
    for (const Entry& entry : Keys)
    {
        if (entry.Name == name)
        {
            key = entry.Key;
            return true;
        }
    }
    return false;
}

} // namespace

WebInput::WebInput(Engine::World& world, const WebCanvas& canvas, std::function<void()> gesture)
    : _world(world), _canvas(canvas), _gesture(std::move(gesture))
{
    emscripten_set_touchstart_callback(CanvasTarget, this, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(CanvasTarget, this, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(CanvasTarget, this, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(CanvasTarget, this, EM_TRUE, OnTouch);
    emscripten_set_mousedown_callback(CanvasTarget, this, EM_TRUE, OnMouse);
    // Moves and the release are heard on the whole document, so a drag may leave the canvas.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, OnMouse);
    // A release outside the canvas has to arrive as well, or _mouseHeld would stay set after the
    // button is up.
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, OnMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnBlur);
}

WebInput::~WebInput()
{
    // Removes the listeners registered through Emscripten's HTML5 interface as a whole, not just
    // those set in this constructor.
    emscripten_html5_remove_all_event_listeners();
}

void WebInput::Touch(int eventType, const EmscriptenTouchEvent& event)
{
    const Engine::PointerPhase phase = eventType == EMSCRIPTEN_EVENT_TOUCHSTART ? Engine::PointerPhase::Down
                                       : eventType == EMSCRIPTEN_EVENT_TOUCHEND ? Engine::PointerPhase::Up
                                       : eventType == EMSCRIPTEN_EVENT_TOUCHCANCEL
                                           ? Engine::PointerPhase::Cancel
                                           : Engine::PointerPhase::Move;
    // The count is held to 0 to 32, since the event's touch array has 32 entries.
    const int count = event.numTouches < 0 ? 0 : event.numTouches;
    for (int i = 0; i < count && i < 32; ++i)
    {
        const EmscriptenTouchPoint& touch = event.touches[i];
        // The list also holds fingers that did not change. When one finger lifts while another
        // rests, only the lifted one may get the Up.
        if (touch.isChanged == EM_FALSE)
        {
            continue;
        }
        // These coordinates are already relative to the canvas, so unlike the mouse's they need no
        // origin taken off.
        const glm::vec2 css{static_cast<float>(touch.targetX), static_cast<float>(touch.targetY)};
        // Touch ids are small numbers the browser reuses; they never meet the mouse's id.
        _world.Input().PushPointer(
            {static_cast<std::int64_t>(touch.identifier), phase, _canvas.ToScreen(css)});
    }
    // The last pointer was a finger, so there is no mouse position to report until the next mouse
    // event.
    _pointerPixels.reset();
    // Phones count only the end of a touch as the user's gesture.
    if (eventType == EMSCRIPTEN_EVENT_TOUCHEND && _gesture)
    {
        _gesture();
    }
}

glm::vec2 WebInput::MouseOnCanvas(const EmscriptenMouseEvent& event) const
{
    // Client coordinates count from the viewport, which suits events heard on the document as well
    // as those on the canvas.
    return glm::vec2{static_cast<float>(event.clientX), static_cast<float>(event.clientY)} -
           _canvas.CssOrigin();
}

void WebInput::Mouse(int eventType, const EmscriptenMouseEvent& event)
{
    const glm::vec2 css = MouseOnCanvas(event);
    const glm::vec2 screen = _canvas.ToScreen(css);
    const glm::vec2 size = _canvas.CssSize();
    // The far edges are outside: on a canvas 360 wide, x = 359.5 is over it and x = 360 is not.
    const bool over = css.x >= 0.0f && css.y >= 0.0f && css.x < size.x && css.y < size.y;
    // Flips y back to count from the top, as PointerPixels() promises, while the engine gets
    // `screen` with y up.
    _pointerPixels = over ? std::optional<glm::vec2>{glm::vec2{
                                screen.x, static_cast<float>(_canvas.DrawableSize().y) - screen.y}}
                          : std::nullopt;
    Engine::Input& input = _world.Input();
    switch (eventType)
    {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
        // A second press while the button is held is ignored, so one stroke has one Down.
        if (event.button == 0 && !_mouseHeld)
        {
            _mouseHeld = true;
            input.PushPointer({Engine::PointerEvent::MouseId, Engine::PointerPhase::Down, screen});
        }
        // Stands outside the check above, so the other buttons count as a gesture too.
        if (_gesture)
        {
            _gesture();
        }
        break;
    case EMSCRIPTEN_EVENT_MOUSEMOVE:
        // Hovering updates _pointerPixels but sends the engine nothing.
        if (_mouseHeld)
        {
            input.PushPointer({Engine::PointerEvent::MouseId, Engine::PointerPhase::Move, screen});
        }
        break;
    case EMSCRIPTEN_EVENT_MOUSEUP:
        // A release whose press was not taken on the canvas finds _mouseHeld false and is dropped.
        if (event.button == 0 && _mouseHeld)
        {
            _mouseHeld = false;
            input.PushPointer({Engine::PointerEvent::MouseId, Engine::PointerPhase::Up, screen});
        }
        break;
    default:
        break;
    }
}

bool WebInput::Key(int eventType, const EmscriptenKeyboardEvent& event)
{
    Engine::Key key{};
    // The length is bounded by the event's fixed array, so reading stops at its end even without a
    // terminator.
    const std::string_view name(event.key, strnlen(event.key, sizeof event.key));
    if (!ToKey(name, key))
    {
        return false; // the browser's own keys (reload, zoom, ...) keep working
    }
    // Auto-repeats are not pushed, yet the method still returns true, so a held arrow key does not
    // scroll the page.
    if (event.repeat == EM_FALSE)
    {
        _world.Input().PushKey(key, eventType == EMSCRIPTEN_EVENT_KEYDOWN);
    }
    if (eventType == EMSCRIPTEN_EVENT_KEYDOWN && _gesture)
    {
        _gesture();
    }
    return true;
}

void WebInput::Blur()
{
    if (_mouseHeld)
    {
        // The button may come up elsewhere, unseen: the stroke is dropped.
        _mouseHeld = false;
        // A focus event has no coordinates, so the Cancel carries the input's last known pointer
        // position.
        _world.Input().PushPointer(
            {Engine::PointerEvent::MouseId, Engine::PointerPhase::Cancel, _world.Input().PointerPosition()});
    }
}

} // namespace Web
