#include "app/Runner.h"

#include "app/DemoScene.h"
#include "core/data/AppData.h"
#include "core/game/Levels.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/audio/SilentAudioBackend.h"
#include "platform/EventPump.h"
#include "platform/FrameClock.h"
#include "platform/MixerAudio.h"
#include "platform/PlatformError.h"
#include "platform/Renderer.h"
#include "platform/SceneRenderer.h"
#include "platform/Screenshot.h"
#include "platform/SdlLibrary.h"
#include "platform/TextCache.h"
#include "platform/Textures.h"
#include "platform/Window.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace App
{
namespace
{

constexpr double DefaultRefreshHz = 60.0;
// While minimised nothing is seen: the loop only listens, ten times a second.
constexpr std::chrono::milliseconds MinimisedWait{100};

struct Figures
{
    double FirstFrameMs = -1.0;
    double FirstFrameAfterMainMs = -1.0;
};

double Megabytes(std::uint64_t bytes)
{
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

void PrintFigures(const Platform::FrameClock& clock, const Figures& figures)
{
    // The first frame compiles shaders and fills caches: it is reported on its own.
    const Platform::FrameClock::Summary summary = clock.Summarise(1);
    std::printf("frames measured: %zu (after the first)\n", summary.Frames);
    std::printf("frame time: median %.3f ms, p99 %.3f ms, max %.3f ms\n", summary.MedianMs, summary.P99Ms,
                summary.MaxMs);
    std::printf("first frame: %.0f ms after process start (%.0f ms after main)\n", figures.FirstFrameMs,
                figures.FirstFrameAfterMainMs);
    const Platform::ResidentMemory now = Platform::CurrentResidentMemory();
    std::printf(
        "peak resident memory: %.1f MB (now %.1f MB private, %.1f MB of mapped files: libraries such as "
        "the GL driver)\n",
        Megabytes(Platform::PeakResidentBytes()), Megabytes(now.PrivateBytes), Megabytes(now.FileBytes));
    std::fflush(stdout);
}

// The one folder for saved progress and settings: --data-dir (made if missing), else the default
// folder (AppData::DataFolder).
std::string PrepareDataFolder(const Options& options)
{
    if (options.DataDir.empty())
        return Core::Data::AppData::DataFolder();
    std::error_code error;
    std::filesystem::create_directories(options.DataDir, error);
    if (error)
    {
        throw Platform::PlatformError("Cannot use the data folder " + options.DataDir + ": " +
                                      error.message());
    }
    return options.DataDir;
}

// The level store of the run, on the data folder, installed for the game before the first frame
// (a first start writes the saved pack, an unreadable one is put aside). It goes, with its last
// write on disk, however the run ends.
class InstalledLevelStore
{
public:
    explicit InstalledLevelStore(const std::string& dataFolder) { Core::Game::Levels::Install(dataFolder); }
    InstalledLevelStore(const InstalledLevelStore&) = delete;
    InstalledLevelStore& operator=(const InstalledLevelStore&) = delete;
    ~InstalledLevelStore() { Core::Game::Levels::Uninstall(); }
};

void NoteFirstFrame(Figures& figures, Platform::FrameClock::Clock::time_point mainStart)
{
    figures.FirstFrameMs = Platform::SecondsSinceProcessStart() * 1000.0;
    figures.FirstFrameAfterMainMs =
        std::chrono::duration<double, std::milli>(Platform::FrameClock::Clock::now() - mainStart).count();
}

int RunHeadless(const Options& options, Figures& figures, Platform::FrameClock::Clock::time_point mainStart)
{
    Engine::SilentAudioBackend silence;
    Engine::World world;
    Engine::AudioPlayer& audio = world.AddSystem<Engine::AudioPlayer>(silence);
    world.SetScreen({720, 1280, Engine::Screen::DefaultDpi});
    DemoScene::Build(world, audio);
    // Counted runs go as fast as they can; an open-ended one keeps real time.
    Platform::FrameClock clock(options.Frames == 0 ? DefaultRefreshHz : 0.0);
    const auto step = static_cast<float>(1.0 / DefaultRefreshHz);
    for (std::int64_t frame = 0; options.Frames == 0 || frame < options.Frames; ++frame)
    {
        clock.BeginFrame();
        world.Advance(step);
        clock.EndFrame();
        if (frame == 0)
        {
            NoteFirstFrame(figures, mainStart);
        }
        if (world.QuitRequested())
        {
            break;
        }
        clock.Wait();
    }
    if (options.Measure)
    {
        PrintFigures(clock, figures);
    }
    return 0;
}

int RunWindowed(const Options& options, Figures& figures, Platform::FrameClock::Clock::time_point mainStart)
{
    Platform::WindowOptions windowOptions;
    windowOptions.Width = options.Width;
    windowOptions.Height = options.Height;
    windowOptions.Fullscreen = options.Fullscreen;
    windowOptions.FitToDisplay = !options.SizeGiven;
    Platform::TextCache::CheckFont(Platform::TextCache::DefaultFontPath());
    Platform::Window window(windowOptions);
    Platform::Renderer renderer;
    Platform::TextCache text(Platform::TextCache::DefaultFontPath());
    Platform::Textures textures;
    Platform::SceneRenderer scene(renderer, text, textures);
    Platform::EventPump pump(window);
    Platform::MixerAudio mixer;

    Engine::World world;
    Engine::AudioPlayer& audio = world.AddSystem<Engine::AudioPlayer>(mixer);
    pump.UpdateScreen(world);
    DemoScene::Build(world, audio);

    // Where vsync works the swap waits for the display and the clock only stands guard (a driver
    // that claims vsync but does not wait is held to 1.5 times the refresh rate); elsewhere (Xvfb)
    // the clock paces the loop to the refresh rate.
    const double refresh = window.RefreshRate(DefaultRefreshHz);
    Platform::FrameClock clock(window.Vsync() ? refresh * 1.5 : refresh);
    bool screenshotTaken = false;
    const auto takeScreenshot = [&]
    {
        const Platform::Image image = Platform::ReadBackBuffer(window.DrawableSize());
        if (!Platform::WritePng(options.Screenshot, image))
        {
            Engine::Log::Error("Cannot write the screenshot " + options.Screenshot);
        }
        screenshotTaken = true;
    };
    for (std::int64_t frame = 0; options.Frames == 0 || frame < options.Frames; ++frame)
    {
        const double delta = clock.BeginFrame();
        if (!pump.Pump(world) || world.QuitRequested())
        {
            break;
        }
        const auto step = static_cast<float>(frame == 0 ? 1.0 / DefaultRefreshHz : delta);
        world.Advance(step);
        pump.UpdatePointerImage(world);
        const bool screenshotNow = !options.Screenshot.empty() && frame + 1 == options.Frames;
        if (pump.TakeRedrawRequest() || screenshotNow)
        {
            scene.Invalidate();
        }
        scene.SetPointerPosition(pump.PointerPixels());
        // An unchanged frame is not drawn again, and the one on screen stays.
        if (scene.Draw(world, window.DrawableSize(), world.Time().DeltaTime()))
        {
            if (screenshotNow)
            {
                takeScreenshot(); // the back buffer, before it is shown
            }
            window.Swap();
        }
        clock.EndFrame();
        if (frame == 0)
        {
            NoteFirstFrame(figures, mainStart);
        }
        if (window.Minimised())
        {
            window.WaitForEvent(MinimisedWait);
        }
        else
        {
            clock.Wait();
        }
    }
    if (!options.Screenshot.empty() && !screenshotTaken)
    {
        // The run ended before its last frame: picture the scene as it stands.
        scene.Invalidate();
        scene.Draw(world, window.DrawableSize(), 0.0f);
        takeScreenshot();
    }
    if (options.Measure)
    {
        PrintFigures(clock, figures);
    }
    return 0;
}

} // namespace

int Run(const Options& options)
{
    const auto mainStart = Platform::FrameClock::Clock::now();
    Figures figures;
    try
    {
        Platform::SdlLibrary sdl;
        const InstalledLevelStore levels(PrepareDataFolder(options));
        return options.Headless ? RunHeadless(options, figures, mainStart)
                                : RunWindowed(options, figures, mainStart);
    }
    catch (const Platform::PlatformError& error)
    {
        std::fprintf(stderr, "tarvex: %s\n", error.what());
        return 1;
    }
}

} // namespace App
