/*
 * Drives the tween system through a World in frames of fixed length and checks the objects, the
 * order of actions and the pool behind them. A tween is made from a TweenSystem, shaped by chained
 * settings and then stepped by each Advance until it ends, is cancelled or loses its object. Its
 * id can be kept to ask about it or cancel it later, and must stay harmless once the tween is
 * gone. The groups run from what each kind changes, through timing, repeats, cancelling and
 * destruction, to capacity, memory use and repeatable results. Several tests call back into the
 * system from inside an action, where the pool is in the middle of its step.
 */
#include "engine/tween/TweenSystem.h"

#include "AllocationCounter.h"
#include "VectorExpect.h"
#include "engine/LogCapture.h"
#include "engine/World.h"
#include "engine/render/MeshRenderer.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace Engine
{
namespace
{

// Frames of 1/64 s: exact in binary, so tween times land exactly on their ends.
constexpr float TweenFrame = 1.0f / 64.0f;

// Positions match to a hundred-thousandth unless a test says otherwise.
constexpr float Fine = 1e-5f;
using Testing::ExpectNear;

// The same rotation (q and −q turn alike), component by component: a tolerance of 1e-5 allows an
// angle about 2e-5 rad off.
void ExpectSameRotation(glm::quat actual, const glm::quat& expected, float tolerance = 1e-5f)
{
    // Both signs name the same turn, so the one nearer to the expected quaternion is taken before
    // the components are compared.
    if (glm::dot(actual, expected) < 0.0f)
        actual = -actual;
    EXPECT_NEAR(actual.w, expected.w, tolerance);
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class TweenTest : public ::testing::Test
{
protected:
    // Rounds to whole frames: 0.25 s is 16 of them, and 0.5 s less one TweenFrame is 31. Times
    // that are no multiple of a frame would not be met exactly.
    void Run(float seconds)
    {
        for (long frames = std::lround(seconds / TweenFrame); frames > 0; --frames)
            _world.Advance(TweenFrame);
    }

    World _world;
    // Belongs to the world and so must be declared after it.
    TweenSystem& _tweens = TweenSystem::Of(_world);
    SceneObject& _node = _world.CreateObject("Node");
};

// --- What each kind of tween changes ----------------------------------------------------------

struct KindCase
{
    const char* Name;
    // Runs before Make, so that what it sets is the tween's start.
    std::function<void(SceneObject&)> Prepare;
    // A one-second linear tween.
    std::function<Tween(TweenSystem&, SceneObject&)> Make;
    // The object after the given fraction of the second.
    std::function<void(const SceneObject&, float)> Check;
};

// The alphas of the object's own renderer and of those anywhere below it.
std::vector<float> Alphas(const SceneObject& object)
{
    std::vector<float> alphas;
    for (const auto* renderer : object.GetComponentsInChildren<Renderer>())
        alphas.push_back(renderer->Material().Color().a);
    return alphas;
}

const KindCase KindCases[] = {
    {"MoveLocal",
     [](SceneObject& o) {
         o.SetLocalPosition({1, 2, 3});
     },
     [](TweenSystem& t, SceneObject& o) {
         return t.MoveLocal(o, {3, 2, -1}, 1.0f);
     },
     [](const SceneObject& o, float f) {
         // From (1, 2, 3) to (3, 2, -1): halfway it stands at (2, 2, 1).
         ExpectNear(o.LocalPosition(), {1 + 2 * f, 2, 3 - 4 * f}, Fine);
     }},
    {"MoveLocalY",
     [](SceneObject& o) {
         o.SetLocalPosition({1, 2, 3});
     },
     [](TweenSystem& t, SceneObject& o) { return t.MoveLocalY(o, 6.0f, 1.0f); },
     [](const SceneObject& o, float f) {
         ExpectNear(o.LocalPosition(), {1, 2 + 4 * f, 3}, Fine);
     }},
    {"MoveInTheWorld",
     [](SceneObject& o)
     {
         SceneObject& parent = o.World().CreateObject("Parent");
         parent.SetLocalPosition({10, 0, 0});
         parent.SetLocalScale({2, 2, 2});
         // Passing false keeps the local values, and the next call sets the one that matters: 10 +
         // 2 * 1 = 12 in the world.
         o.SetParent(&parent, false);
         o.SetLocalPosition({1, 0, 0}); // world (12, 0, 0)
     },
     [](TweenSystem& t, SceneObject& o) {
         return t.Move(o, {12, 4, 0}, 1.0f);
     },
     [](const SceneObject& o, float f)
     {
         // The target is given in world units and the parent doubles lengths, so halfway the
         // object is 2 up in the world but only 1 up locally.
         ExpectNear(o.Position(), {12, 4 * f, 0}, Fine);
         ExpectNear(o.LocalPosition(), {1, 2 * f, 0}, Fine);
     }},
    {"RotateAroundLocalAxis",
     [](SceneObject& o) { o.SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0))); },
     [](TweenSystem& t, SceneObject& o) {
         // The axis has length 2 on purpose: only its direction may count, not its length.
         return t.RotateAroundLocal(o, {2, 0, 0}, 90.0f, 1.0f);
     },
     [](const SceneObject& o, float f)
     {
         const glm::quat start = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
         // The turn stands to the right of the start, which makes it a turn about the object's own
         // axis. On the left it would be about the parent's.
         ExpectSameRotation(o.LocalRotation(),
                            start * glm::angleAxis(glm::radians(90.0f * f), glm::vec3(1, 0, 0)));
     }},
    {"RotateLocalEuler",
     [](SceneObject& o) {
         o.SetLocalEulerAngles({0, 0, 90});
     },
     [](TweenSystem& t, SceneObject& o) {
         return t.RotateLocal(o, {0, 0, 0}, 1.0f);
     },
     [](const SceneObject& o, float f)
     {
         ExpectSameRotation(o.LocalRotation(),
                            glm::angleAxis(glm::radians(90.0f * (1 - f)), glm::vec3(0, 0, 1)));
     }},
    {"ScaleLocal", [](SceneObject&) {},
     [](TweenSystem& t, SceneObject& o) {
         return t.ScaleLocal(o, {2, 3, 0}, 1.0f);
     },
     [](const SceneObject& o, float f) {
         // The scale starts at 1 on all axes, and z shrinks to exactly 0 at the end.
         ExpectNear(o.LocalScale(), {1 + f, 1 + 2 * f, 1 - f}, Fine);
     }},
    {"AlphaOfTheWholeTree",
     [](SceneObject& o)
     {
         o.AddComponent<MeshRenderer>().Material().SetColor({0.2f, 0.4f, 0.6f, 0.8f});
         // This alpha differs from the root's 0.8, and the next child has no renderer at all. The
         // fade has to overrule the one and reach through the other.
         o.CreateChild("Child").AddComponent<MeshRenderer>().Material().SetColor({1, 0, 0, 0.3f});
         o.CreateChild("Bare").CreateChild("Grandchild").AddComponent<MeshRenderer>();
     },
     [](TweenSystem& t, SceneObject& o) { return t.Alpha(o, 0.0f, 1.0f); },
     [](const SceneObject& o, float f)
     {
         // Every material follows the object's own alpha; the other channels stay.
         const float alpha = 0.8f * (1 - f);
         // Halfway all three alphas are 0.4, the child's too, although it began at 0.3.
         EXPECT_EQ(Alphas(o).size(), 3u);
         for (float a : Alphas(o))
             EXPECT_NEAR(a, alpha, 1e-6f);
         const Color own = o.Renderer()->Material().Color();
         EXPECT_EQ(glm::vec3(own), glm::vec3(0.2f, 0.4f, 0.6f));
         EXPECT_EQ(o.Child(0).Renderer()->Material().Color().r, 1.0f);
     }},
};

