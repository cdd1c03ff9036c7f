// Playing the largest built-in level: the headless frame time while a push animation runs (the
// arc hopping along the island and laid down by the quarter turn, the island brightening, the
// fields fading), and the main-thread cost of one move as the move queue plays it, the save
// request of the level store included (the record, the pack's snapshot and the hand-over to the
// writer thread). The level store runs on a fresh temporary folder.
#include "AllocationCounter.h"
#include "LevelStoreFolder.h"
#include "ViewBench.h"
#include "core/data/DirectionExtensions.h"
#include "core/game/GameBoard.h"
#include "core/game/Levels.h"
#include "engine/World.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/tween/TweenSystem.h"
#include "tools/levels/Solver.h"
#include "view/game/BoardAction.h"
#include "view/game/PuzzleState.h"
#include "view/items/NodeView.h"
#include "view/scene/GameScene.h"
#include "view/scene/PlayBoard.h"

#include <benchmark/benchmark.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using ViewBench::LargestLevel;
using ViewBench::NullAudio;
using ViewBench::SceneSetup;

using Core::Data::Direction;
using Core::Data::PointDir;

constexpr float PlayFrame = 1.0f / 60.0f;

// A playable board on the largest level, every move saved as the game saves it.
struct Play
{
    Play() : preferences(folder.Path())
    {
        world.SetScreen({720, 1280, Engine::Screen::DefaultDpi});
        world.AddSystem<Engine::AudioPlayer>(audio);
        scene = View::Scene::BuildScene(world, SceneSetup(preferences));
        board = &View::Scene::CreatePlayBoard(world, scene.Templates, "PuzzleGame (bench)");
        state = board->GetComponent<View::Game::PuzzleState>();
        action = board->GetComponent<View::Game::BoardAction>();
        state->LevelStateChanged.Subscribe([](const Core::Game::Level& record, bool win)
                                           { Core::Game::Levels::SaveLevel(record, win); });
        level = LargestLevel();
        const auto builtIn = Core::Game::Levels::BuildLevel(level, true);
        const Tools::Levels::Solution solution = Tools::Levels::Solve(builtIn->Metadata());
        swipes = solution.swipes;
        if (builtIn->Metadata().StartPull() != Direction::None && !swipes.empty())
            swipes.erase(swipes.begin());
        world.Advance(PlayFrame);
    }

    // The level from its start (the saved state is put back to the built-in one first).
    void Restart()
    {
        state->Init(level, 1.0f, 0.0f, true);
        next = 0;
        Settle();
    }

    void Settle()
    {
        for (int i = 0; i < 600 && (action->ViewUpdating() || action->QueuedMoves() > 0 || Flying()); ++i)
            world.Advance(PlayFrame);
    }

    // The nodes' appear wave is still running.
    bool Flying()
    {
        for (const auto& [pos, view] : state->NodeMap())
        {
            if (Engine::TweenSystem::Of(world).IsTweening(view->Owner()))
                return true;
        }
        return false;
    }

    void PlaySwipe(const PointDir& swipe)
    {
        const auto found = state->NodeMap().find(swipe.Point());
        if (found == state->NodeMap().end())
            throw std::logic_error("the solution names a node the board does not have");
        action->Play(*found->second, swipe.Direction());
    }

    std::string Label() const
    {
        return "level " + std::to_string(level) + ", " + std::to_string(state->NodeMap().size()) +
               " nodes, " + std::to_string(swipes.size() / 2) + " pushes";
    }

    Testing::LevelStoreFolder folder;
    NullAudio audio;
    Engine::PreferenceStore preferences;
    Engine::World world;
    View::Scene::GameScene scene;
    Engine::SceneObject* board = nullptr;
    View::Game::PuzzleState* state = nullptr;
    View::Game::BoardAction* action = nullptr;
    int level = 0;
    std::vector<PointDir> swipes;
    std::size_t next = 0;
};

// One frame while a push animates. Between pushes (untimed) the solution's next pull is played
// and settles, and the level starts again after its last push.
void BM_FrameDuringPush(benchmark::State& bench)
{
    Play play;
    play.Restart();
    std::uint64_t allocations = 0;
    std::int64_t frames = 0;
    std::int64_t pushes = 0;
    for (auto _ : bench)
    {
        if (!play.action->ViewUpdating())
        {
            bench.PauseTiming();
            ++pushes;
            if (play.next + 1 >= play.swipes.size() || play.state->Win())
                play.Restart();
            play.PlaySwipe(play.swipes[play.next++]); // the pull
            play.Settle();
            play.PlaySwipe(play.swipes[play.next++]); // the push, animating from now on
            if (play.state->Win())
            {
                play.Restart();
                play.PlaySwipe(play.swipes[play.next++]);
                play.Settle();
                play.PlaySwipe(play.swipes[play.next++]);
            }
            bench.ResumeTiming();
        }
        const std::uint64_t before = Testing::AllocationCount();
        play.world.Advance(PlayFrame);
        allocations += Testing::AllocationCount() - before;
        ++frames;
    }
    bench.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    bench.counters["frames/push"] = static_cast<double>(frames) / static_cast<double>(pushes);
    bench.SetLabel(play.Label());
}
BENCHMARK(BM_FrameDuringPush)->Unit(benchmark::kMicrosecond);

// The main-thread cost of one move request through the move queue, with its save request: the
// first pull of the solution, then the push that lays the arc back where it came from (untimed
// settling in between), so the board returns to its start after every pair.
void Pull(Play& play, const PointDir& pull)
{
    play.PlaySwipe(pull);
    if (!play.state->IsPulled())
        throw std::logic_error("the pull was refused");
}

void Push(Play& play, const PointDir& back)
{
    play.PlaySwipe(back);
    if (play.state->IsPulled())
        throw std::logic_error("the push back was refused");
}

void Move(benchmark::State& bench, bool timePush)
{
    Play play;
    play.Restart();
    const PointDir pull = play.swipes.front();
    const PointDir back{pull.Point(), Core::Data::DirectionExtensions::Opposite(pull.Direction())};
    for (auto _ : bench)
    {
        if (timePush)
        {
            bench.PauseTiming();
            Pull(play, pull);
            play.Settle();
            bench.ResumeTiming();
            Push(play, back);
            bench.PauseTiming();
            play.Settle();
            bench.ResumeTiming();
        }
        else
        {
            Pull(play, pull);
            bench.PauseTiming();
            play.Settle();
            Push(play, back);
            play.Settle();
            bench.ResumeTiming();
        }
    }
    bench.SetLabel(play.Label());
}

void BM_MovePullWithSave(benchmark::State& bench)
{
    Move(bench, false);
}
BENCHMARK(BM_MovePullWithSave)->Unit(benchmark::kMicrosecond);

void BM_MovePushWithSave(benchmark::State& bench)
{
    Move(bench, true);
}
BENCHMARK(BM_MovePushWithSave)->Unit(benchmark::kMicrosecond);

} // namespace
