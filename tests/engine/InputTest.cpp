/*
 * Checks keys and pointers frame by frame, the conversion from centimetres to pixels, and the
 * presses that a pointer sends to behaviours through the main camera. Input is queued by PushKey
 * and PushPointer and takes effect at the next Advance, so the tests alternate between pushing and
 * advancing. The press tests share a fixture with two boxes, one behind the other.
 */
#include "engine/World.h"
#include "engine/camera/Camera.h"
#include "engine/physics/BoxCollider.h"

#include <gtest/gtest.h>

namespace
{

using Engine::Key;
using Engine::PointerPhase;
using Engine::SceneObject;
using Engine::World;

constexpr float InputFrame = 0.01f;

TEST(InputTest, KeysChangeAtTheNextFrameAndDownLastsOneFrame)
{
    World world;
    Engine::Input& input = world.Input();
    input.PushKey(Key::Back, true);
    EXPECT_FALSE(input.GetKey(Key::Back)) << "queued input waits for the frame";
    world.Advance(InputFrame);
    EXPECT_TRUE(input.GetKeyDown(Key::Back));
    EXPECT_TRUE(input.GetKey(Key::Back));
    input.PushKey(Key::Back, true); // a repeat of a held key is no new press
    world.Advance(InputFrame);
    EXPECT_FALSE(input.GetKeyDown(Key::Back));
    EXPECT_TRUE(input.GetKey(Key::Back));
    input.PushKey(Key::Back, false);
    world.Advance(InputFrame);
    EXPECT_TRUE(input.GetKeyUp(Key::Back));
    EXPECT_FALSE(input.GetKey(Key::Back));
}

// Both changes are handled in one Advance. The pressed and released flags are kept apart from the
// held state, so both are set although the key ends up not held.
TEST(InputTest, APressAndReleaseWithinOneFrameIsStillSeen)
{
    World world;
    world.Input().PushKey(Key::Back, true);
    world.Input().PushKey(Key::Back, false);
    world.Advance(InputFrame);
    EXPECT_TRUE(world.Input().GetKeyDown(Key::Back));
    EXPECT_TRUE(world.Input().GetKeyUp(Key::Back));
    EXPECT_FALSE(world.Input().GetKey(Key::Back));
}

// Pointer 7 comes down first and stays the primary one until it lifts, whatever other fingers do.
// Ids don't have to start at 0 or follow each other.
TEST(InputTest, PrimaryButtonFollowsTheFirstPointer)
{
    World world;
    Engine::Input& input = world.Input();
    input.PushPointer({7, PointerPhase::Down, {10, 20}});
    input.PushPointer({8, PointerPhase::Down, {30, 40}});
    world.Advance(InputFrame);
    EXPECT_TRUE(input.PrimaryButtonDown());
    EXPECT_EQ(input.PointerCount(), 2u);
    EXPECT_EQ(input.PointerPosition(), (glm::vec2{10, 20}));

    input.PushPointer({8, PointerPhase::Up, {30, 40}});
    world.Advance(InputFrame);
    EXPECT_FALSE(input.PrimaryButtonUp()) << "the second finger is not the primary one";
    EXPECT_TRUE(input.PrimaryButton());

    input.PushPointer({7, PointerPhase::Move, {15, 25}});
    input.PushPointer({7, PointerPhase::Up, {16, 26}});
    world.Advance(InputFrame);
    EXPECT_TRUE(input.PrimaryButtonUp());
    EXPECT_FALSE(input.PrimaryButton());
    // The position is that of the Up, not of the Move before it, and can still be read after the
    // last pointer has gone.
    EXPECT_EQ(input.PointerPosition(), (glm::vec2{16, 26}));
    EXPECT_EQ(input.PointerCount(), 0u);
}

TEST(InputTest, StrayPointerEventsAreHarmless)
{
    World world;
    Engine::Input& input = world.Input();
    // Pointer 3 isn't down yet, so its Up and Move have nothing to act on. The twelve Downs that
    // follow exceed the limit, and the count stops at MaximumPointers.
    input.PushPointer({3, PointerPhase::Up, {0, 0}});
    input.PushPointer({3, PointerPhase::Move, {0, 0}});
    for (std::int64_t id = 0; id < 12; ++id)
        input.PushPointer({id, PointerPhase::Down, {0, 0}});
    world.Advance(InputFrame);
    EXPECT_EQ(input.PointerCount(), Engine::Input::MaximumPointers);
}

TEST(ScreenTest, CentimetresToPixelsByDensity)
{
    // 0.5 cm / 2.54 * 254 dpi = 50 pixels. The parentheses around the braces keep the preprocessor
    // from splitting the macro's argument at their commas. In the second check 2.54 cm are one
    // inch, so the result is the density itself.
    EXPECT_FLOAT_EQ((Engine::Screen{1000, 2000, 254.0f}).CentimetresToPixels(0.5f), 50.0f);
    EXPECT_FLOAT_EQ((Engine::Screen{1000, 2000, 0.0f}).CentimetresToPixels(2.54f), Engine::Screen::DefaultDpi)
        << "no density reported: the default";
}

// A button seen by the main camera, which reports presses on its collider.
class Button : public Engine::Behaviour
{
public:
    using Behaviour::Behaviour;
    void OnPointerDown() override { ++presses; }
    int presses = 0;
};

struct PressFixture : testing::Test
{
    // The view is 2 units high on 200 pixels, so pixel (100, 100) is the centre where both boxes
    // lie. The camera looks from z = -10 towards positive z and meets front at 0 before back at 5.
    PressFixture()
    {
        world.SetScreen({200, 200, 160.0f});
        SceneObject& cameraObject = world.CreateObject("camera");
        cameraObject.SetTag(Engine::Camera::MainCameraTag);
        cameraObject.SetLocalPosition({0, 0, -10});
        cameraObject.AddComponent<Engine::Camera>().SetOrthographicSize(1.0f); // 100 pixels a unit
        SceneObject& front = world.CreateObject("front");
        front.AddComponent<Engine::BoxCollider>(glm::vec3{0}, glm::vec3{0.5f, 0.5f, 0.5f});
        frontButton = &front.AddComponent<Button>();
        SceneObject& back = world.CreateObject("back");
        back.SetLocalPosition({0, 0, 5});
        back.AddComponent<Engine::BoxCollider>(glm::vec3{0}, glm::vec3{2, 2, 0});
        backButton = &back.AddComponent<Button>();
        world.Advance(InputFrame);
    }

