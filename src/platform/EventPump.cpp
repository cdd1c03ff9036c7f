/*
 * Each Pump empties SDL's event queue into the world's input and then refreshes the world's screen
 * size and density. Mouse and finger positions are brought into one space, drawable pixels with y
 * up, before they are pushed as pointer events. _mouseHeld ties mouse events into strokes: a Down
 * sets it, and only while it is set can a Move, Up or Cancel follow. _redraw and _pointerPixels
 * keep their state for the caller to read between pumps. UpdatePointerImage works the other way,
 * from the world to the system's cursor, and Pump does not call it.
 */
#include "platform/EventPump.h"

#include "engine/World.h"
#include "platform/Textures.h"
#include "platform/Window.h"

#include <cmath>
#include <vector>

namespace Platform
{
namespace
{

// Leaves `key` untouched and returns false for a key that is not listed, so the caller must test
// the result before using it.
bool ToKey(SDL_Keycode code, Engine::Key& key)
{
    switch (code)
    {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        key = Engine::Key::Back;
        return true;
    case SDLK_SPACE:
        key = Engine::Key::Space;
        return true;
    case SDLK_RETURN:
        key = Engine::Key::Return;
        return true;
    case SDLK_LEFT:
        key = Engine::Key::Left;
        return true;
    case SDLK_RIGHT:
        key = Engine::Key::Right;
        return true;
    case SDLK_UP:
        key = Engine::Key::Up;
        return true;
    case SDLK_DOWN:
        key = Engine::Key::Down;
        return true;
    default:
        return false;
    }
}

} // namespace

EventPump::EventPump(Window& window) : _window(window)
{
    // Touches are handled as touches; SDL's mouse made from them would count every finger twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The other direction as well: a mouse must not also arrive as a finger, since the finger
    // cases in Handle do not check where an event came from.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

EventPump::~EventPump() = default;

// Scales by the ratio of drawable to window size, which differ on high-density displays, then
// flips y. With an 800x600 window over a 1600x1200 drawable, (100, 50) becomes (200, 1100). If a
// side of the window is zero the scale is 1, which avoids dividing by it.
glm::vec2 EventPump::ToScreen(float x, float y) const
{
    const glm::vec2 drawable{_window.DrawableSize()};
    const glm::vec2 logical{_window.LogicalSize()};
    const glm::vec2 scale = logical.x > 0.0f && logical.y > 0.0f ? drawable / logical : glm::vec2{1.0f};
    return {x * scale.x, drawable.y - y * scale.y};
}

void EventPump::UpdateScreen(Engine::World& world) const
{
    const glm::ivec2 drawable = _window.DrawableSize();
    const glm::ivec2 logical = _window.LogicalSize();
    Engine::Screen screen;
    screen.Width = drawable.x;
    screen.Height = drawable.y;
    // SDL reports the display's density in pixels per inch of its own pixels.
    const float dpi = _window.Dpi();
    // The density grows by the same ratio as the width: 96 dpi with 800 points over 1600 pixels
    // gives 192. An unknown density (zero or below) is replaced by the default, scaled alike.
    const float scale = logical.x > 0 ? static_cast<float>(drawable.x) / static_cast<float>(logical.x) : 1.0f;
    screen.Dpi = dpi > 0.0f ? dpi * scale : Engine::Screen::DefaultDpi * scale;
    const Engine::Screen& current = world.Screen();
    // The world hears of a screen only when it differs from the one it has, not at every pump.
    if (current.Width != screen.Width || current.Height != screen.Height || current.Dpi != screen.Dpi)
    {
        world.SetScreen(screen);
    }
}

bool EventPump::Pump(Engine::World& world)
{
    bool running = true;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0)
    {
        if (event.type == SDL_QUIT)
        {
            // A quit does not end the loop: events queued behind it are still delivered before
            // false is returned.
            running = false;
        }
        Handle(event, world);
    }
    UpdateScreen(world);
    return running;
}

void EventPump::Handle(const SDL_Event& event, Engine::World& world)
{
    Engine::Input& input = world.Input();
    switch (event.type)
    {
    case SDL_MOUSEBUTTONDOWN:
        // Checking _mouseHeld keeps a second Down, with no Up between, from starting another
        // stroke.
        if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID && !_mouseHeld)
        {
            _mouseHeld = true;
            input.PushPointer(
                {Engine::PointerEvent::MouseId, Engine::PointerPhase::Down,
                 ToScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y))});
        }
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID)
        {
            const glm::vec2 screen =
                ToScreen(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
            // ToScreen has flipped y, so it is flipped back here to count from the top. The
            // position is kept up to date with no button held too, whereas the Move event below
            // needs one.
            _pointerPixels = glm::vec2{screen.x, static_cast<float>(_window.DrawableSize().y) - screen.y};
        }
        if (_mouseHeld && event.motion.which != SDL_TOUCH_MOUSEID)
        {
            input.PushPointer(
                {Engine::PointerEvent::MouseId, Engine::PointerPhase::Move,
                 ToScreen(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y))});
        }
        break;
    case SDL_MOUSEBUTTONUP:
        // An Up whose stroke has already ended, for instance cancelled when the focus was lost, is
        // ignored.
        if (event.button.button == SDL_BUTTON_LEFT && _mouseHeld && event.button.which != SDL_TOUCH_MOUSEID)
        {
            _mouseHeld = false;
            input.PushPointer(
                {Engine::PointerEvent::MouseId, Engine::PointerPhase::Up,
                 ToScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y))});
        }
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
    {
        // Normalised positions scale straight to the drawable, without ToScreen: (0.25, 0.25) on
        // 1600x1200 gives (400, 900).
        const glm::vec2 drawable{_window.DrawableSize()};
        const Engine::PointerPhase phase = event.type == SDL_FINGERDOWN ? Engine::PointerPhase::Down
                                           : event.type == SDL_FINGERUP ? Engine::PointerPhase::Up
                                                                        : Engine::PointerPhase::Move;
        // Finger positions come normalised to the window, y down.
        input.PushPointer({static_cast<std::int64_t>(event.tfinger.fingerId),
                           phase,
                           {event.tfinger.x * drawable.x, (1.0f - event.tfinger.y) * drawable.y}});
        break;
    }
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
            event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
            event.window.event == SDL_WINDOWEVENT_RESTORED || event.window.event == SDL_WINDOWEVENT_SHOWN)
        {
            _redraw = true;
        }
        if (event.window.event == SDL_WINDOWEVENT_LEAVE)
        {
            _pointerPixels.reset();
        }
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && _mouseHeld)
        {
            // The button may come up elsewhere, unseen: the stroke is dropped.
            _mouseHeld = false;
            // A focus event carries no position, so the Cancel uses the one the input holds.
            input.PushPointer(
                {Engine::PointerEvent::MouseId, Engine::PointerPhase::Cancel, input.PointerPosition()});
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    {
        Engine::Key key{};
        // Auto-repeat is dropped, so a key held down gives one press and one release.
        if (event.key.repeat == 0 && ToKey(event.key.keysym.sym, key))
        {
            input.PushKey(key, event.type == SDL_KEYDOWN);
        }
        break;
    }
    default:
        break;
    }
}

