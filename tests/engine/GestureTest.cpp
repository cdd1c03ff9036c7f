/*
 * Drives the swipe, tap and pan recognizers by queueing pointer events on a World and advancing
 * its frames, then checks what their events handed to subscribers. The fixture for each gesture
 * sets up one recognizer, collects its reports in vectors and registers it with the world. Queued
 * events are handled when Step or Wait advances the world, so several events before one Step fall
 * into the same frame. The last tests cover recognizers that leave from a handler, are destroyed
 * while registered or outlive their world.
 */
#include "TestNames.h"
#include "engine/World.h"
#include "engine/input/PanRecognizer.h"
#include "engine/input/SwipeRecognizer.h"
#include "engine/input/TapRecognizer.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <vector>

namespace Engine
{
// Failures name the direction.
void PrintTo(SwipeDirection direction, std::ostream* os)
{
    *os << ToString(direction);
}
} // namespace Engine

namespace
{

using Engine::PointerPhase;
using Engine::SwipeDirection;
using Engine::World;

// The time cases use this as their margin: 1.0 s is still a swipe and 1.02 s, one frame more, is
// not.
constexpr float GestureFrame = 0.02f;

// 254 dpi: one centimetre is exactly 100 pixels.
struct GestureFixture : testing::Test
{
    GestureFixture() { world.SetScreen({1000, 2000, 254.0f}); }

    // Tests with one finger leave the id at 1. Several fingers need different ids, and each must
    // keep its own from Down to Up.
    void Down(glm::vec2 at, std::int64_t id = 1) { world.Input().PushPointer({id, PointerPhase::Down, at}); }
    void Move(glm::vec2 to, std::int64_t id = 1) { world.Input().PushPointer({id, PointerPhase::Move, to}); }
    void Up(glm::vec2 at, std::int64_t id = 1) { world.Input().PushPointer({id, PointerPhase::Up, at}); }
    void Cancel(std::int64_t id = 1) { world.Input().PushPointer({id, PointerPhase::Cancel, {}}); }
    void Step(float seconds = GestureFrame) { world.Advance(seconds); }
    // Frames until `seconds` have passed, in steps of GestureFrame (none for no time).
    void Wait(float seconds) { world.AdvanceFor(seconds, GestureFrame); }

    World world;
};

// The board's swipe: at least 0.5 cm, 1 to 10 touches, within 1 s.
struct SwipeFixture : GestureFixture
{
    SwipeFixture()
    {
        swipe.MinimumDistanceCm = 0.5f;
        swipe.MinimumTouches = 1;
        swipe.MaximumTouches = 10;
        swipe.ThresholdSeconds = 1.0;
        // Keeps a copy of each report, so a test can look at it after the frame is over.
        swipe.Recognized.Subscribe([this](const Engine::Swipe& s) { swipes.push_back(s); });
        world.Gestures().Register(swipe);
    }

