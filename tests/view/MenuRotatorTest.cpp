// The two-faced menu: it flips forward half a turn to show the other face; only the shown face's
// button takes presses, and the flip counts as running for its delay and its turn, even a turn of 0.
#include "view/control/MenuRotator.h"

#include "ViewTestWorld.h"
#include "engine/physics/BoxCollider.h"
#include "view/control/ButtonScript.h"

#include <gtest/gtest.h>
#include <string>

namespace
{

using View::Control::ButtonScript;
using View::Control::MenuRotator;

// The pointers refer to objects that live in the world held by scene, so they are good only while
// this struct lives. Both buttons are assigned before the first Advance, which each test makes
// before it reads which face is usable.
struct MenuScene
{
    MenuScene()
    {
        menu = &scene.world.CreateObject("Menu");
        menu->SetLocalPosition({3.0f, 1.0f, 0.0f});
        top = &AddButton("Level Select", {0.0f, 0.0f, -0.5f});
        bottom = &AddButton("Settings", {0.0f, 0.0f, 0.5f});
        // Half a turn about x makes this button face out of the back, so it comes upright once the
        // menu has turned by 180 degrees.
        bottom->Owner().SetLocalEulerAngles({180.0f, 0.0f, 0.0f});
        rotator = &menu->AddComponent<MenuRotator>();
        rotator->TopButton = top;
        rotator->BottomButton = bottom;
    }

    ButtonScript& AddButton(std::string name, glm::vec3 position)
    {
        Engine::SceneObject& object = menu->CreateChild(std::move(name));
        object.SetLocalPosition(position);
        object.AddComponent<Engine::BoxCollider>();
        return object.AddComponent<ButtonScript>();
    }

    // A button counts as usable when its collider is enabled. The lookup is dereferenced
    // unchecked, so pass only buttons made by AddButton, which adds the collider.
    static bool Usable(const ButtonScript* button)
    {
        return button->Owner().GetComponent<Engine::BoxCollider>()->Enabled();
    }
    // (front usable, back usable)
    std::pair<bool, bool> Usable() const { return {Usable(top), Usable(bottom)}; }
    float Angle() const { return ViewTest::AngleAboutX(menu->LocalRotation()); }

