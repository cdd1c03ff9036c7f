#pragma once

#include "platform/SdlHandles.h"
#include "platform/SdlLibrary.h"

#include <chrono>
#include <glm/vec2.hpp>
#include <string>

namespace Platform
{

struct WindowOptions
{
    std::string Title = "Tarvex";
    // Logical size in screen points; the drawable may be larger on high-density screens.
    int Width = 720;
    int Height = 1280;
    bool Fullscreen = false;
    // Shrink the window, keeping its shape, to fit the display's usable area.
    bool FitToDisplay = true;
    // Hidden windows still render; the image tests use them.
    bool Hidden = false;
};

// The game window with its OpenGL 3.3 core context, current on the calling thread.
class Window
{
public:
    // Throws PlatformError (one line) when there is no display or no GL 3.3.
    explicit Window(const WindowOptions& options);
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    SDL_Window* Handle() const { return _window.get(); }
    // Size in pixels of the GL back buffer.
    glm::ivec2 DrawableSize() const;
    // Size in screen points, the unit of SDL's mouse events.
    glm::ivec2 LogicalSize() const;
    // Pixels per inch of the display the window is on; 0 when the system does not know.
    float Dpi() const;
    // The refresh rate of the display the window is on, in Hz; fallback when the system does not say.
    double RefreshRate(double fallback) const;
    // Minimised (iconified): nothing of it is seen.
    bool Minimised() const;
    // Waits until an event arrives or the time is up, whichever comes first; the event stays
    // queued for the event pump.
    void WaitForEvent(std::chrono::milliseconds most) const;
    // True when the driver waits for the display on Swap; otherwise the caller paces frames.
    bool Vsync() const { return _vsync; }
    // The rate to pace the frame loop to: the refresh rate where the swap does not wait for the
    // display (Xvfb); with vsync, where the swap waits, 1.5 times it, a guard against a driver that
    // claims vsync but does not wait.
    double PacingRate(double fallbackRefreshHz) const;
    void Swap();

private:
    SdlSubsystem _video;
    SdlWindowPtr _window;
    SdlGlContextPtr _context;
    bool _vsync = false;
};

} // namespace Platform
