// SDL events, pushed into SDL's queue as the system would, come out as the engine's input.
#include "platform/EventPump.h"

#include "engine/World.h"
#include "platform/SdlLibrary.h"
#include "platform/Window.h"

#include <gtest/gtest.h>
#include <vector>

namespace Platform
{
namespace
{

// Opens a hidden 200 x 400 window with a pump on it, and gives the tests builders for raw SDL
// events. A test queues events with Push, then calls Frame to run them through the pump into the
// world's input.
class EventPumpTest : public ::testing::Test
{
protected:
    EventPumpTest() : _window(Options()), _pump(_window) {}

    static WindowOptions Options()
    {
        WindowOptions options;
        options.Width = 200;
        options.Height = 400;
        options.Hidden = true;
        options.FitToDisplay = false;
        return options;
    }

    // A failed ASSERT returns from Push only, so the test goes on after it. SDL_PushEvent gives 1
    // when the event was queued, 0 when a filter dropped it and a negative number on error.
    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1); }
    static SDL_Event Button(Uint32 type, Uint8 button, int x, int y)
    {
        SDL_Event event{};
        event.type = type;
        event.button.button = button;
        event.button.x = x;
        event.button.y = y;
        return event;
    }
    static SDL_Event Motion(int x, int y)
    {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.x = x;
        event.motion.y = y;
        return event;
    }
    static SDL_Event KeyEvent(Uint32 type, SDL_Keycode key)
    {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.sym = key;
        return event;
    }

    // Runs one frame: the pump hands the queued events to the world, and Advance comes before the
    // events are read. They are returned as a copy, so a test can keep them past the next frame.
    std::vector<Engine::PointerEvent> Frame()
    {
        EXPECT_TRUE(_pump.Pump(_world));
        _world.Advance(0.016f);
        const auto events = _world.Input().FrameEvents();
        return {events.begin(), events.end()};
    }

    // Members are built in this order and destroyed in reverse, so SDL is up before the window
    // opens and outlives both window and pump.
    SdlLibrary _sdl;
    Window _window;
    EventPump _pump;
    Engine::World _world;
};

TEST_F(EventPumpTest, AMouseDragIsOnePointerFromTheBottomLeftInPixels)
{
    // Opening the window can queue events of its own; they are dropped so that the counts below
    // cover the pushed ones alone.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    Push(Motion(5, 5)); // no button held: of no interest
    Push(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 20, 100));
    Push(Motion(60, 150));
    Push(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 60, 150)); // other buttons are ignored
    Push(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 80, 160));
    const auto events = Frame();
    ASSERT_EQ(events.size(), 3u);
    // SDL gives mouse positions in window units from the top, while the engine wants drawable
    // pixels from the bottom. With a scale of 1 and a height of 400, y = 100 becomes 300.
    const float scale =
        static_cast<float>(_window.DrawableSize().y) / static_cast<float>(_window.LogicalSize().y);
    const float height = static_cast<float>(_window.DrawableSize().y);
    EXPECT_EQ(events[0].Phase, Engine::PointerPhase::Down);
    EXPECT_EQ(events[0].Id, Engine::PointerEvent::MouseId);
    EXPECT_EQ(events[0].Position, glm::vec2(20.0f * scale, height - 100.0f * scale));
    EXPECT_EQ(events[1].Phase, Engine::PointerPhase::Move);
    EXPECT_EQ(events[1].Position, glm::vec2(60.0f * scale, height - 150.0f * scale));
    EXPECT_EQ(events[2].Phase, Engine::PointerPhase::Up);
    EXPECT_EQ(events[2].Position, glm::vec2(80.0f * scale, height - 160.0f * scale));
    EXPECT_EQ(_world.Screen().Width, _window.DrawableSize().x);
    EXPECT_EQ(_world.Screen().Height, _window.DrawableSize().y);
    EXPECT_GT(_world.Screen().Dpi, 0.0f);
}

TEST_F(EventPumpTest, FingersAreTheirOwnPointersAndAReleaseAfterLostFocusIsDropped)
{
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 7;
    // Finger positions are fractions of the window, measured from the top left, so y = 0.75 ends
    // up 0.25 of the height above the bottom.
    finger.tfinger.x = 0.25f;
    finger.tfinger.y = 0.75f;
    Push(finger);
    Push(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10));
    // Losing focus cancels the held mouse button, so the release pushed after it adds no fourth
    // event.
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Push(focus);
    Push(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 10, 10));
    const auto events = Frame();
    ASSERT_EQ(events.size(), 3u);
    const glm::vec2 size{_window.DrawableSize()};
    EXPECT_EQ(events[0].Id, 7);
    EXPECT_EQ(events[0].Position, glm::vec2(0.25f * size.x, 0.25f * size.y));
    EXPECT_EQ(events[1].Phase, Engine::PointerPhase::Down);
    EXPECT_EQ(events[2].Phase, Engine::PointerPhase::Cancel);
}

TEST_F(EventPumpTest, EscapeIsTheBackKeyAndClosingTheWindowEndsTheRun)
{
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    Push(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE));
    Frame();
    EXPECT_TRUE(_world.Input().GetKeyDown(Engine::Key::Back));
    Push(KeyEvent(SDL_KEYUP, SDLK_ESCAPE));
    Frame();
    EXPECT_FALSE(_world.Input().GetKey(Engine::Key::Back));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    // Pump is called directly because Frame expects it to return true.
    EXPECT_FALSE(_pump.Pump(_world));
}

} // namespace
} // namespace Platform
