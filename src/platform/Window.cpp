#include "platform/Window.h"

#include "platform/PlatformError.h"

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

} // namespace

Window::Window(const WindowOptions& options) : _video(SDL_INIT_VIDEO, "Cannot open a display")
{
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.Hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (options.Fullscreen)
    {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    _window.reset(SDL_CreateWindow(options.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   options.Width, options.Height, flags));
    if (!_window)
    {
        throw SdlFailure("Cannot open a window");
    }
    _context.reset(SDL_GL_CreateContext(_window.get()));
    if (!_context)
    {
        throw SdlFailure("Cannot create an OpenGL 3.3 core context");
    }
    if (epoxy_gl_version() < 33)
    {
        throw PlatformError("Cannot create an OpenGL 3.3 core context: the driver offers only " +
                            std::to_string(epoxy_gl_version() / 10) + "." +
                            std::to_string(epoxy_gl_version() % 10));
    }
    // Some drivers (Xvfb among them) refuse; the frame loop then paces itself.
    _vsync = SDL_GL_SetSwapInterval(1) == 0;
}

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