// Takes the world and node from TweenTest and adds the table of kinds as its parameter.
class TweenKindTest : public TweenTest, public ::testing::WithParamInterface<KindCase>
{
};

TEST_P(TweenKindTest, MovesFromTheStartToTheEndAlongTheEase)
{
    const KindCase& c = GetParam();
    c.Prepare(_node);
    const TweenId id = c.Make(_tweens, _node);
    for (float fraction : {0.25f, 0.5f, 1.0f})
    {
        // Runs only the time since the last check: 0.25, 0.25 and then 0.5 seconds, which add up
        // to the fractions 0.25, 0.5 and 1.
        Run(0.25f * (fraction == 1.0f ? 2.0f : 1.0f));
        SCOPED_TRACE(fraction);
        c.Check(_node, fraction);
    }
    EXPECT_FALSE(_tweens.IsRunning(id));
    EXPECT_FALSE(_tweens.IsTweening(_node));
}

INSTANTIATE_TEST_SUITE_P(Kinds, TweenKindTest, ::testing::ValuesIn(KindCases),
                         [](const ::testing::TestParamInfo<KindCase>& kind)
                         { return std::string(kind.param.Name); });

TEST_F(TweenTest, AValueTweenReportsEveryStepAndEndsExactlyOnItsEnd)
{
    std::vector<float> values;
    _tweens.Value(nullptr, 0.7f, 1.1f, 0.25f, [&](float v) { values.push_back(v); })
        .SetEase(EaseType::InOutSine);
    Run(0.5f);
    // A quarter second is 16 frames, so there are 16 reports. The 16 frames that follow the end
    // add none.
    ASSERT_EQ(values.size(), 16u);
    // The eighth of 16 steps is the middle of the tween.
    EXPECT_NEAR(values[7], 0.7f + 0.4f * Eases::Evaluate(EaseType::InOutSine, 0.5f), 1e-6f);
    // Compared exactly: adding a rounded difference to the start might miss 1.1 by a bit, so the
    // last step must deliver the end value itself.
    EXPECT_EQ(values.back(), 1.1f);
}

TEST_F(TweenTest, TheEaseShapesTheWay)
{
    _tweens.MoveLocalX(_node, 10.0f, 1.0f).SetEase(EaseType::OutBack);
    Run(0.5f);
    EXPECT_NEAR(_node.LocalPosition().x, 10.0f * Eases::Evaluate(EaseType::OutBack, 0.5f), 1e-4f);
    EXPECT_GT(_node.LocalPosition().x, 10.0f); // overshoots before it settles
    Run(0.5f);
    EXPECT_EQ(_node.LocalPosition().x, 10.0f);
}

// The angle returns to its start: +30 at a quarter of the time, -30 at three quarters, 0 at the
// end. The last angle reported must be exactly 0.
TEST_F(TweenTest, AShakeSwingsBothWaysAndComesBackToRest)
{
    std::vector<float> angles;
    _tweens.RotateAroundLocal(_node, {0, 1, 0}, 30.0f, 1.0f)
        .SetEase(EaseType::Shake)
        .OnUpdate([&](float angle) { angles.push_back(angle); });
    Run(0.25f);
    ExpectSameRotation(_node.LocalRotation(), glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0)));
    Run(0.5f);
    ExpectSameRotation(_node.LocalRotation(), glm::angleAxis(glm::radians(-30.0f), glm::vec3(0, 1, 0)));
    Run(0.25f);
    ExpectSameRotation(_node.LocalRotation(), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(angles.back(), 0.0f);
}

