// 30000 tweens at once, a mix like the game's busiest moments (boards flying in and out, nodes
// turning, fields pulsing, music fading): moves, turns about a local axis, fades of object trees
// and plain values, each running there and back without end. Prints the time per frame, the time
// to make the 30000, and the heap allocations per frame and per made tween (targets: 0.3 ms per
// frame, no allocation per frame, none per tween once the pool has grown), and the time per frame of
// each job alone. The same work runs on the tweeny library for comparison; TweenSideBySide prints
// the ratio.
#include "AllocationCounter.h"
#include "engine/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/TweenSystem.h"

#include <array>
#include <benchmark/benchmark.h>
#include <chrono>
#include <glm/gtc/quaternion.hpp>
#include <optional>
#include <tweeny/tweeny.h>
#include <vector>

namespace
{

using Engine::EaseType;
using Engine::SceneObject;

constexpr int TweenCount = 30000;
constexpr int NodeCount = 10000;
constexpr float FrameTime = 1.0f / 60.0f;

enum class Job
{
    Move,
    Turn,
    Fade,
    Value,
};

// 40 % moves, 20 % turns, 20 % fades, 20 % values.
Job JobOf(int i)
{
    constexpr std::array<Job, 10> jobs{Job::Move, Job::Move, Job::Move, Job::Move,  Job::Turn,
                                       Job::Turn, Job::Fade, Job::Fade, Job::Value, Job::Value};
    return jobs[static_cast<std::size_t>(i % 10)];
}

float DurationOf(int i)
{
    return 0.3f + 0.1f * static_cast<float>(i % 11);
}

// The game's own eases, in about the shares it uses them (the in-out sine of hops, pulses, slides and
// fades; the out back of waves and turns; the out expo of colour waves; the out sine of panels), all of
// which both libraries have, so the curves cost the same work.
constexpr std::array<EaseType, 5> Eases{EaseType::InOutSine, EaseType::OutBack, EaseType::InOutSine,
                                        EaseType::OutExpo, EaseType::OutSine};

glm::vec3 TargetOf(int i)
{
    return {static_cast<float>(i % 7), static_cast<float>(i % 5), -1.0f};
}

// Board-like trees: every node has a renderer and a turning part with one of its own.
struct Scene
{
    Scene()
    {
        nodes.reserve(NodeCount);
        rotors.reserve(NodeCount);
        for (int b = 0; b < NodeCount / 100; ++b)
        {
            SceneObject& board = world.CreateObject("Board");
            for (int n = 0; n < 100; ++n)
            {
                SceneObject& node = board.CreateChild("Node");
                node.AddComponent<Engine::MeshRenderer>();
                SceneObject& rotor = node.CreateChild("Rotor");
                rotor.AddComponent<Engine::MeshRenderer>();
                nodes.push_back(&node);
                rotors.push_back(&rotor);
            }
        }
        values.assign(TweenCount, 0.0f);
    }

    SceneObject& Node(int i) { return *nodes[static_cast<std::size_t>(i % NodeCount)]; }
    SceneObject& Rotor(int i) { return *rotors[static_cast<std::size_t>(i % NodeCount)]; }

    Engine::World world;
    std::vector<SceneObject*> nodes;
    std::vector<SceneObject*> rotors;
    std::vector<float> values;
};

// --- Ours ----------------------------------------------------------------------------------------

// only: every tween of that one job (moves only: the simplest case that published per-tween figures
// measure); the mix without it.
void MakeOurs(Engine::TweenSystem& tweens, Scene& scene, std::optional<Job> only = std::nullopt)
{
    for (int i = 0; i < TweenCount; ++i)
    {
        const float duration = DurationOf(i);
        const EaseType ease = Eases[static_cast<std::size_t>(i % 5)];
        switch (only.value_or(JobOf(i)))
        {
        case Job::Move:
            tweens.MoveLocal(scene.Rotor(i), TargetOf(i), duration)
                .SetEase(ease)
                .SetPingPong(Engine::Tween::Forever);
            break;
        case Job::Turn:
            tweens.RotateAroundLocal(scene.Rotor(i), {1.0f, 0.0f, 0.0f}, 90.0f, duration)
                .SetEase(ease)
                .SetPingPong(Engine::Tween::Forever);
            break;
        case Job::Fade:
            tweens.Alpha(scene.Node(i), 0.0f, duration).SetEase(ease).SetPingPong(Engine::Tween::Forever);
            break;
        case Job::Value:
        {
            float* out = &scene.values[static_cast<std::size_t>(i)];
            tweens.Value(&scene.Node(i), 0.7f, 1.1f, duration, [out](float v) { *out = v; })
                .SetEase(ease)
                .SetPingPong(Engine::Tween::Forever);
            break;
        }
        }
    }
}

struct Ours
{
    explicit Ours(std::optional<Job> only = std::nullopt) : tweens(Engine::TweenSystem::Of(scene.world))
    {
        tweens.SetCapacity(TweenCount);
        MakeOurs(tweens, scene, only);
    }
    void Frame() { tweens.Update(FrameTime); }

