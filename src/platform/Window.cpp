/*
 * Opens the SDL window and its OpenGL context, then answers size, display and pacing questions by
 * asking SDL afresh. The constructor works in a fixed order: video subsystem, context attributes,
 * window, context, version check, swap interval. A failure in any step but the last throws
 * PlatformError, so a constructed Window holds a usable context. The one result kept from start-up
 * is whether the swap interval was accepted, which PacingRate later reads.
 */
#include "platform/Window.h"

#include "platform/PlatformError.h"

#include <algorithm>
#include <epoxy/gl.h>
#include <string>

namespace Platform
{
namespace
{

// SDL's own reason for the failure, prefixed with what we tried.
PlatformError SdlFailure(const std::string& what)
{
    return PlatformError(what + ": " + SDL_GetError());
}

// The video subsystem on a real display. SDL would otherwise settle for its offscreen driver and
// run invisibly; only an explicit SDL_VIDEODRIVER (the image tests) may ask for that.
SdlSubsystem StartVideo()
{
    const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
    const bool explicitDriver = chosen != nullptr && chosen[0] != '\0';
    const char* x11 = SDL_getenv("DISPLAY");
    const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as unset. This test comes before SDL starts, so the
    // message can name the missing variables.
    if (!explicitDriver && (x11 == nullptr || x11[0] == '\0') && (wayland == nullptr || wayland[0] == '\0'))
    {
        throw PlatformError(
            "Cannot open a display: neither DISPLAY nor WAYLAND_DISPLAY is set (use --headless to run "
            "without one)");
    }
    if (!explicitDriver && (wayland == nullptr || wayland[0] == '\0'))
    {
        // Only X is there: do not let SDL probe for Wayland (which complains on stderr).
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    }
    SdlSubsystem video(SDL_INIT_VIDEO, "Cannot open a display");
    // SDL returns null when no driver is current, and a std::string must not be built from null.
    const std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    if (!explicitDriver && (driver == "offscreen" || driver == "dummy" || driver == "evdev"))
    {
        throw PlatformError("Cannot open a display (SDL found only its " + driver + " driver)");
    }
    return video;
}

} // namespace

Window::Window(const WindowOptions& options) : _video(StartVideo())
{
    // SDL reads these attributes while it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);

    int width = options.Width;
    int height = options.Height;
    SDL_Rect usable{};
    if (options.FitToDisplay && !options.Fullscreen && SDL_GetDisplayUsableBounds(0, &usable) == 0 &&
        usable.w > 0 && usable.h > 0)
    {
        // One factor for both sides keeps the shape, and the 1.0 stops a small window from
        // growing. With 720 x 1280 asked for and 1920 x 1000 usable, the height decides: 950 /
        // 1280 = 0.742, giving 534 x 950. If the bounds are unknown, the requested size stands.
        const double scale = std::min({1.0, 0.95 * usable.w / width, 0.95 * usable.h / height});
        width = std::max(64, static_cast<int>(width * scale));
        height = std::max(64, static_cast<int>(height * scale));
    }

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.Hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (options.Fullscreen)
    {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    _window.reset(SDL_CreateWindow(options.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   width, height, flags));
    if (!_window)
    {
        throw SdlFailure("Cannot open a window");
    }
    _context.reset(SDL_GL_CreateContext(_window.get()));
    if (!_context)
    {
        throw SdlFailure("Cannot create an OpenGL 3.3 core context");
    }
    // epoxy reports major * 10 + minor, so 33 is 3.3 and a 32 is printed as "3.2". It needs a
    // current context, which SDL_GL_CreateContext has just provided.
    if (epoxy_gl_version() < 33)
    {
        throw PlatformError("Cannot create an OpenGL 3.3 core context: the driver offers only " +
                            std::to_string(epoxy_gl_version() / 10) + "." +
                            std::to_string(epoxy_gl_version() % 10));
    }
    // Some drivers (Xvfb among them) refuse; the frame loop then paces itself.
    _vsync = SDL_GL_SetSwapInterval(1) == 0;
}

// Members go in reverse order of declaration: context, window, then video subsystem. Reordering
// the fields would destroy something still in use.
Window::~Window() = default;

glm::ivec2 Window::DrawableSize() const
{
    glm::ivec2 size{0};
    SDL_GL_GetDrawableSize(_window.get(), &size.x, &size.y);
    return size;
}

glm::ivec2 Window::LogicalSize() const
{
    glm::ivec2 size{0};
    SDL_GetWindowSize(_window.get(), &size.x, &size.y);
    return size;
}

double Window::RefreshRate(double fallback) const
{
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(_window.get());
    // SDL gives a negative index on failure and a rate of 0 when it is unspecified; both end in
    // the fallback.
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
    {
        return mode.refresh_rate;
    }
    return fallback;
}

double Window::PacingRate(double fallbackRefreshHz) const
{
    const double refresh = RefreshRate(fallbackRefreshHz);
    // At 60 Hz this gives 90 with vsync and 60 without. Pacing at exactly 60 on top of a waiting
    // swap would make two clocks compete.
    return _vsync ? refresh * 1.5 : refresh;
}

bool Window::Minimised() const
{
    return (SDL_GetWindowFlags(_window.get()) & SDL_WINDOW_MINIMIZED) != 0;
}

void Window::WaitForEvent(std::chrono::milliseconds most) const
{
    // Clamped before the narrowing to int: a negative time returns without waiting, and anything
    // above a minute waits 60 seconds at most. The null pointer tells SDL not to take the event
    // out of the queue.
    SDL_WaitEventTimeout(
        nullptr, static_cast<int>(std::clamp<std::chrono::milliseconds::rep>(most.count(), 0, 60000)));
}

float Window::Dpi() const
{
    float diagonal = 0.0f;
    const int display = SDL_GetWindowDisplayIndex(_window.get());
    if (display < 0 || SDL_GetDisplayDPI(display, &diagonal, nullptr, nullptr) != 0)
    {
        return 0.0f;
    }
    return diagonal;
}

void Window::Swap()
{
    SDL_GL_SwapWindow(_window.get());
}

} // namespace Platform
