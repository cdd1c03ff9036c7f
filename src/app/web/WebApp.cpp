#include "app/web/WebApp.h"

#include "app/Scene.h"
#include "core/game/LevelStore.h"
#include "core/game/LevelWriter.h"
#include "core/game/Levels.h"
#include "engine/World.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/prefs/PreferenceStore.h"
#include "platform/Renderer.h"
#include "platform/SceneRenderer.h"
#include "platform/TextCache.h"
#include "platform/Textures.h"
#include "view/control/LocalAnalyticsService.h"
#include "web/OpenAlAudio.h"
#include "web/WebCanvas.h"
#include "web/WebInput.h"
#include "web/WebStorage.h"

#include <array>
#include <cstdint>
#include <emscripten/emscripten.h>
#include <limits>
#include <optional>
#include <stdexcept>

namespace App
{
namespace
{

constexpr double DefaultStep = 1.0 / 60.0;

bool PageWantsReadablePixels()
{
    return EM_ASM_INT({ return Module.tarvexPreserveDrawing ? 1 : 0; }) != 0;
}

// The game's options from the page's address (see shell.html).
App::SceneChoice PageOptions()
{
    App::SceneChoice choice;
    // clang-format off
    choice.DecorativeMotion = EM_ASM_INT({ return Module.tarvexOptions && Module.tarvexOptions.still ? 0 : 1; }) != 0;
    choice.Dev = EM_ASM_INT({ return Module.tarvexOptions && Module.tarvexOptions.dev ? 1 : 0; }) != 0;
    std::array<char, 256> id{};
    EM_ASM({
        const id = Module.tarvexOptions ? Module.tarvexOptions.adGameId : "";
        stringToUTF8(id, $0, $1);
    }, id.data(), static_cast<int>(id.size()));
    // clang-format on
    choice.AdGameId = id.data();
    return choice;
}

// Where one frame's work went (milliseconds): the world's advance (with the sound's share of it),
// the draw, the saves and events written after it and the copy to the browser's storage.
struct FrameSplit
{
    double Advance = 0.0;
    double Sound = 0.0;
    double Effect = 0.0;
    double Music = 0.0;
    double Draw = 0.0;
    double Writes = 0.0;
    double Sync = 0.0;
    int TextsMade = 0;
};

// The page's figures: when the first frame was drawn, when each frame began, how long its work
// took and where it went (milliseconds on the page's clock).
void NoteFrame(double startMs, double workMs, bool first, const FrameSplit& split)
{
    // clang-format off
    EM_ASM({
        const figures = Module.tarvexFigures ||
            (Module.tarvexFigures = {firstFrameMs : -1, frameStartMs : [], frameMs : [], frameSplit : []});
        if ($2)
            figures.firstFrameMs = performance.now();
        if (figures.frameMs.length < 100000)
        {
            figures.frameStartMs.push($0);
            figures.frameMs.push($1);
            figures.frameSplit.push({advance : $3, sound : $4, effect : $9, music : $10, draw : $5, writes : $6, sync : $7, textsMade : $8});
        }
    }, startMs, workMs, first ? 1 : 0, split.Advance, split.Sound, split.Draw, split.Writes, split.Sync, split.TextsMade, split.Effect, split.Music);
    // clang-format on
}

// The page's view of the game, for its scripts: Module.tarvexGame.level() and .node(x, y).
void ShareWithPage(const WebApp& app)
{
    // clang-format off
    // (Inside EM_ASM only commas within parentheses are safe.)
    EM_ASM({
        const app = $0;
        const game = {};
        game.level = function() { return Module._tarvex_selected_level(app); };
        game.node = function(x, y) { return new Array(Module._tarvex_node_x(app, x, y), Module._tarvex_node_y(app, x, y)); };
        game.button = function(type) { return new Array(Module._tarvex_button_x(app, type), Module._tarvex_button_y(app, type)); };
        Module.tarvexGame = game;
    }, &app);
    // clang-format on
}

// Sets the pointer image: the renderer draws it over the canvas, so the browser's own hides.
void ShowSystemPointer(bool show)
{
    EM_ASM({ Module.canvas.style.cursor = $0 ? 'auto' : 'none'; }, show ? 1 : 0);
}

// What draws: everything that holds GL objects, made anew when the browser gives back a lost
// GL context.
struct Graphics
{
    Platform::Renderer Renderer;
    Platform::TextCache Text{Platform::TextCache::DefaultFontPath()};
    Platform::Textures Textures;
    Platform::SceneRenderer Scene{Renderer, Text, Textures};
};

} // namespace

// The order of the members is the order of making: the GL context first, the stores before the
// scene, the level store's writer kept at hand for the frame loop.
struct WebApp::Parts
{
    Web::WebCanvas Canvas{PageWantsReadablePixels()};
    std::unique_ptr<Graphics> Drawing = std::make_unique<Graphics>();
    Web::OpenAlAudio Audio;
    Core::Game::LevelWriter* Writer = nullptr;
    std::optional<Engine::PreferenceStore> Preferences;
    std::optional<View::Control::LocalAnalyticsService> Analytics;
    Engine::World World;
    std::optional<Web::WebInput> Input;
    std::optional<View::Scene::GameShell> Game;
    double LastFrameMs = 0.0;
    bool FirstFrame = true;
    std::optional<bool> SystemPointer;
};

WebApp::WebApp() : _parts(std::make_unique<Parts>())
{
    Parts& parts = *_parts;
    // The level store writes after the frame, on this thread: the page has no threads.
    auto writer = std::make_unique<Core::Game::LevelWriter>(Core::Game::LevelWriter::Mode::AfterFrame);
    parts.Writer = writer.get();
    Core::Game::Levels::Install(
        std::make_unique<Core::Game::LevelStore>(Web::WebStorage::DataFolder(), std::move(writer)));
    parts.Preferences.emplace(Web::WebStorage::DataFolder());
    // The analytics too: written after the frame.
    parts.Analytics.emplace(Web::WebStorage::DataFolder(), View::Control::LocalAnalyticsService::Clock{},
                            View::Control::LocalAnalyticsService::Mode::AfterFrame);
    parts.Input.emplace(parts.World, parts.Canvas, [&parts] { parts.Audio.Resume(); });

    parts.World.AddSystem<Engine::AudioPlayer>(parts.Audio);
    parts.World.SetScreen(parts.Canvas.Screen());
    parts.Game =
        App::BuildScene(parts.World, PageOptions(), App::SceneServices{*parts.Preferences, *parts.Analytics});
    // The first start's copy of the built-in pack is kept at once.
    Web::WebStorage::Sync();
    ShareWithPage(*this);
}

int WebApp::SelectedLevel() const
{
    return App::SelectedLevel(_parts->World);
}

glm::vec2 WebApp::NodeOnPage(int x, int y) const
{
    const std::optional<glm::vec2> pixels = App::NodeOnScreen(_parts->World, x, y);
    return pixels ? _parts->Canvas.ToPage(*pixels) : glm::vec2{std::numeric_limits<float>::quiet_NaN()};
}

glm::vec2 WebApp::ButtonOnPage(int type) const
{
    const std::optional<View::Control::ButtonType> button = View::Control::ButtonTypeFromInt(type);
    const std::optional<glm::vec2> pixels =
        button && _parts->Game ? App::ButtonOnScreen(_parts->World, *_parts->Game, *button) : std::nullopt;
    return pixels ? _parts->Canvas.ToPage(*pixels) : glm::vec2{std::numeric_limits<float>::quiet_NaN()};
}

WebApp::~WebApp()
{
    // The scene goes first (its behaviours may still save), then the store writes what waits and
    // the folder is copied to the browser's storage.
    _parts.reset();
    Core::Game::Levels::Uninstall();
    Web::WebStorage::Sync();
}

bool WebApp::Frame()
{
    Parts& parts = *_parts;
    const double start = emscripten_get_now();
    const double delta =
        parts.FirstFrame || parts.LastFrameMs <= 0.0 ? DefaultStep : (start - parts.LastFrameMs) / 1000.0;
    parts.LastFrameMs = start;
    if (parts.Canvas.TakeRestored())
    {
        parts.Drawing.reset(); // its GL objects went with the lost context
        parts.Drawing = std::make_unique<Graphics>();
    }
    if (parts.Canvas.Update())
    {
        parts.World.SetScreen(parts.Canvas.Screen());
        parts.Drawing->Scene.Invalidate();
    }

    FrameSplit split;
    double mark = emscripten_get_now();
    const auto lap = [&mark]
    {
        const double now = emscripten_get_now();
        const double lapMs = now - mark;
        mark = now;
        return lapMs;
    };
    parts.World.Advance(static_cast<float>(delta));
    split.Advance = lap();
    split.Sound = parts.Audio.LastUpdate().TotalMs;
    split.Effect = parts.Audio.LastUpdate().EffectMs;
    split.Music = parts.Audio.LastUpdate().MusicMs;

    const Engine::PointerImage& pointer = parts.World.PointerImage();
    const bool software =
        pointer.Mode == Engine::CursorMode::ForceSoftware && Platform::Textures::Knows(pointer.Image.Name);
    if (parts.SystemPointer != !software)
    {
        parts.SystemPointer = !software;
        ShowSystemPointer(!software);
    }
    // An unchanged frame is not drawn again; the page keeps showing the last one. Without a GL
    // context the game goes on unseen.
    if (!parts.Canvas.ContextLost())
    {
        Platform::SceneRenderer& scene = parts.Drawing->Scene;
        scene.SetPointerPosition(parts.Input->PointerPixels());
        const std::uint64_t texts = parts.Drawing->Text.Version();
        scene.Draw(parts.World, parts.Canvas.DrawableSize(), parts.World.Time().DeltaTime());
        split.TextsMade = static_cast<int>(parts.Drawing->Text.Version() - texts);
    }
    split.Draw = lap();

    // The saves and events of this frame, then their copy to the browser's storage.
    parts.Writer->WritePending();
    parts.Analytics->WritePending();
    split.Writes = lap();
    Web::WebStorage::Sync();
    split.Sync = lap();

    NoteFrame(start, emscripten_get_now() - start, parts.FirstFrame, split);
    parts.FirstFrame = false;
    return !parts.World.QuitRequested();
}

} // namespace App

extern "C"
{
    EMSCRIPTEN_KEEPALIVE int tarvex_selected_level(const App::WebApp* app)
    {
        return app->SelectedLevel();
    }
    EMSCRIPTEN_KEEPALIVE float tarvex_node_x(const App::WebApp* app, int x, int y)
    {
        return app->NodeOnPage(x, y).x;
    }
    EMSCRIPTEN_KEEPALIVE float tarvex_node_y(const App::WebApp* app, int x, int y)
    {
        return app->NodeOnPage(x, y).y;
    }
    EMSCRIPTEN_KEEPALIVE float tarvex_button_x(const App::WebApp* app, int type)
    {
        return app->ButtonOnPage(type).x;
    }
    EMSCRIPTEN_KEEPALIVE float tarvex_button_y(const App::WebApp* app, int type)
    {
        return app->ButtonOnPage(type).y;
    }
}