    Scene scene;
    Engine::TweenSystem& tweens;
};

// --- tweeny, the same work -----------------------------------------------------------------------

template <typename... Ts> void EaseTweeny(tweeny::tween<Ts...>& tween, EaseType ease)
{
    switch (ease)
    {
    case EaseType::InOutSine:
        tween.via(tweeny::easing::sinusoidalInOut);
        break;
    case EaseType::OutBack:
        tween.via(tweeny::easing::backOut);
        break;
    case EaseType::OutExpo:
        tween.via(tweeny::easing::exponentialOut);
        break;
    case EaseType::OutSine:
        tween.via(tweeny::easing::sinusoidalOut);
        break;
    default:
        tween.via(tweeny::easing::linear);
        break;
    }
}

// Steps by a fraction of the tween and turns it round at either end: there and back without end.
template <typename... Ts> const auto& StepPingPong(tweeny::tween<Ts...>& tween, float fraction)
{
    const auto& values = tween.step(fraction);
    if (tween.direction() > 0 && tween.progress() >= 1.0f)
        tween.backward();
    else if (tween.direction() < 0 && tween.progress() <= 0.0f)
        tween.forward();
    return values;
}

void WriteAlpha(SceneObject& object, float alpha)
{
    if (Engine::Renderer* renderer = object.Renderer())
    {
        Engine::Color color = renderer->Material().Color();
        color.a = alpha;
        renderer->Material().SetColor(color);
    }
    for (const auto& child : object.Children())
        WriteAlpha(*child, alpha);
}

struct Tweeny
{
    template <typename Tween> struct Entry
    {
        Tween tween;
        SceneObject* object;
        float duration;
        float* out = nullptr;
        float applied = 0.0f;
    };

    Tweeny() { Make(); }

    void Make()
    {
        moves.reserve(TweenCount);
        scalars.reserve(TweenCount);
        for (int i = 0; i < TweenCount; ++i)
        {
            const float duration = DurationOf(i);
            const auto ms = static_cast<unsigned>(duration * 1000.0f);
            const EaseType ease = Eases[static_cast<std::size_t>(i % 5)];
            const Job job = JobOf(i);
            if (job == Job::Move)
            {
                SceneObject& rotor = scene.Rotor(i);
                const glm::vec3 from = rotor.LocalPosition();
                const glm::vec3 to = TargetOf(i);
                auto tween = tweeny::from(from.x, from.y, from.z).to(to.x, to.y, to.z).during(ms);
                EaseTweeny(tween, ease);
                moves.push_back({std::move(tween), &rotor, duration});
                continue;
            }
            const float from = job == Job::Turn ? 0.0f : job == Job::Fade ? 1.0f : 0.7f;
            const float to = job == Job::Turn ? 90.0f : job == Job::Fade ? 0.0f : 1.1f;
            auto tween = tweeny::from(from).to(to).during(ms);
            EaseTweeny(tween, ease);
            SceneObject& object = job == Job::Turn ? scene.Rotor(i) : scene.Node(i);
            float* out = job == Job::Value ? &scene.values[static_cast<std::size_t>(i)] : nullptr;
            scalars.push_back({std::move(tween), &object, duration, out});
            kinds.push_back(job);
        }
    }

    void Frame()
    {
        for (auto& move : moves)
        {
            const auto& [x, y, z] = StepPingPong(move.tween, FrameTime / move.duration);
            move.object->SetLocalPosition({x, y, z});
        }
        for (std::size_t i = 0; i < scalars.size(); ++i)
        {
            auto& entry = scalars[i];
            const float value = StepPingPong(entry.tween, FrameTime / entry.duration);
            switch (kinds[i])
            {
            case Job::Turn:
                entry.object->SetLocalRotation(glm::normalize(
                    entry.object->LocalRotation() *
                    glm::angleAxis(glm::radians(value - entry.applied), glm::vec3(1.0f, 0.0f, 0.0f))));
                entry.applied = value;
                break;
            case Job::Fade:
                WriteAlpha(*entry.object, value);
                break;
            case Job::Value:
            case Job::Move:
                *entry.out = value;
                break;
            }
        }
    }

