#include "app/Runner.h"

#include "app/Scene.h"
#include "core/data/AppData.h"
#include "core/game/LevelStore.h"
#include "core/game/Levels.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/input/Input.h"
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
#include "view/control/LocalAnalyticsService.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <glm/common.hpp>
#include <glm/vec2.hpp>
#include <memory>
#include <system_error>
#include <vector>

namespace App
{
namespace
{

constexpr double DefaultRefreshHz = 60.0;
// While minimised nothing is seen, and while the scene stands still and the last frame was not
// drawn nothing changes until something happens: the loop then sleeps until an event comes, and
// looks round ten times a second at most.
constexpr std::chrono::milliseconds ListenWait{100};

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

// The level store of the run, on the data folder, installed for the game before the scene is built
// (a first start writes the saved pack, an unreadable one is put aside). Reading the packs takes
// a while, so it runs on a thread of its own from construction on, while the window opens. It
// goes, with its last write on disk, however the run ends.
class InstalledLevelStore
{
public:
    explicit InstalledLevelStore(const std::string& dataFolder)
        : _loading(std::async(std::launch::async,
                              [dataFolder] { return std::make_unique<Core::Game::LevelStore>(dataFolder); }))
    {
    }
    InstalledLevelStore(const InstalledLevelStore&) = delete;
    InstalledLevelStore& operator=(const InstalledLevelStore&) = delete;
    ~InstalledLevelStore()
    {
        if (_loading.valid())
            _loading.wait(); // a store never installed goes with the future
        Core::Game::Levels::Uninstall();
    }

    // Waits for the store and installs it (once); throws what reading it threw.
    void Install()
    {
        if (_loading.valid())
            Core::Game::Levels::Install(_loading.get());
    }

private:
    std::future<std::unique_ptr<Core::Game::LevelStore>> _loading;
};

// What a run is made with besides the world: the level store it installs before the scene, and
// what the scene itself is made with.
struct RunServices
{
    InstalledLevelStore& Levels;
    App::SceneServices Scene;
};

// The scene the options ask for: the game, or one level's board on its own.
void BuildSceneFor(Engine::World& world, const Options& options, const App::SceneServices& services)
{
    SceneChoice choice;
    choice.ShowLevel = options.ShowLevel;
    choice.PlayLevel = options.PlayLevel;
    choice.TakeAwayAfter = options.TakeAwayAfter;
    choice.AdGameId = options.AdGameId;
    choice.DecorativeMotion = !options.Still;
    choice.Dev = options.Dev;
    App::BuildScene(world, choice, services);
}

// Plays the scripted taps and drags into the world once its clock reaches their times: a press and
// a release at the point for a tap; for a drag a press, a move each frame along its line, and the
// release at its end once its time is up. Points are in pixels with y up.
class TapScript
{
public:
    explicit TapScript(const Options& options)
        : _taps(options.Taps), _drags(options.Drags), _points(options.Width, options.Height)
    {
    }

