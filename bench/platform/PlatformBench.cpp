// The desktop backend's costs apart from the display: drawing the demo scene at 720 x 1280 with
// Mesa's software renderer on SDL's offscreen driver (no swap), and making the sounds.
#include "app/DemoScene.h"
#include "engine/World.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/audio/SilentAudioBackend.h"
#include "platform/MeshBuilder.h"
#include "platform/Renderer.h"
#include "platform/SceneRenderer.h"
#include "platform/SdlLibrary.h"
#include "platform/SoundSynth.h"
#include "platform/TextCache.h"
#include "platform/Textures.h"
#include "platform/Window.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <epoxy/gl.h>

namespace
{

void DemoFrame(benchmark::State& state)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Platform::SdlLibrary sdl;
    Platform::WindowOptions options;
    options.Width = 720;
    options.Height = 1280;
    options.Hidden = true;
    options.FitToDisplay = false;
    Platform::Window window(options);
    Platform::Renderer renderer;
    Platform::TextCache text(Platform::TextCache::DefaultFontPath());
    Platform::Textures textures;
    Platform::SceneRenderer scene(renderer, text, textures);
    Engine::SilentAudioBackend silence;
    Engine::World world;
    auto& audio = world.AddSystem<Engine::AudioPlayer>(silence);
    world.SetScreen({720, 1280, 160.0f});
    App::DemoScene::Build(world, audio);
    constexpr float Step = 1.0f / 60.0f;
    for (int warm = 0; warm < 30; ++warm)
    {
        world.Advance(Step);
        scene.Draw(world, window.DrawableSize(), Step);
        glFinish();
    }
    for (auto _ : state)
    {
        world.Advance(Step);
        scene.Invalidate();
        scene.Draw(world, window.DrawableSize(), Step);
        glFinish(); // the software renderer's threads are done with the frame
    }
    state.counters["draw calls"] = renderer.LastDrawCalls();
}
BENCHMARK(DemoFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void MusicLoop(benchmark::State& state)
{
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(Platform::SoundSynth::Music(1));
    }
}
BENCHMARK(MusicLoop)->Unit(benchmark::kMillisecond);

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