void EventPump::UpdatePointerImage(const Engine::World& world)
{
    const Engine::PointerImage& wanted = world.PointerImage();
    if (wanted.Image.Name == _shownImage.Image.Name && wanted.HotSpot == _shownImage.HotSpot &&
        wanted.Mode == _shownImage.Mode)
    {
        return;
    }
    // Remembered before the work is done, so a failure further down is not tried again until the
    // world asks for something different.
    _shownImage = wanted;
    std::vector<std::uint8_t> pixels = Textures::Pixels(wanted.Image.Name);
    // A pointer the renderer draws itself hides the system's.
    SDL_ShowCursor(wanted.Mode == Engine::CursorMode::ForceSoftware && !pixels.empty() ? SDL_DISABLE
                                                                                       : SDL_ENABLE);
    if (pixels.empty())
    {
        // The default goes in before _cursor is freed, so the cursor being destroyed is not the
        // one in use.
        SDL_SetCursor(SDL_GetDefaultCursor());
        _cursor.reset();
        return;
    }
    // The surface borrows `pixels` without copying, so the vector must outlive it; declared
    // earlier, it is destroyed later.
    SdlSurfacePtr surface{SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), Textures::Size, Textures::Size,
                                                             32, Textures::Size * 4, SDL_PIXELFORMAT_RGBA32)};
    const int width = wanted.Image.Width > 0 ? wanted.Image.Width : 32;
    const int height = wanted.Image.Height > 0 ? wanted.Image.Height : 32;
    SdlSurfacePtr scaled{SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32)};
    if (!surface || !scaled || SDL_BlitScaled(surface.get(), nullptr, scaled.get(), nullptr) != 0)
    {
        return;
    }
    _cursor.reset(SDL_CreateColorCursor(scaled.get(), static_cast<int>(std::lround(wanted.HotSpot.x)),
                                        static_cast<int>(std::lround(wanted.HotSpot.y))));
    // When SDL could not make the cursor, _cursor is empty and the system's default is shown.
    SDL_SetCursor(_cursor ? _cursor.get() : SDL_GetDefaultCursor());
}

} // namespace Platform