TEST_F(TweenTest, TurnsAboutLocalAxesAddUp)
{
    // Two turns of one object at the same time both take full effect.
    _tweens.RotateAroundLocal(_node, {0, 0, 1}, 90.0f, 0.5f).SetEase(EaseType::OutBack);
    // Each turn adds its own change since the last frame to the rotation, so neither overwrites
    // the other. The sum is 90 + 900 = 990 degrees, and the first tween's overshoot has been taken
    // back by its end.
    _tweens.RotateAroundLocal(_node, {0, 0, 1}, 900.0f, 1.0f).SetEase(EaseType::InOutSine);
    Run(1.0f);
    ExpectSameRotation(_node.LocalRotation(), glm::angleAxis(glm::radians(990.0f), glm::vec3(0, 0, 1)),
                       1e-4f);
}

TEST_F(TweenTest, TurnsOfAnySpeedLandOnTheirAngle)
{
    // From a few degrees a frame (small-angle series) to more than a half turn a frame (library
    // sine and cosine), linear and eased.
    for (const float degrees : {7.5f, 90.0f, 450.0f, -900.0f, 1260.0f})
    {
        SCOPED_TRACE(degrees);
        SceneObject& rotor = _world.CreateObject("Rotor");
        // Spread evenly over four frames, 7.5 degrees make 1.875 a frame, 90 make 22.5, 450 make
        // 112.5 and 1260 make 315.
        _tweens.RotateAroundLocal(rotor, {1, 0, 0}, degrees, 4 * TweenFrame);
        SceneObject& eased = _world.CreateObject("Eased");
        // The axis is not of unit length, so the expectation below normalizes it. The ease makes
        // the steps unequal.
        _tweens.RotateAroundLocal(eased, {0, 1, 1}, degrees, 4 * TweenFrame).SetEase(EaseType::InOutBack);
        Run(4 * TweenFrame);
        ExpectSameRotation(rotor.LocalRotation(), glm::angleAxis(glm::radians(degrees), glm::vec3(1, 0, 0)));
        ExpectSameRotation(eased.LocalRotation(),
                           glm::angleAxis(glm::radians(degrees), glm::normalize(glm::vec3(0, 1, 1))));
    }
    // Just under 28 degrees a frame, the most the series takes, for 64 frames: small errors per step
    // would add up.
    SceneObject& spinner = _world.CreateObject("Spinner");
    _tweens.RotateAroundLocal(spinner, {0, 0, 1}, 64 * 27.9f, 64 * TweenFrame);
    Run(64 * TweenFrame);
    ExpectSameRotation(spinner.LocalRotation(), glm::angleAxis(glm::radians(64 * 27.9f), glm::vec3(0, 0, 1)));
}