    // Down and Up go into separate frames, and the pointer is released at the end, so the next
    // call with the same id is a new press by the primary pointer.
    void Press(glm::vec2 at, std::int64_t id = 1)
    {
        world.Input().PushPointer({id, PointerPhase::Down, at});
        world.Advance(InputFrame);
        world.Input().PushPointer({id, PointerPhase::Up, at});
        world.Advance(InputFrame);
    }

    World world;
    Button* frontButton = nullptr;
    Button* backButton = nullptr;
};

TEST_F(PressFixture, APressGoesToTheNearestColliderUnderThePointer)
{
    Press({100, 100});
    EXPECT_EQ(frontButton->presses, 1);
    EXPECT_EQ(backButton->presses, 0);
    // 80 pixels right of the centre are 0.8 units, outside the front box and still on the back
    // one.
    Press({180, 100}); // beside the small front box, on the large back one
    EXPECT_EQ(frontButton->presses, 1);
    EXPECT_EQ(backButton->presses, 1);
}

TEST_F(PressFixture, DisabledCollidersAndBehavioursGetNoPress)
{
    frontButton->Owner().GetComponent<Engine::BoxCollider>()->SetEnabled(false);
    Press({100, 100});
    EXPECT_EQ(backButton->presses, 1) << "the ray passes the disabled front collider";
    // The back collider stays enabled and is still hit, but its disabled behaviour isn't told, so
    // the count remains 1.
    backButton->SetEnabled(false);
    Press({100, 100});
    EXPECT_EQ(backButton->presses, 1);
}

// Pointer 1 comes down first, in a corner away from the front box, and is the primary one. Pointer
// 2 lies right over that box and still causes no press.
TEST_F(PressFixture, OnlyThePrimaryPointerPresses)
{
    world.Input().PushPointer({1, PointerPhase::Down, {0, 0}});
    world.Input().PushPointer({2, PointerPhase::Down, {100, 100}});
    world.Advance(InputFrame);
    EXPECT_EQ(frontButton->presses, 0);
}

} // namespace
