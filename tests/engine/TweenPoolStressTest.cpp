// The pool's bookkeeping under a long random mix of everything callers do at once: making tweens on
// objects and on none, cancelling live and stale ids, cancelling whole objects, destroying objects,
// and completion actions that make and cancel more. After every frame the pool's answers must agree
// with a plain record of what happened.
#include "TestNames.h"
#include "engine/World.h"
#include "engine/tween/TweenSystem.h"

#include <gtest/gtest.h>
#include <map>
#include <random>
#include <utility>
#include <vector>

namespace Engine
{
namespace
{

// A power of two is exact in binary, so whole numbers of frames add up without rounding and
// durations end on frame boundaries.
constexpr float StressFrame = 1.0f / 64.0f;

// What should have happened to one tween. Records are kept to the end, also for ended tweens, so
// that stale ids go on being tried.
struct Record
{
    TweenId Id;
    // An id and not a pointer, because the record outlives the object.
    ObjectId Owner = NoObject;
    bool Ended = false;   // completed, cancelled, or dropped with its object
    bool Stopped = false; // cancelled or dropped: must never complete
    int Completions = 0;
};

class TweenPoolStressTest : public ::testing::TestWithParam<unsigned>
{
protected:
    static constexpr int ObjectCount = 8;

    void SetUp() override
    {
        for (int i = 0; i < ObjectCount; ++i)
            _objects.push_back(&_world.CreateObject("Object"));
    }

    // Both ends are included. The generator's sequence is fixed by the C++ standard but the
    // distribution's is not, so a seed replays the same run only with the same standard library.
    int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(_random); }
    std::size_t AnyObject() { return static_cast<std::size_t>(Uniform(0, ObjectCount - 1)); }

    // Makes one tween of a random kind and its record. A completion may call this again, but depth
    // stops the chain: tweens of depth 0 and 1 may chain, those of depth 2 do not.
    void MakeRandom(int depth)
    {
        // One tween in five belongs to no object.
        SceneObject* object = Uniform(0, 4) == 0 ? nullptr : _objects[AnyObject()];
        const float duration = static_cast<float>(Uniform(0, 6)) * StressFrame;
        const float delay = static_cast<float>(Uniform(0, 3)) * StressFrame;
        const bool chains = depth < 2 && Uniform(0, 3) == 0;
        // The index of the record pushed at the end of this method. The completion keeps the index
        // because a reference would dangle once the vector grows, and it must not run before that
        // push.
        const std::size_t index = _records.size();
        auto onComplete = [this, index, depth, chains]
        {
            Record& record = _records[index];
            ++record.Completions;
            record.Ended = true;
            EXPECT_FALSE(_tweens.IsRunning(record.Id)) << "a completing tween no longer runs";
            if (chains)
            {
                // This may reallocate the records, so the reference above must not be used from
                // here on.
                MakeRandom(depth + 1);
                // The random pick may fall on the very tween that is completing. It has already
                // ended, so cancelling it must report false.
                CancelRandom();
            }
        };
        TweenId id;
        switch (Uniform(0, 2))
        {
        case 0:
            // A move needs an object to act on, so a tween without one becomes a value tween with
            // the same timing.
            id = object != nullptr
                     ? _tweens.MoveLocalX(*object, 1.0f, duration).SetDelay(delay).OnComplete(onComplete).Id()
                     : _tweens.Value(nullptr, 0.0f, 1.0f, duration, [](float) {})
                           .SetDelay(delay)
                           .OnComplete(onComplete)
                           .Id();
            break;
        case 1:
            id = _tweens.Value(object, 0.0f, 1.0f, duration, [](float) {})
                     .SetDelay(delay)
                     .SetPingPong(Uniform(1, 2))
                     .OnComplete(onComplete)
                     .Id();
            break;
        default:
            id = _tweens.DelayedCall(object, duration + delay, onComplete).Id();
            break;
        }
        _records.push_back(Record{id, object != nullptr ? object->Id() : NoObject});
    }

    void CancelRandom()
    {
        if (_records.empty())
            return;
        Record& record =
            _records[static_cast<std::size_t>(Uniform(0, static_cast<int>(_records.size()) - 1))];
        // Ended records are picked too. Cancel must return true just for a tween that is still
        // live, so it is compared before Stop changes the record.
        EXPECT_EQ(_tweens.Cancel(record.Id), !record.Ended);
        Stop(record);
    }

    static void Stop(Record& record)
    {
        // Ended has to be read before it is set. A tween that had already completed keeps Stopped
        // false, and its one completion stays allowed.
        if (!record.Ended)
            record.Stopped = true;
        record.Ended = true;
    }