TEST_F(TweenTest, ATurnOfAnUnnormalisedRotationEndsAsAUnitRotation)
{
    // A quaternion of length 3 still names the unturned rotation. Multiplying by unit turns alone
    // would keep the length 3, so the tween has to normalize.
    _node.SetLocalRotation(glm::quat(3.0f, 0.0f, 0.0f, 0.0f));
    _tweens.RotateAroundLocal(_node, {0, 0, 1}, 90.0f, 0.5f);
    Run(0.5f);
    EXPECT_NEAR(glm::length(_node.LocalRotation()), 1.0f, 1e-5f);
    ExpectSameRotation(_node.LocalRotation(), glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
}

// --- Timing -------------------------------------------------------------------------------------

TEST_F(TweenTest, ADelayedTweenReadsItsStartWhenItStartsAndEndsOnTime)
{
    // The delay takes 16 frames and the move 32. The start may be heard in frame 16 and the
    // completion in frame 48, neither a frame sooner.
    std::vector<std::string> journal;
    _tweens.MoveLocalX(_node, 10.0f, 0.5f)
        .SetDelay(0.25f)
        .OnStart(
            [&]
            { journal.push_back("start x=" + std::to_string(static_cast<int>(_node.LocalPosition().x))); })
        .OnComplete([&] { journal.push_back("complete"); });
    EXPECT_TRUE(_tweens.IsTweening(_node)) << "a waiting tween counts";
    Run(0.125f);
    _node.SetLocalPosition({2, 0, 0}); // moved during the delay
    // Seven frames, one short of the end of the delay.
    Run(0.125f - TweenFrame);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(_node.LocalPosition().x, 2.0f);
    Run(TweenFrame);
    // The x in the entry shows that the action runs before the object has moved, and after it was
    // placed at 2.
    EXPECT_EQ(journal, std::vector<std::string>{"start x=2"});
    Run(0.25f);
    // Half of the way from 2 to 10. A start read when the tween was made would have given 5.
    EXPECT_EQ(_node.LocalPosition().x, 6.0f);
    Run(0.25f - TweenFrame);
    EXPECT_EQ(journal.size(), 1u);
    Run(TweenFrame);
    EXPECT_EQ(journal, (std::vector<std::string>{"start x=2", "complete"}));
    EXPECT_EQ(_node.LocalPosition().x, 10.0f);
}

TEST_F(TweenTest, AnExplicitStartValueReplacesTheObjectsOwn)
{
    _node.SetLocalPosition({5, 5, 5});
    // The start applies to all three coordinates, so y and z run from 0 to 0 and the object's 5s
    // are gone. After the delay and half of the duration x is 0.5.
    _tweens.MoveLocal(_node, {1, 0, 0}, 0.5f).SetFrom(glm::vec3(0, 0, 0)).SetDelay(0.25f);
    Run(0.25f + 0.25f);
    ExpectNear(_node.LocalPosition(), {0.5f, 0, 0}, Fine);
}

// No time at all still means one full step, end value and completion included. It comes with the
// next Advance.
TEST_F(TweenTest, ZeroDurationEndsInTheFirstFrame)
{
    int completions = 0;
    _tweens.ScaleLocal(_node, {3, 3, 3}, 0.0f).OnComplete([&] { ++completions; });
    _tweens.MoveLocalZ(_node, 4.0f, -1.0f); // a negative duration is none
    Run(TweenFrame);
    ExpectNear(_node.LocalScale(), {3, 3, 3}, Fine);
    EXPECT_EQ(_node.LocalPosition().z, 4.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, AZeroDurationLoopTakesOneLegPerFrame)
{
    int repeats = 0;
    // Without a count the repeat is endless. Legs that use up no time could keep a single Advance
    // busy forever, so each frame may finish only one.
    _tweens.Value(nullptr, 0.0f, 1.0f, 0.0f, [](float) {}).SetRepeat().OnRepeat([&] { ++repeats; });
    Run(10 * TweenFrame);
    EXPECT_EQ(repeats, 10); // each frame ends one leg and begins the next
}

TEST_F(TweenTest, ADelayedCallRunsOnceAtItsTime)
{
    int calls = 0;
    const TweenId id = _tweens.DelayedCall(&_node, 0.5f, [&] { ++calls; });
    // 31 frames pass without the call, and the 32nd makes it.
    Run(0.5f - TweenFrame);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(_tweens.IsRunning(id));
    Run(TweenFrame);
    EXPECT_EQ(calls, 1);
    Run(1.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(_tweens.IsRunning(id));
}

// --- There and back, repeats ----------------------------------------------------------------

TEST_F(TweenTest, PingPongOnceGoesThereAndBackAlongTheSameCurve)
{
    // Counts one there and back as two legs. The turning point is reported by OnRepeat, the end by
    // OnComplete alone.
    std::vector<std::string> journal;
    _tweens.MoveLocalX(_node, 1.0f, 0.5f)
        .SetEase(EaseType::Spring)
        .SetPingPong()
        .OnRepeat([&] { journal.push_back("turn"); })
        .OnComplete([&] { journal.push_back("complete"); });
    Run(0.25f);
    // The way back must read the same curve backwards in time. Easing afresh from 1 to 0 would
    // give 1 minus this value at the middle of the second leg.
    const float outbound = _node.LocalPosition().x;
    EXPECT_NEAR(outbound, Eases::Evaluate(EaseType::Spring, 0.5f), 1e-6f);
    Run(0.25f);
    EXPECT_EQ(_node.LocalPosition().x, 1.0f);
    EXPECT_EQ(journal, std::vector<std::string>{"turn"});
    Run(0.25f);
    EXPECT_NEAR(_node.LocalPosition().x, outbound, 1e-6f) << "the way back mirrors the way out";
    Run(0.25f);
    EXPECT_EQ(_node.LocalPosition().x, 0.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"turn", "complete"}));
}

// A hundred seconds hold 400 legs of 0.25 s. An even number ends at the start scale, and half a
// leg more stands at 1.5. Any error that grew from leg to leg would show here.
TEST_F(TweenTest, EndlessPingPongNeverEndsAndStaysInPhase)
{
    bool completed = false;
    const TweenId id = _tweens.ScaleLocal(_node, {2, 2, 2}, 0.25f)
                           .SetPingPong(Tween::Forever)
                           .OnComplete([&] { completed = true; });
    Run(100.0f);
    EXPECT_TRUE(_tweens.IsRunning(id));
    EXPECT_FALSE(completed);
    ExpectNear(_node.LocalScale(), {1, 1, 1}, Fine); // 400 legs: back at the start
    Run(0.125f);
    ExpectNear(_node.LocalScale(), {1.5f, 1.5f, 1.5f}, Fine);
}

// The count of 3 is the number of legs in all, so OnRepeat is heard twice, between them. At that
// moment the object still stands at the end of the finished leg, y = 1.
TEST_F(TweenTest, ARepeatStartsAgainFromTheStart)
{
    std::vector<float> atRepeat;
    _tweens.MoveLocalY(_node, 1.0f, 0.5f)
        .SetRepeat(3)
        .OnRepeat([&] { atRepeat.push_back(_node.LocalPosition().y); });
    Run(0.25f);
    EXPECT_EQ(_node.LocalPosition().y, 0.5f);
    Run(0.25f + TweenFrame);
    // One frame into the second leg is 1/32 of the way.
    EXPECT_NEAR(_node.LocalPosition().y, TweenFrame / 0.5f, 1e-6f) << "jumped back and moved on";
    Run(1.0f);
    EXPECT_EQ(atRepeat, (std::vector<float>{1.0f, 1.0f}));
    EXPECT_FALSE(_tweens.IsTweening(_node));
    EXPECT_EQ(_node.LocalPosition().y, 1.0f);
}

TEST_F(TweenTest, ALongFrameCarriesIntoTheNextLeg)
{
    _tweens.MoveLocalX(_node, 1.0f, 0.25f).SetPingPong(Tween::Forever);
    _world.Advance(0.3125f); // 1.25 legs
    // The frame is a whole leg and a quarter of the next, so the object is already on its way
    // back: 1 - 0.25. Dropping the surplus time would have left it at 1.
    EXPECT_NEAR(_node.LocalPosition().x, 0.75f, 1e-6f);
}

// --- Ids and cancelling -----------------------------------------------------------------------

TEST_F(TweenTest, StaleIdsNeverTouchNewerTweens)
{
    const TweenId first = _tweens.MoveLocalX(_node, 1.0f, 1.0f);
    EXPECT_TRUE(_tweens.Cancel(first));
    Run(TweenFrame); // the slot is free again
    const TweenId second = _tweens.MoveLocalX(_node, 1.0f, 1.0f);
    // Even if the new tween sits in the slot of the old one, its id must differ. Without that the
    // old id would reach the new tween.
    EXPECT_NE(first, second);
    EXPECT_FALSE(_tweens.IsRunning(first));
    EXPECT_FALSE(_tweens.Cancel(first));
    EXPECT_TRUE(_tweens.IsRunning(second));
    // An id that was never assigned names no tween, and asking about it is allowed.
    EXPECT_FALSE(_tweens.IsRunning(TweenId{}));
    EXPECT_FALSE(_tweens.Cancel(TweenId{}));

    // Settings through a stale handle do nothing either.
    Tween stale = _tweens.MoveLocalY(_node, 1.0f, 1.0f);
    _tweens.Cancel(stale);
    Run(TweenFrame);
    const TweenId third = _tweens.MoveLocalZ(_node, 1.0f, 1.0f);
    // Had the delay reached the new tween, it would not be finished a second later, and the checks
    // below would fail even without the action.
    stale.SetDelay(100.0f).OnComplete([] { FAIL() << "a stale handle reached a new tween"; });
    Run(1.0f);
    EXPECT_FALSE(_tweens.IsRunning(third));
    EXPECT_EQ(_node.LocalPosition().z, 1.0f);
}

TEST_F(TweenTest, CancelStopsWhereItStandsWithoutItsCompletion)
{
    bool completed = false;
    const TweenId id = _tweens.MoveLocalX(_node, 1.0f, 1.0f).OnComplete([&] { completed = true; });
    Run(0.5f);
    _tweens.Cancel(id);
    Run(1.0f);
    // The object stays halfway: cancelling neither jumps to the end nor goes back to the start.
    EXPECT_EQ(_node.LocalPosition().x, 0.5f);
    EXPECT_FALSE(completed);
}

// Ownership decides, not the hierarchy. The child's tween goes on although its parent's are
// cancelled, and so does the value tween that belongs to nobody. Of five tweens two remain.
TEST_F(TweenTest, CancelAllStopsOnlyThatObjectsTweens)
{
    SceneObject& child = _node.CreateChild("Child");
    _tweens.MoveLocalX(_node, 1.0f, 1.0f);
    _tweens.Value(&_node, 0.0f, 1.0f, 1.0f, [](float) {});
    _tweens.DelayedCall(&_node, 0.5f, [] { FAIL() << "cancelled call ran"; });
    const TweenId free = _tweens.Value(nullptr, 0.0f, 1.0f, 1.0f, [](float) {});
    const TweenId childs = _tweens.MoveLocalX(child, 1.0f, 1.0f);
    EXPECT_EQ(_tweens.Count(), 5u);
    _tweens.CancelAll(_node);
    EXPECT_FALSE(_tweens.IsTweening(_node));
    EXPECT_TRUE(_tweens.IsTweening(child));
    EXPECT_TRUE(_tweens.IsRunning(free));
    EXPECT_TRUE(_tweens.IsRunning(childs));
    EXPECT_EQ(_tweens.Count(), 2u);
    Run(1.0f);
    EXPECT_EQ(_node.LocalPosition().x, 0.0f);
}

// A completion action that turns the tweens of its own object over, as a win spin or a field's
// fade does: cancel everything of the object, then start anew.
TEST_F(TweenTest, ACompletionActionMayCancelAndStartTweensOfItsOwnObject)
{
    bool pulseCompleted = false;
    const TweenId pulse = _tweens.ScaleLocal(_node, {2, 2, 2}, 0.25f)
                              .SetPingPong(Tween::Forever)
                              .OnComplete([&] { pulseCompleted = true; });
    const TweenId later = _tweens.MoveLocalY(_node, 5.0f, 1.0f); // would run past the completion
    TweenId spin;
    // Starts as true so that only a Cancel that really returned false can pass the check.
    bool cancelOwnResult = true;
    TweenId turn;
    // The id is declared first and assigned here, because the action captures it by reference and
    // reads it when it runs.
    turn = _tweens.RotateAroundLocal(_node, {0, 0, 1}, 90.0f, 0.5f)
               .OnComplete(
                   [&]
                   {
                       // A tween counts as ended by the time its completion runs. The action is
                       // therefore free to cancel everything on the object without cutting off the
                       // tween it belongs to.
                       EXPECT_FALSE(_tweens.IsRunning(turn));
                       cancelOwnResult = _tweens.Cancel(turn);
                       _tweens.CancelAll(_node);
                       EXPECT_FALSE(_tweens.IsTweening(_node));
                       // Started after CancelAll, so it must survive. The other order would cancel
                       // it too.
                       spin = _tweens.RotateAroundLocal(_node, {0, 0, 1}, 900.0f, 0.5f);
                       EXPECT_TRUE(_tweens.IsTweening(_node));
                   });
    Run(0.5f);
    EXPECT_FALSE(cancelOwnResult);
    EXPECT_FALSE(_tweens.IsRunning(pulse));
    EXPECT_FALSE(_tweens.IsRunning(later));
    EXPECT_TRUE(_tweens.IsRunning(spin));
    const float yAtCancel = _node.LocalPosition().y;
    Run(0.5f);
    EXPECT_FALSE(pulseCompleted);
    // The cancelled move would have gone on to 5. Its height is read right after the cancel and
    // must not change again.
    EXPECT_EQ(_node.LocalPosition().y, yAtCancel);
    // The finished quarter turn and the new spin add up: 90 + 900 = 990 degrees.
    ExpectSameRotation(_node.LocalRotation(), glm::angleAxis(glm::radians(990.0f), glm::vec3(0, 0, 1)),
                       1e-4f);
}

TEST_F(TweenTest, ActionsCarryWhatGameCodeCapturesByValue)
{
    // A view's completion: itself, the caller's completion, the place it worked on and where it
    // stands in a list of steps; 64 bytes.
    struct Place
    {
        int x;
        int y;
        int direction;
    };
    // The captured iterator points into this vector, so it has to live until the last action has
    // run.
    const std::vector<int> steps{4, 8, 15};
    std::vector<std::string> heard;
    std::function<void(std::string)> done = [&heard](std::string what) { heard.push_back(std::move(what)); };
    auto* self = this;
    const Place place{2, 5, 3};
    const auto step = steps.begin() + 1;
    _tweens.MoveLocal(_node, {1, 0, 0}, 2 * TweenFrame)
        .OnStart(
            [self, done, place, step]
            {
                // 2 + 8 = 10, and x is still 0 because the start action comes before the first
                // step.
                done("start " + std::to_string(place.x + *step) + " at " +
                     std::to_string(self->_node.LocalPosition().x));
            })
        .OnComplete(
            [self, done, place, step]
            {
                // Runs after the last step, so x has arrived at 1.
                done("complete " + std::to_string(place.y) + " " + std::to_string(place.direction) + " " +
                     std::to_string(*step) + " at " + std::to_string(self->_node.LocalPosition().x));
            });
    Run(3 * TweenFrame);
    EXPECT_EQ(heard, (std::vector<std::string>{"start 10 at 0.000000", "complete 5 3 8 at 1.000000"}));
}

TEST_F(TweenTest, ATweenMadeInAnActionTakesItsFirstStepInTheNextFrame)
{
    std::vector<float> values;
    // A delay of 0 makes the call in the first frame, while the system is in the middle of its
    // step.
    _tweens.DelayedCall(
        nullptr, 0.0f,
        [&] { _tweens.Value(nullptr, 0.0f, 1.0f, 4 * TweenFrame, [&](float v) { values.push_back(v); }); });
    Run(TweenFrame);
    EXPECT_TRUE(values.empty());
    Run(TweenFrame);
    // One frame of four, so a quarter. Had the new tween been stepped in the frame that made it,
    // there would be two values by now.
    EXPECT_EQ(values, std::vector<float>{0.25f});
}

TEST_F(TweenTest, AnUpdateActionMayCancelItsOwnTween)
{
    int steps = 0;
    bool completed = false;
    TweenId id;
    id = _tweens
             .Value(&_node, 0.0f, 1.0f, 1.0f,
                    [&](float v)
                    {
                        ++steps;
                        // Reached in step 32 of 64. No further step may follow, so the count stays
                        // there although the world runs on for two seconds.
                        if (v >= 0.5f)
                            _tweens.Cancel(id);
                    })
             .OnComplete([&] { completed = true; });
    Run(2.0f);
    EXPECT_EQ(steps, 32);
    EXPECT_FALSE(completed);
}

TEST_F(TweenTest, ActionsKeepWorkingWhileTheyMakeThePoolGrow)
{
    // The running action owns heap state and makes thousands of tweens, far beyond the room the
    // pool starts with; the sanitizers see any use of moved or freed storage.
    auto names = std::make_shared<std::vector<std::string>>(100, "still here");
    int made = 0;
    _tweens.DelayedCall(
        nullptr, 0.0f,
        [&, names]
        {
            // Each tween made may force the pool to grow while this very action is running from
            // it.
            for (int i = 0; i < 5000; ++i)
                _tweens.Value(nullptr, 0.0f, 1.0f, 1.0f, [](float) {}).OnComplete([&made] { ++made; });
            // Read after the growth: the running action's captures must still be intact.
            EXPECT_EQ(names->back(), "still here");
        });
    // One frame for the call, then a full second for its tweens, whose first step comes a frame
    // later.
    Run(TweenFrame + 1.0f);
    EXPECT_EQ(made, 5000);
    EXPECT_EQ(_tweens.Count(), 0u);
}

TEST_F(TweenTest, LaterTweensWinOnTheCoordinatesTheyShare)
{
    // An arc's hop: the world move writes all three coordinates, the depth tween made after it the
    // depth, which must win in every frame.
    _tweens.Move(_node, {4, 4, 4}, 0.5f);
    float depth = 0.0f;
    // OnUpdate hands over the depth this tween has just written, to be compared with what is left
    // at the end of the frame.
    _tweens.MoveLocalZ(_node, -2.0f, 0.5f).OnUpdate([&](float z) { depth = z; });
    for (int frame = 0; frame < 32; ++frame)
    {
        Run(TweenFrame);
        // Tweens have to step in the order they were made. If the world move stepped last, its own
        // z would be found here.
        EXPECT_EQ(_node.LocalPosition().z, depth);
    }
    ExpectNear(_node.LocalPosition(), {4, 4, -2}, Fine);
}

// --- Destruction --------------------------------------------------------------------------------

TEST_F(TweenTest, DestroyingAnObjectStopsItsTweensAndTheTreesQuietly)
{
    SceneObject& child = _node.CreateChild("Child");
    int actions = 0;
    const TweenId own = _tweens.MoveLocalX(_node, 1.0f, 0.25f).OnComplete([&] { ++actions; });
    const TweenId childs = _tweens.MoveLocalX(child, 1.0f, 0.25f).OnComplete([&] { ++actions; });
    const TweenId owned = _tweens.Value(&child, 0.0f, 1.0f, 0.25f, [&](float) { ++actions; });
    const TweenId free = _tweens.Value(nullptr, 0.0f, 1.0f, 0.25f, [](float) {});
    _world.Destroy(_node);
    _world.Advance(TweenFrame); // this frame's steps still run; the tree goes at its end
    // The value tween's action still counted a step in the frame of the destruction. From here on
    // nothing may count.
    actions = 0;
    EXPECT_FALSE(_tweens.IsRunning(own));
    EXPECT_FALSE(_tweens.IsRunning(childs));
    EXPECT_FALSE(_tweens.IsRunning(owned));
    EXPECT_TRUE(_tweens.IsRunning(free));
    Run(1.0f);
    EXPECT_EQ(actions, 0);
}

TEST_F(TweenTest, ATreeFadeGoesOnWhenAPartOfTheTreeIsDestroyed)
{
    _node.AddComponent<MeshRenderer>();
    SceneObject& child = _node.CreateChild("Child");
    child.AddComponent<MeshRenderer>();
    _tweens.Alpha(_node, 0.0f, 0.5f);
    Run(0.25f);
    // The fade belongs to the parent and goes on, so it must not touch the material of the child
    // once that is gone.
    _world.Destroy(child);
    Run(0.25f);
    EXPECT_EQ(_node.ChildCount(), 0u);
    EXPECT_EQ(_node.Renderer()->Material().Color().a, 0.0f);
}

TEST_F(TweenTest, ATweenMayDestroyItsOwnObjectWhenItEnds)
{
    // Taken beforehand, since the reference to the node is no longer valid after the destruction.
    const ObjectId id = _node.Id();
    _tweens.MoveLocalX(_node, 1.0f, 0.25f).OnComplete([&] { _world.Destroy(_node); });
    // Only half done when the other tween destroys the object, so it has to be dropped with it.
    _tweens.MoveLocalY(_node, 1.0f, 1.0f);
    Run(0.5f);
    EXPECT_EQ(_world.FindObject(id), nullptr);
    EXPECT_EQ(_tweens.Count(), 0u);
}

TEST_F(TweenTest, ALongListGoesOnWhileObjectsAmongItAreDestroyed)
{
    // Long enough that each step looks many tweens ahead, over entries of objects already freed.
    constexpr int Count = 64;
    std::vector<SceneObject*> nodes;
    std::vector<ObjectId> ids;
    for (int i = 0; i < Count; ++i)
    {
        SceneObject& node = _world.CreateObject("Node");
        node.AddComponent<MeshRenderer>().Material().SetColor({1, 1, 1, 1});
        node.CreateChild("Part").AddComponent<MeshRenderer>().Material().SetColor({1, 1, 1, 1});
        _tweens.MoveLocalX(node, 1.0f, 1.0f);
        _tweens.Alpha(node, 0.0f, 1.0f);
        _tweens.Value(nullptr, 0.0f, 1.0f, 1.0f, [](float) {});
        nodes.push_back(&node);
        // The ids outlive the nodes. Pointers to the destroyed ones must not be followed, so those
        // are looked up by id.
        ids.push_back(node.Id());
    }
    Run(0.25f);
    for (int i = 1; i < Count; i += 2)
        _world.Destroy(*nodes[static_cast<std::size_t>(i)]);
    Run(0.25f);
    // 64 nodes with three tweens each make 192. The 32 destroyed nodes take two each with them,
    // while the value tweens without an object all stay: 128.
    EXPECT_EQ(_tweens.Count(), static_cast<std::size_t>(Count / 2 * 2 + Count));
    for (int i = 0; i < Count; ++i)
    {
        const auto index = static_cast<std::size_t>(i);
        if (i % 2 != 0)
        {
            EXPECT_EQ(_world.FindObject(ids[index]), nullptr);
            continue;
        }
        EXPECT_FLOAT_EQ(nodes[index]->LocalPosition().x, 0.5f);
        EXPECT_FLOAT_EQ(nodes[index]->Child(0).Renderer()->Material().Color().a, 0.5f);
    }
    Run(0.5f);
    EXPECT_EQ(_tweens.Count(), 0u);
    EXPECT_FLOAT_EQ(nodes[0]->LocalPosition().x, 1.0f);
}

// Ending the world drops pending tweens without running their completions, the ownerless call's
// included.
TEST(TweenWorldTest, TweensOfObjectsThatOutliveNothingAreDroppedWithTheWorld)
{
    int completions = 0;
    {
        World world;
        SceneObject& node = world.CreateObject("Node");
        TweenSystem::Of(world).MoveLocalX(node, 1.0f, 1.0f).OnComplete([&] { ++completions; });
        TweenSystem::Of(world).DelayedCall(nullptr, 0.5f, [&] { ++completions; });
        world.Advance(TweenFrame);
    }
    EXPECT_EQ(completions, 0);
}

// --- Capacity and determinism -----------------------------------------------------------------

TEST_F(TweenTest, ThirtyThousandTweensRunAtOnceWithoutGrowing)
{
    LogCapture log;
    _tweens.SetCapacity(30000);
    // Read back because the room given may be more than the room asked for.
    const std::size_t capacity = _tweens.Capacity();
    std::vector<std::reference_wrapper<SceneObject>> objects;
    objects.reserve(100);
    for (int i = 0; i < 100; ++i)
        objects.emplace_back(_world.CreateObject("Object " + std::to_string(i)));
    int completions = 0;
    // 300 tweens on each of 100 objects, all writing the same coordinate. They are told apart only
    // by their completions.
    for (int i = 0; i < 30000; ++i)
        _tweens.MoveLocalX(objects[static_cast<std::size_t>(i % 100)], 1.0f, 0.5f)
            .OnComplete([&] { ++completions; });
    EXPECT_EQ(_tweens.Count(), 30000u);
    Run(0.5f);
    EXPECT_EQ(completions, 30000);
    EXPECT_EQ(_tweens.Capacity(), capacity);
    EXPECT_TRUE(log.Entries().empty());

    // One more than the room asked for still works, with a note in the log.
    for (int i = 0; i < static_cast<int>(capacity) + 1; ++i)
        _tweens.DelayedCall(nullptr, 1.0f, [] {});
    EXPECT_GT(_tweens.Capacity(), capacity);
    // The earlier tweens have ended, so it takes capacity + 1 new ones to exceed the room by one.
    // Growing is noted once.
    EXPECT_EQ(log.Entries().size(), 1u);
}

TEST(TweenPoolMemoryTest, ALargeCapacityTakesMemoryOnlyAsTweensUseIt)
{
    World world;
    TweenSystem& tweens = TweenSystem::Of(world);
    SceneObject& node = world.CreateObject("Node");
    const std::uint64_t start = Testing::AllocatedBytes();
    tweens.SetCapacity(30000);
    // What SetCapacity alone took, measured before any tween exists.
    const std::uint64_t reserved = Testing::AllocatedBytes() - start;
    EXPECT_GE(tweens.Capacity(), 30000u);

    // The first tween brings the first block of actions into being...
    const std::uint64_t beforeFirst = Testing::AllocatedBytes();
    int completions = 0;
    tweens.MoveLocalX(node, 1.0f, 0.5f).OnComplete([&] { ++completions; });
    const std::uint64_t block = Testing::AllocatedBytes() - beforeFirst;
    EXPECT_GT(block, 0u);
    // ...and the whole room asked for holds about thirty such blocks, of which SetCapacity made
    // none: what it took is the reserved bookkeeping, a small share of them.
    EXPECT_LT(reserved, block * 10);

    // Later tweens in the same block allocate nothing.
    const std::uint64_t allocations = Testing::AllocationCount();
    for (int i = 0; i < 500; ++i)
        tweens.MoveLocalX(node, 1.0f, 0.5f).OnComplete([&] { ++completions; });
    // Neither the tween nor its small action, which captures a single reference, may need the heap
    // once the block is there.
    EXPECT_EQ(Testing::AllocationCount(), allocations);
    for (int frames = 0; frames < 32; ++frames)
        world.Advance(TweenFrame);
    // The 500 tweens made here and the first one.
    EXPECT_EQ(completions, 501);
}

TEST(TweenDeterminismTest, TheSameStepsGiveTheSameSceneBitForBit)
{
    // Plays the scene in a world of its own, so nothing carries over between the two runs, and
    // appends ten numbers a frame: a position, a scale and a rotation.
    const auto play = [](std::vector<float>& out)
    {
        World world;
        TweenSystem& tweens = TweenSystem::Of(world);
        SceneObject& a = world.CreateObject("A");
        SceneObject& b = world.CreateObject("B");
        tweens.MoveLocal(a, {1, 2, 3}, 0.7f).SetEase(EaseType::OutElastic).SetPingPong(Tween::Forever);
        tweens.RotateAroundLocal(b, {1, 1, 0}, 270.0f, 0.9f)
            .SetEase(EaseType::InOutBack)
            .OnComplete(
                [&] {
                    // Started from a completion, so the order in which tweens are made during a
                    // step has to repeat as well.
                    tweens.ScaleLocal(b, {0.5f, 2, 1}, 0.3f).SetEase(EaseType::Spring).SetRepeat(4);
                });
        for (int frame = 0; frame < 200; ++frame)
        {
            // Frame lengths from 0.0137 to 0.0197 s in a cycle of seven. They do not fall on the
            // tweens' ends, so leftover time and rounding take part. The 200 frames last about 3.3
            // s, long enough for the turn and the four repeats after it.
            world.Advance(0.0137f + 0.001f * static_cast<float>(frame % 7));
            for (glm::vec3 v : {a.LocalPosition(), b.LocalScale()})
                out.insert(out.end(), {v.x, v.y, v.z});
            const glm::quat q = b.LocalRotation();
            out.insert(out.end(), {q.w, q.x, q.y, q.z});
        }
    };
    std::vector<float> first;
    std::vector<float> second;
    play(first);
    play(second);
    // Compared without tolerance: one differing bit in a value, or a NaN, fails the test.
    EXPECT_EQ(first, second);
}

} // namespace
} // namespace Engine