    void Feed(Engine::World& world)
    {
        const glm::vec2 pixels(static_cast<float>(world.Screen().Width),
                               static_cast<float>(world.Screen().Height));
        const glm::vec2 scale = pixels / glm::max(_points, glm::vec2(1.0f));
        const auto at = [&](int x, int y) {
            return glm::vec2{static_cast<float>(x) * scale.x, pixels.y - static_cast<float>(y) * scale.y};
        };
        Engine::Input& input = world.Input();
        const double now = world.Time().Now();
        for (; _next < _taps.size() && _taps[_next].Seconds <= now; ++_next)
        {
            const glm::vec2 point = at(_taps[_next].X, _taps[_next].Y);
            input.PushPointer({Engine::PointerEvent::MouseId, Engine::PointerPhase::Down, point});
            input.PushPointer({Engine::PointerEvent::MouseId, Engine::PointerPhase::Up, point});
        }
        while (true)
        {
            if (_gliding)
            {
                const ScriptedDrag& drag = _drags[_nextDrag - 1];
                const bool next = _nextDrag < _drags.size() && _drags[_nextDrag].Seconds <= now;
                const double fraction =
                    next ? 1.0 : std::min((now - drag.Seconds) / ScriptedDrag::DragSeconds, 1.0);
                const glm::vec2 point = glm::mix(at(drag.FromX, drag.FromY), at(drag.ToX, drag.ToY),
                                                 static_cast<float>(fraction));
                input.PushPointer({Engine::PointerEvent::MouseId, Engine::PointerPhase::Move, point});
                if (fraction < 1.0)
                    return;
                input.PushPointer({Engine::PointerEvent::MouseId, Engine::PointerPhase::Up, point});
                _gliding = false;
            }
            if (_nextDrag >= _drags.size() || _drags[_nextDrag].Seconds > now)
                return;
            const ScriptedDrag& drag = _drags[_nextDrag++];
            input.PushPointer(
                {Engine::PointerEvent::MouseId, Engine::PointerPhase::Down, at(drag.FromX, drag.FromY)});
            _gliding = true;
            if (_nextDrag >= _drags.size() || _drags[_nextDrag].Seconds > now)
                return; // it glides from the next frame on
        }
    }

private:
    std::vector<ScriptedTap> _taps;
    std::size_t _next = 0;
    std::vector<ScriptedDrag> _drags;
    std::size_t _nextDrag = 0;
    bool _gliding = false;
    glm::vec2 _points;
};

// With --still: once nobody has touched the game for StillAfterSeconds (longer than anything a
// touch sets going: a win's way to the next level, a video), the game's clock stands still until
// the next touch or key, which takes effect in the frame that sees it. Nothing on the screen
// changes then (the final node's pulse and a tutorial's hand wait too), so nothing is drawn.
class StillWhenUntouched
{
public:
    static constexpr double StillAfterSeconds = 8.0;

    explicit StillWhenUntouched(bool enabled) : _enabled(enabled) {}

    bool Still() const { return _enabled && _untouched >= StillAfterSeconds; }

