// The yardstick for the game's own figures: a bare SDL window with an OpenGL 3.3 core context (the
// game's window, its size and its frame pacing) that only clears and swaps, measured and printed
// the way `tarvex --measure` does. Run both on the same machine at the same time to compare.
// With --triangle it also draws one triangle with the smallest shader program: what drawing
// anything at all costs (a software renderer compiles shaders with LLVM, which is not free).
#include "platform/FrameClock.h"
#include "platform/GlHandles.h"
#include "platform/Measurement.h"
#include "platform/PlatformError.h"
#include "platform/SdlLibrary.h"
#include "platform/Window.h"

#include <CLI/CLI.hpp>
#include <SDL.h>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <epoxy/gl.h>
#include <memory>
#include <string>
#include <string_view>

namespace
{

constexpr double DefaultRefreshHz = 60.0;

// Defaults stand for options left off the command line. The parser writes Frames, IdleSeconds and
// Triangle directly, while Width and Height change only when a size was given.
struct BareOptions
{
    int Width = 720;
    int Height = 1280;
    // True when --size was used; Run then turns FitToDisplay off, so only the default size is
    // fitted to the display.
    bool SizeGiven = false;
    std::int64_t Frames = 600;
    double IdleSeconds = 0.0;
    bool Triangle = false;
};

// The corners are picked by gl_VertexID, so a draw must cover exactly vertices 0 to 2.
constexpr const char* TriangleVertexShader = R"(#version 330 core
const vec2 corners[3] = vec2[3](vec2(-0.6, -0.4), vec2(0.6, -0.4), vec2(0.0, 0.6));
void main() { gl_Position = vec4(corners[gl_VertexID], 0.0, 1.0); }
)";
constexpr const char* TriangleFragmentShader = R"(#version 330 core
out vec4 fragColor;
void main() { fragColor = vec4(0.9, 0.6, 0.2, 1.0); }
)";

// Needs a current GL context. glCompileShader itself returns nothing, so the status is queried and
// a refusal becomes a PlatformError.
Platform::GlShader CompileShader(GLenum stage, const char* source)
{
    Platform::GlShader shader{glCreateShader(stage)};
    glShaderSource(shader.Get(), 1, &source, nullptr);
    glCompileShader(shader.Get());
    GLint ok = GL_FALSE;
    glGetShaderiv(shader.Get(), GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE)
    {
        throw Platform::PlatformError("The GL driver rejected the triangle's shader");
    }
    return shader;
}

// One triangle, its corners in the vertex shader, so no buffer is needed.
class Triangle
{
public:
    // Needs a current GL context, so Run builds it after the window. Both shader handles are
    // local: once the program is linked it no longer depends on them.
    Triangle() : _vertexArray(Platform::MakeGlVertexArray()), _program(glCreateProgram())
    {
        const Platform::GlShader vertex = CompileShader(GL_VERTEX_SHADER, TriangleVertexShader);
        const Platform::GlShader fragment = CompileShader(GL_FRAGMENT_SHADER, TriangleFragmentShader);
        glAttachShader(_program.Get(), vertex.Get());
        glAttachShader(_program.Get(), fragment.Get());
        glLinkProgram(_program.Get());
        GLint ok = GL_FALSE;
        glGetProgramiv(_program.Get(), GL_LINK_STATUS, &ok);
        if (ok != GL_TRUE)
        {
            throw Platform::PlatformError("The GL driver rejected the triangle's shader program");
        }
    }

    void Draw() const
    {
        glUseProgram(_program.Get());
        // A core profile context draws nothing without a bound vertex array, even when the shader
        // reads no attributes.
        glBindVertexArray(_vertexArray.Get());
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }

private:
    Platform::GlVertexArray _vertexArray;
    Platform::GlProgram _program;
};

// The whole text must be the number: "720px" fails because parsing stops before the end, and a
// value too large for int fails through the error code. An out-of-range number such as 63 is
// refused but still stored in side.
bool ParseSide(std::string_view text, int& side)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), side);
    return error == std::errc{} && end == text.data() + text.size() && side >= 64 && side <= 16384;
}

// "WxH", each side 64..16384, as the game takes it.
bool ParseSize(std::string_view text, int& width, int& height)
{
    // Splits at the first x: "720x1280" gives 720 and 1280, while "720x12x3" fails because "12x3"
    // is not wholly a number. Width may already be written when the height is refused.
    const auto x = text.find('x');
    return x != std::string_view::npos && ParseSide(text.substr(0, x), width) &&
           ParseSide(text.substr(x + 1), height);
}