    Scene scene;
    std::vector<Entry<tweeny::tween<float, float, float>>> moves;
    std::vector<Entry<tweeny::tween<float>>> scalars;
    std::vector<Job> kinds;
};

// --- Benchmarks ------------------------------------------------------------------------------

template <typename Library> void TweenFrame(benchmark::State& state)
{
    Library library;
    for (int i = 0; i < 30; ++i) // settle: every tween started, all storage touched
        library.Frame();
    const std::uint64_t before = Testing::AllocationCount();
    for (auto _ : state)
    {
        library.Frame();
        benchmark::ClobberMemory();
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["allocs/frame"] = static_cast<double>(Testing::AllocationCount() - before) / frames;
    state.counters["ns/tween"] =
        benchmark::Counter(static_cast<double>(TweenCount),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(TweenFrame<Ours>)->Name("TweenFrame/ours/30000")->Unit(benchmark::kMicrosecond);
// One job at a time, to see what each costs.
template <Job Only> struct OursOnly : Ours
{
    OursOnly() : Ours(Only) {}
};
BENCHMARK(TweenFrame<OursOnly<Job::Move>>)
    ->Name("TweenFrame/ours/30000-moves-only")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(TweenFrame<OursOnly<Job::Turn>>)
    ->Name("TweenFrame/ours/30000-turns-only")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(TweenFrame<OursOnly<Job::Fade>>)
    ->Name("TweenFrame/ours/30000-fades-only")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(TweenFrame<OursOnly<Job::Value>>)
    ->Name("TweenFrame/ours/30000-values-only")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(TweenFrame<Tweeny>)->Name("TweenFrame/tweeny/30000")->Unit(benchmark::kMicrosecond);

// Making 30000 tweens into a pool that has held as many before (its action blocks are made as
// tweens first use them).
void TweenCreateOurs(benchmark::State& state)
{
    Scene scene;
    Engine::TweenSystem& tweens = Engine::TweenSystem::Of(scene.world);
    tweens.SetCapacity(TweenCount);
    MakeOurs(tweens, scene);
    tweens.CancelEverything();
    tweens.Update(0.0f);
    std::uint64_t allocations = 0;
    for (auto _ : state)
    {
        const std::uint64_t before = Testing::AllocationCount();
        MakeOurs(tweens, scene);
        allocations += Testing::AllocationCount() - before;
        state.PauseTiming();
        tweens.CancelEverything();
        tweens.Update(0.0f); // hands the slots back
        state.ResumeTiming();
    }
    state.counters["allocs/tween"] =
        static_cast<double>(allocations) / (static_cast<double>(state.iterations()) * TweenCount);
}
BENCHMARK(TweenCreateOurs)->Name("TweenCreate/ours/30000")->Unit(benchmark::kMicrosecond);

void TweenCreateTweeny(benchmark::State& state)
{
    std::uint64_t allocations = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        auto library = std::make_unique<Tweeny>();
        library->moves.clear();
        library->scalars.clear();
        library->kinds.clear();
        state.ResumeTiming();
        const std::uint64_t before = Testing::AllocationCount();
        library->Make();
        allocations += Testing::AllocationCount() - before;
        state.PauseTiming();
        library.reset();
        state.ResumeTiming();
    }
    state.counters["allocs/tween"] =
        static_cast<double>(allocations) / (static_cast<double>(state.iterations()) * TweenCount);
}
BENCHMARK(TweenCreateTweeny)->Name("TweenCreate/tweeny/30000")->Unit(benchmark::kMicrosecond);

// Both libraries in turn, in blocks of frames timed apart (each block's first frame warms the cache
// for its library and is not counted): the ratio of their times per frame.
void TweenSideBySide(benchmark::State& state)
{
    constexpr int BlockFrames = 20;
    Ours ours;
    Tweeny other;
    using Clock = std::chrono::steady_clock;
    Clock::duration oursTime{};
    Clock::duration otherTime{};
    const auto timeBlock = [](auto& library)
    {
        library.Frame();
        const auto start = Clock::now();
        for (int frame = 0; frame < BlockFrames; ++frame)
            library.Frame();
        return Clock::now() - start;
    };
    for (auto _ : state)
    {
        oursTime += timeBlock(ours);
        otherTime += timeBlock(other);
    }
    const auto frames = static_cast<double>(state.iterations()) * BlockFrames;
    const auto microseconds = [&](Clock::duration d)
    { return std::chrono::duration<double, std::micro>(d).count() / frames; };
    state.counters["ours_us/frame"] = microseconds(oursTime);
    state.counters["tweeny_us/frame"] = microseconds(otherTime);
    state.counters["tweeny/ours"] = microseconds(otherTime) / microseconds(oursTime);
}
BENCHMARK(TweenSideBySide)->Name("TweenSideBySide/30000")->Unit(benchmark::kMicrosecond);

} // namespace
