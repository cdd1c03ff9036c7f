#include "app/Runner.h"

#include "app/Scene.h"
#include "core/data/AppData.h"
#include "core/game/Levels.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/prefs/PreferenceStore.h"
#include "platform/EventPump.h"
#include "platform/FrameClock.h"
#include "platform/Measurement.h"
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

// The scene the options ask for: one level's board on its own, or the default scene.
void BuildSceneFor(Engine::World& world, Engine::AudioPlayer& audio, const Options& options,
                   Engine::PreferenceStore& preferences)
{
    SceneChoice choice;
    choice.ShowLevel = options.ShowLevel;
    choice.PlayLevel = options.PlayLevel;
    choice.TakeAwayAfter = options.TakeAwayAfter;
    App::BuildScene(world, audio, choice, preferences);
}

void NoteFirstFrame(Platform::MeasuredRun& figures, Platform::FrameClock::Clock::time_point mainStart)
{
    figures.FirstFrameMs = Platform::SecondsSinceProcessStart() * 1000.0;
    figures.FirstFrameAfterMainMs =
        std::chrono::duration<double, std::milli>(Platform::FrameClock::Clock::now() - mainStart).count();
}

// The frames the run counts before its idle stretch: --frames, or just the first frame when only
// the idle stretch is asked for; 0 runs until the game ends.
std::int64_t CountedFrames(const Options& options)
{
    return options.Frames > 0 ? options.Frames : options.IdleSeconds > 0.0 ? 1 : 0;
}

int RunHeadless(const Options& options, Platform::MeasuredRun& figures,
                Platform::FrameClock::Clock::time_point mainStart, Engine::PreferenceStore& preferences)
{
    Engine::SilentAudioBackend silence;
    Engine::World world;
    Engine::AudioPlayer& audio = world.AddSystem<Engine::AudioPlayer>(silence);
    world.SetScreen({720, 1280, Engine::Screen::DefaultDpi});
    BuildSceneFor(world, audio, options, preferences);
    // Counted runs go as fast as they can; an open-ended one keeps real time.
    const std::int64_t counted = CountedFrames(options);
    Platform::FrameClock clock(counted == 0 ? DefaultRefreshHz : 0.0);
    const auto step = static_cast<float>(1.0 / DefaultRefreshHz);
    bool ended = false;
    for (std::int64_t frame = 0; counted == 0 || frame < counted; ++frame)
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
            ended = true;
            break;
        }
        clock.Wait();
    }
    figures.Frames = clock.Summarise(1);
    if (options.IdleSeconds > 0.0 && !ended)
    {
        // Idle in real time, as the open-ended run does.
        Platform::FrameClock idleClock(DefaultRefreshHz);
        Platform::IdleMeter idle(options.IdleSeconds, DefaultRefreshHz);
        while (!idle.Done() && !world.QuitRequested())
        {
            idleClock.BeginFrame();
            world.Advance(options.IdleStill ? 0.0f : step);
            idleClock.EndFrame();
            idle.CountFrame(false);
            idleClock.Wait();
        }
        figures.Idle = idle.Figures();
    }
    if (options.Measure)
    {
        Platform::PrintMeasuredRun(figures);
    }
    return 0;
}

int RunWindowed(const Options& options, Platform::MeasuredRun& figures,
                Platform::FrameClock::Clock::time_point mainStart, Engine::PreferenceStore& preferences)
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
    BuildSceneFor(world, audio, options, preferences);

    // Where vsync works the swap waits for the display and the clock only stands guard; elsewhere
    // (Xvfb) the clock paces the loop to the refresh rate.
    const double pacing = window.PacingRate(DefaultRefreshHz);
    Platform::FrameClock clock(pacing);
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
    // One frame; false once the game is to end. `drawn` tells whether it drew a new picture; `still`
    // keeps the scene's clock where it is.
    const auto runFrame = [&](std::int64_t frame, bool still, bool& drawn)
    {
        drawn = false;
        const double delta = clock.BeginFrame();
        if (!pump.Pump(world) || world.QuitRequested())
        {
            return false;
        }
        const auto step = static_cast<float>(still ? 0.0 : frame == 0 ? 1.0 / DefaultRefreshHz : delta);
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
            drawn = true;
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
        return true;
    };
    const std::int64_t counted = CountedFrames(options);
    std::int64_t frame = 0;
    bool going = true;
    bool drawn = false;
    for (; going && (counted == 0 || frame < counted); ++frame)
    {
        going = runFrame(frame, false, drawn);
    }
    figures.Frames = clock.Summarise(1);
    if (options.IdleSeconds > 0.0 && going)
    {
        Platform::IdleMeter idle(options.IdleSeconds, pacing);
        while (!idle.Done() && runFrame(frame++, options.IdleStill, drawn))
        {
            idle.CountFrame(drawn);
        }
        figures.Idle = idle.Figures();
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
        Platform::PrintMeasuredRun(figures);
    }
    return 0;
}

} // namespace

int Run(const Options& options)
{
    const auto mainStart = Platform::FrameClock::Clock::now();
    Platform::MeasuredRun figures;
    try
    {
        Platform::SdlLibrary sdl;
        const std::string dataFolder = PrepareDataFolder(options);
        const InstalledLevelStore levels(dataFolder);
        Engine::PreferenceStore preferences(dataFolder);
        return options.Headless ? RunHeadless(options, figures, mainStart, preferences)
                                : RunWindowed(options, figures, mainStart, preferences);
    }
    catch (const Platform::PlatformError& error)
    {
        std::fprintf(stderr, "tarvex: %s\n", error.what());
        return 1;
    }
}

} // namespace App
