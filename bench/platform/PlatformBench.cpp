// The desktop backend's costs apart from the display: drawing the game at 720 x 1280 with Mesa's
// software renderer on SDL's offscreen driver (no swap), and making the sounds.
#include "core/game/Levels.h"
#include "engine/World.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/camera/Camera.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/MeshRenderer.h"
#include "platform/MeshBuilder.h"
#include "platform/Renderer.h"
#include "platform/SceneRenderer.h"
#include "platform/SdlLibrary.h"
#include "platform/SoundSynth.h"
#include "platform/TextCache.h"
#include "platform/Textures.h"
#include "platform/Window.h"
#include "view/scene/GameShell.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <epoxy/gl.h>
#include <filesystem>
#include <string>
#include <vector>

namespace
{

// A hidden 720 x 1280 window on SDL's offscreen driver with the scene renderer over it.
struct OffscreenDrawing
{
    // Before SDL starts.
    static bool UseOffscreenDriver() { return setenv("SDL_VIDEODRIVER", "offscreen", 0) == 0; }

    static Platform::WindowOptions Options()
    {
        Platform::WindowOptions options;
        options.Width = 720;
        options.Height = 1280;
        options.Hidden = true;
        options.FitToDisplay = false;
        return options;
    }

    bool offscreen = UseOffscreenDriver();
    Platform::SdlLibrary sdl;
    Platform::Window window{Options()};
    Platform::Renderer renderer;
    Platform::TextCache text{Platform::TextCache::DefaultFontPath()};
    Platform::Textures textures;
    Platform::SceneRenderer scene{renderer, text, textures};
};

// The game in play mode on a fresh data folder, its first level laid out: every frame drawn.
void GameFrame(benchmark::State& state)
{
    OffscreenDrawing drawing;
    Platform::SceneRenderer& scene = drawing.scene;
    char folderTemplate[] = "/tmp/tarvex-bench-XXXXXX";
    const std::string folder = mkdtemp(folderTemplate);
    Core::Game::Levels::Install(folder);
    {
        Engine::PreferenceStore preferences(folder);
        Engine::SilentAudioBackend silence;
        Engine::World world;
        world.AddSystem<Engine::AudioPlayer>(silence);
        world.SetScreen({720, 1280, 160.0f});
        View::Scene::ShellSetup setup;
        setup.Scene.Preferences = &preferences;
        View::Scene::BuildGame(world, setup);
        constexpr float Step = 1.0f / 60.0f;
        for (int warm = 0; warm < 240; ++warm)
        {
            world.Advance(Step);
            scene.Draw(world, drawing.window.DrawableSize(), Step);
            glFinish();
        }
        for (auto _ : state)
        {
            world.Advance(Step);
            scene.Invalidate();
            scene.Draw(world, drawing.window.DrawableSize(), Step);
            glFinish(); // the software renderer's threads are done with the frame
        }
        state.counters["draw calls"] = drawing.renderer.LastDrawCalls();
    }
    Core::Game::Levels::Uninstall();
    std::filesystem::remove_all(folder);
}
BENCHMARK(GameFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A scene where nothing moves: the frame is recognised as unchanged and not drawn again, which is
// what an idle game costs per frame besides the engine.
void UnchangedFrame(benchmark::State& state)
{
    OffscreenDrawing drawing;
    Platform::SceneRenderer& scene = drawing.scene;
    Engine::World world;
    world.SetScreen({720, 1280, 160.0f});
    Engine::SceneObject& eye = world.CreateObject("Main Camera");
    eye.SetLocalPosition({0.0f, 0.0f, -10.0f});
    eye.AddComponent<Engine::Camera>().SetOrthographicSize(8.0f);
    for (int i = 0; i < 60; ++i)
    {
        const int column = i % 6;
        const int row = i / 6;
        Engine::SceneObject& node = world.CreateObject("Node");
        node.SetLocalPosition({static_cast<float>(column) - 2.5f, static_cast<float>(row) - 5.0f, 0.0f});
        node.SetLocalScale(glm::vec3{0.6f});
        node.AddComponent<Engine::MeshRenderer>(i % 2 == 0 ? "Sphere" : "RoundedCube");
    }
    world.Advance(0.016f);
    scene.Draw(world, drawing.window.DrawableSize(), 0.016f);
    std::int64_t drawn = 0;
    for (auto _ : state)
    {
        world.Advance(0.016f);
        drawn += scene.Draw(world, drawing.window.DrawableSize(), 0.016f) ? 1 : 0;
    }
    state.counters["frames drawn"] = static_cast<double>(drawn);
}
BENCHMARK(UnchangedFrame)->Unit(benchmark::kMicrosecond);

// The whole loop at once (what the web build plays from).
void MusicLoop(benchmark::State& state)
{
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(Platform::SoundSynth::Music(1));
    }
}
BENCHMARK(MusicLoop)->Unit(benchmark::kMillisecond);

// Preparing a loop to be played as it is made: one pass for its loudness, on a worker thread.
void MusicLoopPrepare(benchmark::State& state)
{
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(Platform::SoundSynth::MusicLoop(1));
    }
}
BENCHMARK(MusicLoopPrepare)->Unit(benchmark::kMillisecond);

// The audio thread's share of streamed music: one mixer buffer (1024 frames at 44.1 kHz reads 513
// of the loop at 22.05 kHz), from 32 s in, where the game starts it.
void MusicStreamBuffer(benchmark::State& state)
{
    const Platform::SoundSynth::MusicLoop loop(1);
    std::vector<std::int16_t> buffer(513);
    std::size_t frame = 32 * Platform::SoundSynth::MusicRate;
    for (auto _ : state)
    {
        loop.Read(frame, buffer);
        benchmark::DoNotOptimize(buffer.data());
        frame = (frame + 512) % loop.Frames();
    }
    // Seconds of music made per second of CPU: its inverse is the share of a core it takes.
    state.counters["times faster than played"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 512.0 / Platform::SoundSynth::MusicRate,
                           benchmark::Counter::kIsRate);
}
BENCHMARK(MusicStreamBuffer)->Unit(benchmark::kMicrosecond);

void AllEffects(benchmark::State& state)
{
    for (auto _ : state)
    {
        for (std::size_t i = 0; i < Platform::SoundSynth::EffectNames.size(); ++i)
        {
            benchmark::DoNotOptimize(Platform::SoundSynth::Effect(i));
        }
    }
}
BENCHMARK(AllEffects)->Unit(benchmark::kMillisecond);

void RoundedBoxMesh(benchmark::State& state)
{
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(Platform::MeshBuilder::RoundedBox(glm::vec3{1.0f}, 0.18f, 3));
    }
}
BENCHMARK(RoundedBoxMesh);

} // namespace
