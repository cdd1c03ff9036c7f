// The frame loop's own cost: a scene of board-like trees with behaviours and renderers, advanced
// frame after frame with gestures registered and a pointer moving, and the draw list gathered as
// the backend does. Prints the time per frame and the heap allocations per frame once the scene has
// settled (the target is none).
#include "AllocationCounter.h"
#include "engine/World.h"
#include "engine/camera/Camera.h"
#include "engine/input/PanRecognizer.h"
#include "engine/input/SwipeRecognizer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/DrawList.h"
#include "engine/render/MeshRenderer.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace
{

class Spinner : public Engine::Behaviour
{
public:
    using Behaviour::Behaviour;
    void Update() override { Owner().Rotate({0.0f, 0.0f, 1.0f}, 90.0f * World().Time().DeltaTime()); }
    void FixedUpdate() override { Owner().Translate({0.0f, 0.001f, 0.0f}); }
};

class Listener : public Engine::Behaviour
{
public:
    using Behaviour::Behaviour;
    void Start() override
    {
        _swipe.MinimumDistanceCm = 0.5f;
        _swipe.MaximumTouches = 10;
        _swipe.Recognized.Subscribe([this](const Engine::Swipe& swipe) { _count += swipe.TouchCount; });
        _pan.Moved.Subscribe([this](const Engine::Pan& pan) { _travel += pan.Delta.y; });
        World().Gestures().Register(_swipe);
        World().Gestures().Register(_pan);
    }

private:
    Engine::SwipeRecognizer _swipe;
    Engine::PanRecognizer _pan;
    std::size_t _count = 0;
    float _travel = 0.0f;
};

void BuildScene(Engine::World& world, int boards, int nodesPerBoard)
{
    world.CreateObject("Input").AddComponent<Listener>();
    for (int b = 0; b < boards; ++b)
    {
        Engine::SceneObject& board = world.CreateObject("Board");
        board.AddComponent<Engine::BoxCollider>(glm::vec3{0.0f}, glm::vec3{10.0f, 10.0f, 0.0f});
        for (int n = 0; n < nodesPerBoard; ++n)
        {
            const int column = n % 5;
            const int row = n / 5;
            Engine::SceneObject& node = board.CreateChild("Node");
            node.SetLocalPosition({static_cast<float>(column), static_cast<float>(row), 0.0f});
            node.AddComponent<Spinner>();
            node.AddComponent<Engine::MeshRenderer>("Sphere");
        }
    }
}

void FrameLoop(benchmark::State& state)
{
    Engine::World world;
    BuildScene(world, 20, static_cast<int>(state.range(0)) / 20);
    Engine::DrawList drawList;
    float y = 100.0f;
    const auto frame = [&]
    {
        world.Input().PushPointer({1, Engine::PointerPhase::Down, {500.0f, y}});
        world.Input().PushPointer({1, Engine::PointerPhase::Move, {500.0f, y + 80.0f}});
        world.Input().PushPointer({1, Engine::PointerPhase::Up, {500.0f, y + 80.0f}});
        world.Advance(1.0f / 60.0f);
        drawList.Collect(world); // what the backend does after each frame
    };
    for (int i = 0; i < 120; ++i)
        frame(); // let the scene settle: starts, capacities

    const std::uint64_t before = Testing::AllocationCount();
    std::int64_t frames = 0;
    for (auto _ : state)
    {
        frame();
        ++frames;
    }
    const std::uint64_t allocations = Testing::AllocationCount() - before;
    state.counters["behaviours"] = static_cast<double>(state.range(0));
    state.counters["allocs/frame"] =
        frames > 0 ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
}
BENCHMARK(FrameLoop)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void CreateAndDestroyBoard(benchmark::State& state)
{
    Engine::World world;
    Engine::Template node("Node", [](Engine::SceneObject& root) { root.AddComponent<Spinner>(); });
    for (auto _ : state)
    {
        Engine::SceneObject& board = world.CreateObject("Board");
        for (int n = 0; n < 50; ++n)
            world.Instantiate(node, &board);
        world.Destroy(board);
        world.Advance(1.0f / 60.0f);
    }
}
BENCHMARK(CreateAndDestroyBoard)->Unit(benchmark::kMicrosecond);

} // namespace

namespace
{

// The board input's question on every swipe: a ray from the main camera through a screen point
// against the hit boxes of a stack of 100 tilted boards, of which the one in view is hit.
void RaycastThroughBoardStack(benchmark::State& state)
{
    Engine::World world;
    world.SetScreen({1080, 1920, 400.0f});
    Engine::SceneObject& cameraObject = world.CreateObject("Main Camera");
    cameraObject.SetTag(Engine::Camera::MainCameraTag);
    cameraObject.SetLocalPosition({0, 0, -20});
    cameraObject.AddComponent<Engine::Camera>().SetOrthographicSize(8.0f);
    Engine::SceneObject& list = world.CreateObject("list");
    for (int level = 0; level < 100; ++level)
    {
        Engine::SceneObject& board = list.CreateChild("PuzzleGame");
        board.SetLocalPosition({0, -9.0f * static_cast<float>(level), 0});
        board.SetLocalEulerAngles({24, 12, 0});
        board.AddComponent<Engine::BoxCollider>(glm::vec3{3.1f, 1.8f, -0.5f}, glm::vec3{10.2f, 8.4f, 0});
    }
    std::int64_t hits = 0;
    for (auto _ : state)
    {
        Engine::RaycastHit hit;
        hits += world.RaycastFromScreen({540.0f, 960.0f}, 100.0f, hit) ? 1 : 0;
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(RaycastThroughBoardStack)->Unit(benchmark::kMicrosecond);

} // namespace