    // The world sits in the base class and so is destroyed after this member, which means the
    // recognizer can still leave it on destruction.
    Engine::SwipeRecognizer swipe;
    std::vector<Engine::Swipe> swipes;
};

struct SwipeCase
{
    const char* name;
    // In pixels, where 100 make a centimetre and positive y points up.
    glm::vec2 travel;
    float seconds; // from down to up
    bool reported;
    // Not looked at when reported is false.
    SwipeDirection direction;
};

class SwipeThresholdTest : public SwipeFixture, public testing::WithParamInterface<SwipeCase>
{
};

// The Down is handled in the first Step and the Up in the last, so the time between them is Wait
// plus one frame. That is why Wait gets GestureFrame less than the case asks for: 0.1 s is 0.08 +
// 0.02. A case of 0 s leaves nothing to wait for, and the stroke spans a single frame.
TEST_P(SwipeThresholdTest, ReportedOnlyWithinItsSettings)
{
    const SwipeCase& c = GetParam();
    const glm::vec2 start{300, 400};
    Down(start);
    Step();
    Move(start + c.travel * 0.5f);
    Wait(c.seconds - GestureFrame);
    Up(start + c.travel);
    Step();
    // An ASSERT, because the checks below read swipes[0], which doesn't exist if nothing was
    // reported.
    ASSERT_EQ(swipes.size(), c.reported ? 1u : 0u);
    if (c.reported)
    {
        EXPECT_EQ(swipes[0].Direction, c.direction);
        EXPECT_EQ(swipes[0].StartPoint, start);
        EXPECT_EQ(swipes[0].EndPoint, start + c.travel);
        EXPECT_EQ(swipes[0].TouchCount, 1u);
    }
}

// The cases sit on both sides of each limit, and the limits themselves count as inside: 50 pixels
// are exactly 0.5 cm and pass, 49 fail. The left and down cases lean a few degrees off their axis
// and must still be reported as straight.
INSTANTIATE_TEST_SUITE_P(
    Board, SwipeThresholdTest,
    testing::Values(SwipeCase{"exactly_half_a_centimetre", {50, 0}, 0.1f, true, SwipeDirection::Right},
                    SwipeCase{"a_pixel_short", {49, 0}, 0.1f, false, SwipeDirection::None},
                    SwipeCase{"left", {-300, 20}, 0.2f, true, SwipeDirection::Left},
                    SwipeCase{"down", {10, -80}, 0.2f, true, SwipeDirection::Down},
                    SwipeCase{"diagonal", {100, 100}, 0.2f, true, SwipeDirection::UpRight},
                    SwipeCase{"one_frame_long", {0, 200}, 0.0f, true, SwipeDirection::Up},
                    SwipeCase{"just_in_time", {200, 0}, 1.0f, true, SwipeDirection::Right},
                    SwipeCase{"too_slow", {200, 0}, 1.02f, false, SwipeDirection::None}),
    [](const testing::TestParamInfo<SwipeCase>& param) { return param.param.name; });

struct DirectionCase
{
    float degrees; // of the travel, from +x towards +y
    SwipeDirection expected;
};

class SwipeDirectionTest : public testing::TestWithParam<DirectionCase>
{
};

// Each axis claims 30 degrees to either side, which leaves a 30 degree wedge for each diagonal: 0
// to 30 is Right, 30 to 60 UpRight, 60 to 90 Up.
TEST_P(SwipeDirectionTest, EightDirectionsWithThirtyDegreesAroundEachAxis)
{
    const float radians = GetParam().degrees * 0.017453292f;
    const glm::vec2 travel{100.0f * std::cos(radians), 100.0f * std::sin(radians)};
    EXPECT_EQ(Engine::SwipeRecognizer::Classify(travel, 30.0f), GetParam().expected) << GetParam().degrees;
}

// The angles stay 0.1 degrees clear of the borders, where float rounding would decide. -150.1 is
// 29.9 degrees from the left axis and counts as Left, -149.9 is 30.1 from it and counts as
// DownLeft. The names go through a helper because GoogleTest allows no signs or points in them.
INSTANTIATE_TEST_SUITE_P(
    Angles, SwipeDirectionTest,
    testing::Values(DirectionCase{0, SwipeDirection::Right}, DirectionCase{29.9f, SwipeDirection::Right},
                    DirectionCase{30.1f, SwipeDirection::UpRight},
                    DirectionCase{59.9f, SwipeDirection::UpRight}, DirectionCase{60.1f, SwipeDirection::Up},
                    DirectionCase{135, SwipeDirection::UpLeft}, DirectionCase{180, SwipeDirection::Left},
                    DirectionCase{-149.9f, SwipeDirection::DownLeft},
                    DirectionCase{-150.1f, SwipeDirection::Left}, DirectionCase{-90, SwipeDirection::Down},
                    DirectionCase{-45, SwipeDirection::DownRight}),
    [](const testing::TestParamInfo<DirectionCase>& param)
    { return TestNames::FromNumber(param.param.degrees) + "_degrees"; });

TEST(SwipeDirectionTest, NoTravelNoDirectionAndFortyFiveDegreesNeverDiagonal)
{
    EXPECT_EQ(Engine::SwipeRecognizer::Classify({0, 0}, 30.0f), SwipeDirection::None);
    // With 45 degrees around each axis the sectors meet and leave no room for diagonals. The exact
    // diagonal falls to the horizontal direction.
    EXPECT_EQ(Engine::SwipeRecognizer::Classify({100, 100}, 45.0f), SwipeDirection::Right);
}

// The swipe is reported once, after the last finger lifts. Its start is the mean of the two Down
// positions, (100 + 300) / 2 = 200 in x, and its end the mean of the two lifting points, although
// one finger lifted a frame earlier.
TEST_F(SwipeFixture, SeveralFingersSwipeTogetherFromTheirMeanPosition)
{
    Down({100, 100}, 1);
    Down({300, 100}, 2);
    Step();
    Move({100, 400}, 1);
    Move({300, 400}, 2);
    Up({100, 400}, 1);
    Step();
    EXPECT_TRUE(swipes.empty()) << "a finger still down";
    Up({300, 400}, 2);
    Step();
    ASSERT_EQ(swipes.size(), 1u);
    EXPECT_EQ(swipes[0].TouchCount, 2u);
    EXPECT_EQ(swipes[0].StartPoint, (glm::vec2{200, 100}));
    EXPECT_EQ(swipes[0].EndPoint, (glm::vec2{200, 400}));
    EXPECT_EQ(swipes[0].Direction, SwipeDirection::Up);
}

TEST_F(SwipeFixture, TooManyFingersOrACancelReportNothing)
{
    // Each of the three fingers travels 500 pixels within the time limit, so their number alone
    // rules the stroke out.
    swipe.MaximumTouches = 2;
    for (std::int64_t id = 1; id <= 3; ++id)
        Down({100.0f * static_cast<float>(id), 100}, id);
    Step();
    for (std::int64_t id = 1; id <= 3; ++id)
        Up({100.0f * static_cast<float>(id), 600}, id);
    Step();
    EXPECT_TRUE(swipes.empty());

    Down({100, 100});
    Move({100, 600});
    Cancel();
    Step();
    // This Up belongs to a touch that was already cancelled, so it must not finish the stroke.
    Up({100, 600});
    Step();
    EXPECT_TRUE(swipes.empty());

    Down({100, 100}); // and the next stroke is judged afresh
    Up({100, 600});
    Step();
    EXPECT_EQ(swipes.size(), 1u);
}

// The level list's tap: one finger, at most 0.5 s, at most 1 cm of movement.
struct TapFixture : GestureFixture
{
    // Sets no thresholds, so the cases below test the default settings of TapRecognizer.
    TapFixture()
    {
        tap.Recognized.Subscribe([this](const Engine::Tap& t) { taps.push_back(t.Position); });
        world.Gestures().Register(tap);
    }

