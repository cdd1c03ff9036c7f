// The board views of the largest built-in level: the time to spawn them (views, lattice, appear
// wave set going) and to take them away, the headless frame time while their appear wave runs,
// and the heap allocations per frame while the wave runs and once it has ended (the target is
// none; the first wave of a fresh world makes a handful while the audio's lists first grow, so the
// figure over many waves is a few millionths). The level store runs on a fresh temporary folder.
#include "AllocationCounter.h"
#include "LevelStoreFolder.h"
#include "ViewBench.h"
#include "core/game/GameBoard.h"
#include "core/game/Levels.h"
#include "core/game/Puzzle.h"
#include "engine/World.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/prefs/PreferenceStore.h"
#include "view/game/PuzzleSpawner.h"
#include "view/scene/GameScene.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>
#include <vector>

namespace
{

using ViewBench::LargestLevel;
using ViewBench::NullAudio;
using ViewBench::SceneSetup;

constexpr float SpawnFrame = 1.0f / 60.0f;
// The appear wave of a board spawned with speed and delay scale 1 is over after about 2.5 s.
constexpr int WaveFrames = 150;

struct Scene
{
    Scene() : preferences(store.Path())
    {
        world.AddSystem<Engine::AudioPlayer>(audio);
        scene = View::Scene::BuildScene(world, SceneSetup(preferences));
        board = &View::Scene::CreateBoard(world, scene.Templates, "PuzzleGame (bench)");
        spawner = board->GetComponent<View::Game::PuzzleSpawner>();
        level = LargestLevel();
        world.Advance(SpawnFrame);
    }

    // Takes the board away and lets its views go.
    void Clear()
    {
        spawner->DestroyBoard(false);
        for (int i = 0; i < 4 * 60; ++i)
            world.Advance(SpawnFrame);
    }

    Testing::LevelStoreFolder store;
    NullAudio audio;
    Engine::PreferenceStore preferences;
    Engine::World world;
    View::Scene::GameScene scene;
    Engine::SceneObject* board = nullptr;
    View::Game::PuzzleSpawner* spawner = nullptr;
    int level = 0;
};

void Describe(benchmark::State& state, const Scene& scene)
{
    state.SetLabel("level " + std::to_string(scene.level) + ", " +
                   std::to_string(scene.spawner->NodeMap().size()) + " nodes");
}

void BM_SpawnLargestLevel(benchmark::State& state)
{
    Scene scene;
    for (auto _ : state)
    {
        auto puzzle = scene.spawner->SpawnBoard(scene.level, 1.0f, 1.0f, false);
        benchmark::DoNotOptimize(puzzle.get());
        state.PauseTiming();
        Describe(state, scene);
        scene.Clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SpawnLargestLevel)->Unit(benchmark::kMicrosecond);

void BM_DestroyLargestLevel(benchmark::State& state)
{
    Scene scene;
    for (auto _ : state)
    {
        state.PauseTiming();
        auto puzzle = scene.spawner->SpawnBoard(scene.level, 1.0f, 1.0f, false);
        for (int i = 0; i < 3 * 60; ++i)
            scene.world.Advance(SpawnFrame);
        Describe(state, scene);
        state.ResumeTiming();
        scene.spawner->DestroyBoard(true);
        state.PauseTiming();
        scene.Clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DestroyLargestLevel)->Unit(benchmark::kMicrosecond);

// One headless frame while the appear wave runs; a new board is spawned (untimed) whenever the
// wave is over. Allocations are counted over every frame after the spawn's first.
void BM_FrameDuringAppearWave(benchmark::State& state)
{
    Scene scene;
    std::unique_ptr<Core::Game::Puzzle> puzzle;
    int frame = WaveFrames;
    std::uint64_t allocations = 0;
    std::int64_t counted = 0;
    for (auto _ : state)
    {
        if (frame == WaveFrames)
        {
            state.PauseTiming();
            if (puzzle != nullptr)
                scene.Clear();
            puzzle = scene.spawner->SpawnBoard(scene.level, 1.0f, 1.0f, false);
            scene.world.Advance(SpawnFrame);
            Describe(state, scene);
            frame = 0;
            state.ResumeTiming();
        }
        const std::uint64_t before = Testing::AllocationCount();
        scene.world.Advance(SpawnFrame);
        allocations += Testing::AllocationCount() - before;
        ++counted;
        ++frame;
    }
    state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(counted);
    scene.Clear();
}
BENCHMARK(BM_FrameDuringAppearWave)->Unit(benchmark::kMicrosecond);

// Frames once the wave is over: the final node breathes, nothing else moves.
void BM_FrameAfterAppearWave(benchmark::State& state)
{
    Scene scene;
    auto puzzle = scene.spawner->SpawnBoard(scene.level, 1.0f, 1.0f, false);
    for (int i = 0; i < 3 * 60; ++i)
        scene.world.Advance(SpawnFrame);
    Describe(state, scene);
    const std::uint64_t before = Testing::AllocationCount();
    std::int64_t frames = 0;
    for (auto _ : state)
    {
        scene.world.Advance(SpawnFrame);
        ++frames;
    }
    state.counters["allocs/frame"] =
        static_cast<double>(Testing::AllocationCount() - before) / static_cast<double>(frames);
    scene.Clear();
}
BENCHMARK(BM_FrameAfterAppearWave)->Unit(benchmark::kMicrosecond);

} // namespace