    void StopAllOf(ObjectId owner)
    {
        for (Record& record : _records)
        {
            if (record.Owner == owner)
                Stop(record);
        }
    }

    // Whether the pool agrees with the records; stops at the first difference.
    ::testing::AssertionResult Agrees()
    {
        std::size_t running = 0;
        std::map<ObjectId, bool> tweening;
        for (std::size_t i = 0; i < _records.size(); ++i)
        {
            const Record& record = _records[i];
            // Tweens waiting out their delay count as running, since their records have not ended
            // either.
            if (_tweens.IsRunning(record.Id) != !record.Ended)
                return ::testing::AssertionFailure()
                       << "tween " << i << " runs: " << !record.Ended << " expected";
            if (record.Completions > (record.Stopped ? 0 : 1))
                return ::testing::AssertionFailure() << "tween " << i << " completed " << record.Completions;
            if (!record.Ended)
            {
                ++running;
                // Tweens without an object land under NoObject, which no lookup below asks for.
                tweening[record.Owner] = true;
            }
        }
        if (_tweens.Count() != running)
            return ::testing::AssertionFailure() << "count " << _tweens.Count() << ", expected " << running;
        for (const SceneObject* object : _objects)
        {
            // An object without live tweens has no entry in the map, and the lookup then adds one
            // that is false.
            if (_tweens.IsTweening(*object) != tweening[object->Id()])
                return ::testing::AssertionFailure() << "object " << object->Id() << " tweening wrongly";
        }
        return ::testing::AssertionSuccess();
    }

    std::mt19937 _random{GetParam()};
    World _world;
    // Refers into the world, so it has to be declared after it.
    TweenSystem& _tweens = TweenSystem::Of(_world);
    std::vector<SceneObject*> _objects;
    std::vector<Record> _records;
};

TEST_P(TweenPoolStressTest, TheBookkeepingMatchesWhatHappened)
{
    for (int frame = 0; frame < 600; ++frame)
    {
        std::vector<std::pair<std::size_t, ObjectId>> doomed;
        for (int op = Uniform(0, 6); op > 0; --op)
        {
            // Out of ten draws four make a tween, two cancel one, one clears an object, one
            // destroys an object, and two do nothing.
            const int what = Uniform(0, 9);
            if (what <= 3)
            {
                MakeRandom(0);
            }
            else if (what <= 5)
            {
                CancelRandom();
            }
            else if (what == 6)
            {
                SceneObject& object = *_objects[AnyObject()];
                _tweens.CancelAll(object);
                StopAllOf(object.Id());
            }
            else if (what == 7)
            {
                // Goes at the end of this frame; its tweens may still step and complete until then.
                const std::size_t index = AnyObject();
                // Scheduling an object twice would list its slot twice, and the second entry would
                // throw away the fresh replacement made for the first.
                if (!_objects[index]->IsDestroyScheduled())
                {
                    _world.Destroy(*_objects[index]);
                    doomed.emplace_back(index, _objects[index]->Id());
                }
            }
        }
        // Steps and completions run in here, and the scheduled objects go at its end. The records
        // of their tweens can therefore be stopped only afterwards.
        _world.Advance(StressFrame);
        for (const auto& [index, id] : doomed)
        {
            EXPECT_EQ(_world.FindObject(id), nullptr);
            StopAllOf(id);
            // The slot must hold a living object again before Agrees reads every pointer.
            _objects[index] = &_world.CreateObject("Object");
        }
        ASSERT_TRUE(Agrees()) << "after frame " << frame;
    }
    // Whatever was not stopped ends by itself, chains included.
    for (int frame = 0; frame < 128; ++frame)
        _world.Advance(StressFrame);
    // Delays and durations are a few frames long and chains stop after two further generations, so
    // by now each tween has had time to finish.
    ASSERT_TRUE(Agrees());
    EXPECT_EQ(_tweens.Count(), 0u);
    std::size_t completed = 0;
    for (const Record& record : _records)
        completed += record.Completions == 1 ? 1 : 0;
    EXPECT_GT(completed, _records.size() / 3) << "the mix should let most tweens finish";
}

INSTANTIATE_TEST_SUITE_P(Seeds, TweenPoolStressTest, ::testing::Values(1u, 2u, 3u, 42u),
                         [](const ::testing::TestParamInfo<unsigned>& seed)
                         { return "seed_" + std::to_string(seed.param); });

} // namespace
} // namespace Engine