    Engine::TapRecognizer tap;
    std::vector<glm::vec2> taps;
};

struct TapCase
{
    const char* name;
    glm::vec2 wander; // furthest point on the way, relative to the start
    glm::vec2 lift;   // where it lifts, relative to the start
    float seconds;
    bool reported;
};

class TapThresholdTest : public TapFixture, public testing::WithParamInterface<TapCase>
{
};

// Timed like the swipe cases, with one frame taken off Wait. The furthest point and the lifting
// point are given separately, so that a finger can stray and return.
TEST_P(TapThresholdTest, ReportedOnlyWithinItsSettings)
{
    const TapCase& c = GetParam();
    const glm::vec2 start{500, 1000};
    Down(start);
    Step();
    Move(start + c.wander);
    Wait(c.seconds - GestureFrame);
    Up(start + c.lift);
    Step();
    ASSERT_EQ(taps.size(), c.reported ? 1u : 0u);
    if (c.reported)
    {
        // The tap is reported where the finger lifts, not where it went down.
        EXPECT_EQ(taps[0], start + c.lift);
    }
}

// The offset (60, 80) is exactly 100 pixels long, so one centimetre still counts and 101 pixels
// don't. The case that wanders 150 pixels and returns fails, since the largest distance on the way
// decides, not the one at the end.
INSTANTIATE_TEST_SUITE_P(ListTap, TapThresholdTest,
                         testing::Values(TapCase{"still", {0, 0}, {0, 0}, 0.0f, true},
                                         TapCase{"a_centimetre_off", {60, 80}, {60, 80}, 0.2f, true},
                                         TapCase{"too_far", {0, 101}, {0, 101}, 0.2f, false},
                                         TapCase{"wandered_and_came_back", {0, 150}, {0, 0}, 0.2f, false},
                                         TapCase{"held_half_a_second", {0, 0}, {0, 0}, 0.5f, true},
                                         TapCase{"held_too_long", {0, 0}, {0, 0}, 0.52f, false}),
                         [](const testing::TestParamInfo<TapCase>& param) { return param.param.name; });

// Neither finger moves and both lift within one frame, so the second finger is what spoils the
// tap. The single tap afterwards shows that the recognizer starts over once all fingers are up.
TEST_F(TapFixture, ASecondFingerSpoilsTheTap)
{
    Down({100, 100}, 1);
    Down({200, 100}, 2);
    Up({200, 100}, 2);
    Up({100, 100}, 1);
    Step();
    EXPECT_TRUE(taps.empty());
    Down({100, 100}, 1);
    Up({100, 100}, 1);
    Step();
    EXPECT_EQ(taps.size(), 1u);
}

// The level list's pan: at least 0.5 cm.
struct PanFixture : GestureFixture
{
    PanFixture()
    {
        pan.MinimumDistanceCm = 0.5f;
        pan.Moved.Subscribe([this](const Engine::Pan& p) { moves.push_back(p.Delta); });
        // Kept apart from the moves, so a test can tell the closing report from the last movement.
        pan.Completed.Subscribe([this](const Engine::Pan& p) { completions.push_back(p.Delta); });
        world.Gestures().Register(pan);
    }