    ViewTest::TestWorld scene;
    Engine::SceneObject* menu = nullptr;
    ButtonScript* top = nullptr;
    ButtonScript* bottom = nullptr;
    MenuRotator* rotator = nullptr;
};

TEST(MenuRotator, StartsWithTheFrontFaceUsable)
{
    MenuScene s;
    s.scene.world.Advance(ViewTest::Step);
    EXPECT_EQ(s.Usable(), std::make_pair(true, false));
    EXPECT_FALSE(s.rotator->IsTweening());
    EXPECT_EQ(s.rotator->CurrentRotation(), 0.0f);
}

TEST(MenuRotator, FlipsForwardToEachFaceAndEnablesItsButtonWhenTheFlipEnds)
{
    MenuScene s;
    s.scene.world.Advance(ViewTest::Step);
    // Times are absolute and taken just before the request: the delay ends at t0 + 0.2 and the
    // turn of 0.6 s at t0 + 0.8, which puts its middle at t0 + 0.5.
    const double t0 = s.scene.Now();

    s.rotator->ShowSettingsButtons();
    EXPECT_EQ(s.Usable(), std::make_pair(false, false)) << "the face being left loses its button at once";
    s.scene.RunUntil(t0 + 0.2 - ViewTest::Step);
    EXPECT_EQ(s.Angle(), 0.0f) << "nothing turns during the delay";
    s.scene.RunUntil(t0 + 0.5);
    EXPECT_NEAR(s.Angle(), 90.0f, 0.5f) << "half way at half time (the back swing is symmetric)";
    EXPECT_EQ(s.Usable(), std::make_pair(false, false));
    EXPECT_TRUE(s.rotator->IsTweening());
    // At 128 frames a second 0.8 s is 102.4 frames, so the end falls between two frames; two spare
    // steps let the finishing frame run.
    s.scene.RunUntil(t0 + 0.8 + 2 * ViewTest::Step);
    EXPECT_FALSE(s.rotator->IsTweening());
    EXPECT_NEAR(s.Angle(), 180.0f, 1e-2f);
    EXPECT_EQ(s.Usable(), std::make_pair(false, true));
    EXPECT_EQ(s.rotator->CurrentRotation(), 180.0f);
    ViewTest::ExpectNear(s.menu->LocalPosition(), {3.0f, 1.0f, 0.0f});

    // Back to the front face: on forward, through 270, not back through 90.
    const double t1 = s.scene.Now();
    s.rotator->ShowLevelButtons();
    EXPECT_EQ(s.Usable(), std::make_pair(false, false));
    s.scene.RunUntil(t1 + 0.5);
    EXPECT_NEAR(s.Angle(), 270.0f, 0.5f);
    s.scene.RunUntil(t1 + 0.8 + 2 * ViewTest::Step);
    EXPECT_NEAR(std::fmod(s.Angle() + 180.0f, 360.0f), 180.0f, 1e-2f); // 0, seen from either side
    EXPECT_EQ(s.Usable(), std::make_pair(true, false));
    EXPECT_EQ(s.rotator->CurrentRotation(), 0.0f);
}

// Asking for the face already shown turns by 0 degrees, but the flip still takes 0.8 s.
TEST(MenuRotator, AFlipToTheShownFaceStillRunsItsDelayAndTurn)
{
    for (const bool back : {false, true})
    {
        SCOPED_TRACE(back ? "back face" : "front face");
        MenuScene s;
        s.scene.world.Advance(ViewTest::Step);
        if (back)
        {
            s.rotator->ShowSettingsButtons();
            // One second outlasts the 0.8 s flip, so the baseline below is read from a menu at
            // rest on its back face.
            s.scene.RunFor(1.0f);
        }
        const float angle = s.Angle();
        const auto usable = s.Usable();
        const double t0 = s.scene.Now();
        back ? s.rotator->ShowSettingsButtons() : s.rotator->ShowLevelButtons();
        // With no visible turn, IsTweening is what tells that the flip still runs, so it is
        // checked one step before the end and again just after it.
        s.scene.RunUntil(t0 + 0.8 - ViewTest::Step);
        EXPECT_TRUE(s.rotator->IsTweening());
        EXPECT_NEAR(s.Angle(), angle, 1e-3f);
        s.scene.RunUntil(t0 + 0.8 + 2 * ViewTest::Step);
        EXPECT_FALSE(s.rotator->IsTweening());
        EXPECT_NEAR(s.Angle(), angle, 1e-3f);
        EXPECT_EQ(s.Usable(), usable);
    }
}

// A flip asked for while another runs replaces it: the menu ends on the face asked for last, with
// only that face's button usable, having turned forward only.
TEST(MenuRotator, AFlipDuringAFlipEndsOnTheLastFaceAskedFor)
{
    struct Case
    {
        const char* name;
        bool firstToBack;
        // Seconds between the two requests: 0.1 falls in the 0.2 s delay of the first flip, 0.3
        // and 0.5 in its turn, which would last until 0.8.
        double secondAfter;
        float endAngle;
        std::pair<bool, bool> endUsable;
    };
    for (const Case& c :
         {Case{"the 0 degree start turn, then the back face", false, 0.3, 180.0f, {false, true}},
          Case{"half way to the back, then the front", true, 0.5, 0.0f, {true, false}},
          Case{"during the delay to the back, then the front", true, 0.1, 0.0f, {true, false}}})
    {
        SCOPED_TRACE(c.name);
        MenuScene s;
        s.scene.world.Advance(ViewTest::Step);
        const double t0 = s.scene.Now();
        c.firstToBack ? s.rotator->ShowSettingsButtons() : s.rotator->ShowLevelButtons();
        s.scene.RunUntil(t0 + c.secondAfter);
        const float before = s.Angle();
        c.firstToBack ? s.rotator->ShowLevelButtons() : s.rotator->ShowSettingsButtons();
        EXPECT_EQ(s.Usable(), std::make_pair(false, false));
        float previous = before;
        float turned = 0.0f;
        for (int frame = 0; frame < 128; ++frame) // 1 s
        {
            s.scene.world.Advance(ViewTest::Step);
            // The angle wraps at 360, so a forward step from 359 to 1 reads as -358; adding 360
            // restores the true 2 degrees.
            float step = s.Angle() - previous;
            if (step < -180.0f)
                step += 360.0f;
            turned += step;
            previous = s.Angle();
            // Checked on every frame, so that the replaced flip is caught if it enables its own
            // button when its time runs out. The end face must be usable in the very frame in
            // which the tween stops.
            EXPECT_EQ(s.Usable(), s.rotator->IsTweening() ? std::make_pair(false, false) : c.endUsable);
        }
        EXPECT_FALSE(s.rotator->IsTweening());
        // Adding 540, which is 180 and a full turn, keeps the dividend positive and puts a match
        // at 180, away from the wrap: 359.995 against 0 gives 899.995, then 179.995.
        EXPECT_NEAR(std::fmod(s.Angle() - c.endAngle + 540.0f, 360.0f), 180.0f, 1e-2f);
        EXPECT_EQ(s.Usable(), c.endUsable);
        EXPECT_EQ(s.rotator->CurrentRotation(), c.endAngle);
        EXPECT_GE(turned, -10.0f) << "only the back swing of the ease turns the menu backwards";
    }
}

} // namespace