// One frame: the events, a clear, the triangle if there is one, a swap. False once the window is
// closed.
bool BareFrame(Platform::Window& window, const Triangle* triangle)
{
    SDL_Event event;
    // Empties the queue before drawing. A quit event returns at once, so that frame is neither
    // cleared nor swapped.
    while (SDL_PollEvent(&event) != 0)
    {
        if (event.type == SDL_QUIT)
        {
            return false;
        }
    }
    // Read anew each frame so the viewport follows a change in the drawable's size.
    const glm::ivec2 size = window.DrawableSize();
    glViewport(0, 0, size.x, size.y);
    glClearColor(0.1f, 0.12f, 0.16f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (triangle != nullptr)
    {
        triangle->Draw();
    }
    window.Swap();
    return true;
}

// Declaration order matters: SDL comes up before the window and the window before the triangle,
// and they are destroyed in reverse, so the GL objects go before the window does.
int Run(const BareOptions& options, Platform::FrameClock::Clock::time_point mainStart)
{
    Platform::StartupTimeline startup(mainStart);
    const Platform::SdlLibrary sdl;
    Platform::WindowOptions windowOptions;
    windowOptions.Title = "Tarvex bare window";
    windowOptions.Width = options.Width;
    windowOptions.Height = options.Height;
    windowOptions.FitToDisplay = !options.SizeGiven;
    Platform::Window window(windowOptions);
    startup.Mark("window");
    std::unique_ptr<Triangle> triangle;
    if (options.Triangle)
    {
        triangle = std::make_unique<Triangle>();
        startup.Mark("shaders");
    }
    const double pacing = window.PacingRate(DefaultRefreshHz);
    Platform::FrameClock clock(pacing);
    Platform::MeasuredRun figures;

    // Returns false when the window was closed; that frame skips EndFrame and Wait.
    const auto runFrame = [&](std::int64_t frame)
    {
        clock.BeginFrame();
        if (!BareFrame(window, triangle.get()))
        {
            return false;
        }
        clock.EndFrame();
        // Taken after the swap but before Wait, so the pacing pause does not count towards the
        // first frame.
        if (frame == 0)
        {
            startup.Mark("first frame");
            figures.Startup = startup.Steps();
            figures.FirstFrameMs = Platform::SecondsSinceProcessStart() * 1000.0;
            figures.FirstFrameAfterMainMs =
                std::chrono::duration<double, std::milli>(Platform::FrameClock::Clock::now() - mainStart)
                    .count();
        }
        clock.Wait();
        return true;
    };
    std::int64_t frame = 0;
    bool going = true;
    // Stops at the requested count or at a closed window, whichever comes first; going remembers
    // which, so a closed window also skips the idle phase.
    for (; going && frame < options.Frames; ++frame)
    {
        going = runFrame(frame);
    }
    // Summarised before the idle phase, so idle frames stay out of these figures.
    figures.Frames = clock.Summarise(1);
    if (options.IdleSeconds > 0.0 && going)
    {
        Platform::IdleMeter idle(options.IdleSeconds, pacing);
        // Numbering carries on from the measured frames, so frame 0 and its startup figures are
        // not taken again. Closing the window ends this phase early, and the figures so far are
        // still kept.
        while (!idle.Done() && runFrame(frame++))
        {
            idle.CountFrame(true); // every frame is cleared and swapped
        }
        figures.Idle = idle.Figures();
    }
    Platform::PrintMeasuredRun(figures);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // Taken before the options are parsed, so parsing counts towards the time since main began.
    const auto mainStart = Platform::FrameClock::Clock::now();
    BareOptions options;
    std::string size;
    CLI::App app{"A bare SDL window with an OpenGL 3.3 core context that clears and swaps, measured like "
                 "tarvex --measure.",
                 "bare_window"};
    app.add_option("--size", size, "window size in points, kept as given (default 720x1280, shrunk to fit)")
        ->type_name("WxH")
        ->check(CLI::Validator(
            [](const std::string& text)
            {
                // Scratch values: the validator only accepts or refuses, where an empty string
                // means accepted.
                int width = 0;
                int height = 0;
                return ParseSize(text, width, height) ? std::string{}
                                                      : "takes a size like 720x1280, not '" + text + "'";
            },
            ""));
    app.add_option("--frames", options.Frames, "frames to measure (default 600)")
        ->type_name("N")
        ->check(CLI::Range(std::int64_t{1}, std::int64_t{1} << 40));
    app.add_option("--idle-seconds", options.IdleSeconds,
                   "after the frames, S seconds more; prints the CPU share over them")
        ->type_name("S")
        ->check(CLI::Range(0.0, 86400.0));
    app.add_flag("--triangle", options.Triangle, "draw one triangle with a shader program in every frame");
    // Returns from main by itself on a bad option or on --help, so the code below sees only
    // checked values.
    CLI11_PARSE(app, argc, argv);
    options.SizeGiven = !size.empty();
    if (options.SizeGiven)
    {
        // The result can be ignored because the validator has already accepted this same text.
        ParseSize(size, options.Width, options.Height);
    }
    try
    {
        return Run(options, mainStart);
    }
    catch (const Platform::PlatformError& error)
    {
        std::fprintf(stderr, "bare_window: %s\n", error.what());
        return 1;
    }
}