    Engine::PanRecognizer pan;
    std::vector<glm::vec2> moves;
    std::vector<glm::vec2> completions;
};

// The threshold is 50 pixels. At 40 nothing is reported. At 50 the pan begins and its first delta
// covers the whole way from the start. The next frame goes from 150 to 180, so its delta is 30,
// however many moves it took.
TEST_F(PanFixture, BeginsAtTheThresholdThenReportsDeltasOncePerFrame)
{
    Down({100, 100});
    Move({100, 140});
    Step();
    EXPECT_TRUE(moves.empty()) << "40 pixels are under half a centimetre";
    Move({100, 150});
    Step();
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0], (glm::vec2{0, 50})) << "the first report carries the way up to the threshold";
    Move({100, 160});
    Move({100, 180});
    Step();
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[1], (glm::vec2{0, 30})) << "two moves in a frame make one report";
    EXPECT_TRUE(pan.IsPanning());
}

TEST_F(PanFixture, CompletionCarriesTheLastMovement)
{
    // A flick: still moving in the frame before the finger lifts.
    Down({100, 100});
    Move({100, 200});
    Step();
    Move({100, 280});
    Step();
    // The finger lifts where it already was, so the completion repeats the movement of the frame
    // before, 280 - 200 = 80, not zero.
    Up({100, 280});
    Step();
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_EQ(completions[0], (glm::vec2{0, 80}));

    // Lifting while moving: the last bit is reported as a move, then the completion.
    Down({100, 100});
    Move({100, 200});
    Step();
    Up({100, 204});
    Step();
    ASSERT_EQ(completions.size(), 2u);
    EXPECT_EQ(moves.back(), (glm::vec2{0, 4}));
    EXPECT_EQ(completions[1], (glm::vec2{0, 4}));

    // Resting a whole frame before lifting: no flick.
    Down({100, 100});
    Move({100, 200});
    Step();
    // This frame passes without a move and resets the last movement to zero. Without it the
    // completion would carry the 100 pixels of the frame before.
    Step();
    Up({100, 200});
    Step();
    ASSERT_EQ(completions.size(), 3u);
    EXPECT_EQ(completions[2], (glm::vec2{0, 0}));
}

// The touch travels 20 of the 50 pixels needed. A completion follows only a pan that has begun.
TEST_F(PanFixture, ATouchUnderTheThresholdCompletesNothing)
{
    Down({100, 100});
    Move({100, 120});
    Up({100, 120});
    Step();
    EXPECT_TRUE(moves.empty());
    EXPECT_TRUE(completions.empty());
}

// The first handler removes both recognizers while the tap is still being passed round, so the
// registry must cope with its list changing during a dispatch.
TEST_F(GestureFixture, RecognizersMayLeaveFromTheirOwnHandler)
{
    Engine::TapRecognizer first;
    Engine::TapRecognizer second;
    int firstTaps = 0;
    int secondTaps = 0;
    first.Recognized.Subscribe(
        [&](const Engine::Tap&)
        {
            ++firstTaps;
            world.Gestures().Unregister(first);
            world.Gestures().Unregister(second);
        });
    second.Recognized.Subscribe([&](const Engine::Tap&) { ++secondTaps; });
    // The order matters: first is registered before second, so its handler runs before second has
    // heard of the tap.
    world.Gestures().Register(first);
    world.Gestures().Register(second);

    Down({10, 10});
    Up({10, 10});
    // A second tap in the same frame would reach both recognizers again if leaving took effect
    // only at the end of the frame.
    Down({10, 10});
    Up({10, 10});
    Step();
    EXPECT_EQ(firstTaps, 1) << "no more events after it left";
    EXPECT_EQ(secondTaps, 0);
    EXPECT_EQ(world.Gestures().Count(), 0u);
}

TEST_F(GestureFixture, ARecognizerLeavesWhenDestroyedAndCannotJoinTwice)
{
    // Held by pointer so that the test can destroy the recognizer while it is registered.
    auto tap = std::make_unique<Engine::TapRecognizer>();
    EXPECT_TRUE(world.Gestures().Register(*tap));
    EXPECT_FALSE(world.Gestures().Register(*tap));
    World other;
    // A recognizer belongs to one world at a time, so another world refuses it as well.
    EXPECT_FALSE(other.Gestures().Register(*tap));
    EXPECT_EQ(world.Gestures().Count(), 1u);
    tap.reset();
    EXPECT_EQ(world.Gestures().Count(), 0u);
    Down({10, 10});
    Up({10, 10});
    Step(); // nothing left to call
}

// The world goes first and must clear the recognizer's link to it. Otherwise the destructor of
// swipe, which runs at the end of the test, would try to leave a world that no longer exists.
TEST(GestureRegistryTest, RecognizersMayOutliveTheWorld)
{
    Engine::SwipeRecognizer swipe;
    {
        World world;
        world.Gestures().Register(swipe);
    }
    EXPECT_FALSE(swipe.IsRegistered());
}

} // namespace