    // After a frame that lasted delta seconds of real time.
    void Note(const Engine::World& world, double delta)
    {
        const Engine::Input& input = world.Input();
        const bool touched =
            !input.FrameEvents().empty() || input.PointerCount() > 0 || input.GetKeyDown(Engine::Key::Back);
        _untouched = touched ? 0.0 : _untouched + delta;
    }

private:
    bool _enabled;
    double _untouched = 0.0;
};

// The run is timed by the game's clock (--seconds) and that time has come.
bool ClockReached(const Engine::World& world, const Options& options)
{
    return options.Seconds > 0.0 && world.Time().Now() >= options.Seconds;
}

void NoteFirstFrame(Platform::MeasuredRun& figures, Platform::FrameClock::Clock::time_point mainStart,
                    Platform::StartupTimeline& startup)
{
    startup.Mark("first frame");
    figures.Startup = startup.Steps();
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
                Platform::FrameClock::Clock::time_point mainStart, Platform::StartupTimeline& startup,
                const RunServices& services)
{
    Engine::SilentAudioBackend silence;
    Engine::World world;
    world.AddSystem<Engine::AudioPlayer>(silence);
    world.SetScreen({720, 1280, Engine::Screen::DefaultDpi});
    services.Levels.Install();
    startup.Mark("level store");
    BuildSceneFor(world, options, services.Scene);
    startup.Mark("scene");
    // Counted runs go as fast as they can; an open-ended one keeps real time.
    const std::int64_t counted = CountedFrames(options);
    Platform::FrameClock clock(counted == 0 && options.Seconds <= 0.0 ? DefaultRefreshHz : 0.0);
    const auto step = static_cast<float>(1.0 / DefaultRefreshHz);
    TapScript taps(options);
    StillWhenUntouched untouched(options.Still);
    bool ended = false;
    for (std::int64_t frame = 0; (counted == 0 || frame < counted) && !ClockReached(world, options); ++frame)
    {
        clock.BeginFrame();
        taps.Feed(world);
        world.Advance(untouched.Still() ? 0.0f : step);
        untouched.Note(world, step);
        clock.EndFrame();
        if (frame == 0)
        {
            NoteFirstFrame(figures, mainStart, startup);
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
            world.Advance(options.IdleStill || untouched.Still() ? 0.0f : step);
            untouched.Note(world, step);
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
                Platform::FrameClock::Clock::time_point mainStart, Platform::StartupTimeline& startup,
                const RunServices& services)
{
    Platform::WindowOptions windowOptions;
    windowOptions.Width = options.Width;
    windowOptions.Height = options.Height;
    windowOptions.Fullscreen = options.Fullscreen;
    windowOptions.FitToDisplay = !options.SizeGiven;
    Platform::TextCache::CheckFont(Platform::TextCache::DefaultFontPath());
    startup.Mark("font check");
    Platform::Window window(windowOptions);
    startup.Mark("window");
    Platform::Renderer renderer;
    startup.Mark("shaders");
    Platform::TextCache text(Platform::TextCache::DefaultFontPath());
    startup.Mark("font");
    Platform::Textures textures;
    startup.Mark("textures");
    Platform::SceneRenderer scene(renderer, text, textures);
    startup.Mark("meshes");
    Platform::EventPump pump(window);
    Platform::MixerAudio mixer;
    startup.Mark("sound");

    Engine::World world;
    world.AddSystem<Engine::AudioPlayer>(mixer);
    pump.UpdateScreen(world);
    services.Levels.Install();
    startup.Mark("level store (what was left)");
    BuildSceneFor(world, options, services.Scene);
    startup.Mark("scene");

    // Where vsync works the swap waits for the display and the clock only stands guard; elsewhere
    // (Xvfb) the clock paces the loop to the refresh rate.
    const double pacing = window.PacingRate(DefaultRefreshHz);
    Platform::FrameClock clock(pacing);
    TapScript taps(options);
    StillWhenUntouched untouched(options.Still);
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
    // keeps the scene's clock where it is; `listen` lets a frame that changed nothing wait for an
    // event (the open-ended game and the idle stretch; counted frames keep their pace).
    const auto runFrame = [&](std::int64_t frame, bool still, bool listen, bool& drawn)
    {
        drawn = false;
        const double delta = clock.BeginFrame();
        if (!pump.Pump(world) || world.QuitRequested())
        {
            return false;
        }
        const bool stopped = still || untouched.Still();
        const auto step = static_cast<float>(stopped ? 0.0 : frame == 0 ? 1.0 / DefaultRefreshHz : delta);
        taps.Feed(world);
        world.Advance(step);
        if (frame == 0)
        {
            startup.Mark("first advance");
        }
        untouched.Note(world, delta);
        pump.UpdatePointerImage(world);
        const bool lastFrame = frame + 1 == options.Frames || ClockReached(world, options);
        const bool screenshotNow = !options.Screenshot.empty() && !screenshotTaken && lastFrame;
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
            if (frame == 0)
            {
                startup.Mark("first draw");
            }
            window.Swap();
            drawn = true;
            figures.Draws.CountFrame(renderer.LastItems(), renderer.LastTriangles(),
                                     renderer.LastDrawCalls());
        }
        clock.EndFrame();
        if (frame == 0)
        {
            NoteFirstFrame(figures, mainStart, startup);
        }
        if (window.Minimised() || (listen && stopped && !drawn))
        {
            window.WaitForEvent(ListenWait);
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
    for (; going && (counted == 0 || frame < counted) && !ClockReached(world, options); ++frame)
    {
        going = runFrame(frame, false, counted == 0, drawn);
    }
    figures.Frames = clock.Summarise(1);
    if (options.IdleSeconds > 0.0 && going)
    {
        Platform::IdleMeter idle(options.IdleSeconds, pacing);
        while (!idle.Done() && runFrame(frame++, options.IdleStill, true, drawn))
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
    Platform::StartupTimeline startup(mainStart);
    try
    {
        Platform::SdlLibrary sdl;
        const std::string dataFolder = PrepareDataFolder(options);
        InstalledLevelStore levels(dataFolder);
        Engine::PreferenceStore preferences(dataFolder);
        // Every event is on disk when the run ends, however it ends.
        View::Control::LocalAnalyticsService analytics(dataFolder);
        startup.Mark("preferences and analytics");
        const RunServices services{levels, {preferences, analytics}};
        return options.Headless ? RunHeadless(options, figures, mainStart, startup, services)
                                : RunWindowed(options, figures, mainStart, startup, services);
    }
    catch (const Platform::PlatformError& error)
    {
        std::fprintf(stderr, "tarvex: %s\n", error.what());
        return 1;
    }
}

} // namespace App
