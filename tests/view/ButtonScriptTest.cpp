// Menu buttons: a press raises the button's type once and sinks the button; presses while it moves
// are ignored; the look swaps once the button has sunk in, and starts from the stored setting.
#include "view/control/ButtonScript.h"

#include "ScreenTestScene.h"
#include "TempFolder.h"
#include "ViewTestWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/tween/TweenSystem.h"
#include "view/control/ButtonType.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace
{

using View::Control::ButtonScript;
using View::Control::ButtonType;

// A toggle on the screen layer with its two looks as children, the primary one active, tagged as
// the game tags its buttons.
struct ButtonScene
{
    explicit ButtonScene(Engine::PreferenceStore* preferences = nullptr, std::string key = {},
                         bool primaryActive = true, bool secondaryActive = false)
    {
        ViewTest::AddScreenCamera(scene.world);
        object = &scene.world.CreateObject("Music Toggle");
        object->SetTag("Button");
        object->SetLayer(Engine::Layer::Screen);
        object->SetLocalPosition({1.0f, 2.0f, 0.0f});
        object->AddComponent<Engine::BoxCollider>(glm::vec3{0.0f}, glm::vec3{2.0f, 1.0f, 0.5f});
        primary = &object->CreateChild("On");
        secondary = &object->CreateChild("Off");
        primary->SetActive(primaryActive);
        secondary->SetActive(secondaryActive);
        button = &object->AddComponent<ButtonScript>(preferences);
        button->ButtonType = ButtonType::MusicToggle;
        button->ButtonShapePrimary = primary;
        button->ButtonShapeSecondary = secondary;
        button->prefsKey = std::move(key);
        button->ButtonPressed.Subscribe([this](ButtonType type) { pressed.push_back(type); });
    }

    void Press()
    {
        ViewTest::QueueTap(scene.world, ViewTest::ScreenPointOf(scene.world, {1.0f, 2.0f, 0.0f}));
    }
    // Both active states: (primary, secondary).
    std::pair<bool, bool> Looks() const { return {primary->ActiveSelf(), secondary->ActiveSelf()}; }

    ViewTest::TestWorld scene;
    Engine::SceneObject* object = nullptr;
    Engine::SceneObject* primary = nullptr;
    Engine::SceneObject* secondary = nullptr;
    ButtonScript* button = nullptr;
    std::vector<ButtonType> pressed;
};

TEST(ButtonScript, APressSinksTheButtonAndPressesWhileItMovesAreIgnored)
{
    ButtonScene s;
    s.scene.world.Advance(ViewTest::Step);
    EXPECT_EQ(ButtonScript::ButtonTransitionTime(s.scene.world), 0.25f);
    EXPECT_EQ(ButtonScript::ButtonEase(s.scene.world), Engine::EaseType::InOutSine);

    s.Press();
    s.scene.world.Advance(ViewTest::Step);
    ASSERT_EQ(s.pressed, std::vector<ButtonType>{ButtonType::MusicToggle});
    const double pressedAt = s.scene.Now();

    // Sinking: a press is ignored and raises nothing.
    s.scene.RunUntil(pressedAt + 0.125);
    EXPECT_GT(s.object->LocalPosition().z, 0.1f);
    s.Press();
    s.scene.world.Advance(ViewTest::Step);
    EXPECT_EQ(s.pressed.size(), 1u);

    // Sunk in all the way: the look has swapped, and the way back starts at once.
    s.scene.RunUntil(pressedAt + 0.25 + ViewTest::Step);
    EXPECT_NEAR(s.object->LocalPosition().z, 0.5f, 3e-3f);
    EXPECT_EQ(s.Looks(), std::make_pair(false, true));
    EXPECT_EQ(s.button->CurrentShape, s.secondary);

    // On the way back: still ignored.
    s.scene.RunUntil(pressedAt + 0.375);
    s.Press();
    s.scene.world.Advance(ViewTest::Step);
    EXPECT_EQ(s.pressed.size(), 1u);

    // Home again, in place, and taking presses.
    s.scene.RunUntil(pressedAt + 0.5 + ViewTest::Step);
    ViewTest::ExpectNear(s.object->LocalPosition(), {1.0f, 2.0f, 0.0f});
    EXPECT_FALSE(Engine::TweenSystem::Of(s.scene.world).IsTweening(*s.object));
    s.Press();
    s.scene.world.Advance(ViewTest::Step);
    EXPECT_EQ(s.pressed.size(), 2u);
    s.scene.RunFor(0.5f + ViewTest::Step);
    EXPECT_EQ(s.Looks(), std::make_pair(true, false)) << "the second press swaps back";
}

TEST(ButtonScript, AnyTweenOnTheButtonsObjectHoldsItsPressesBack)
{
    ButtonScene s;
    s.scene.world.Advance(ViewTest::Step);
    Engine::TweenSystem::Of(s.scene.world).ScaleLocal(*s.object, {1.1f, 1.1f, 1.1f}, 1.0f);
    s.Press();
    s.scene.world.Advance(ViewTest::Step);
    EXPECT_TRUE(s.pressed.empty());
}

TEST(ButtonScript, FollowsTheDefinitionsTimeAndItsOwnDistance)
{
    ButtonScene s;
    s.button->ButtonDistance = -1.0f;
    View::Control::GameDef::GetMutable(s.scene.world).ButtonTransitionTime = 0.5f;
    View::Control::GameDef::GetMutable(s.scene.world).ButtonEase = Engine::EaseType::Linear;
    s.scene.world.Advance(ViewTest::Step);
    s.Press();
    s.scene.world.Advance(ViewTest::Step);
    const double pressedAt = s.scene.Now();
    s.scene.RunUntil(pressedAt + 0.25);
    EXPECT_NEAR(s.object->LocalPosition().z, -0.5f, 1e-3f);
    s.scene.RunUntil(pressedAt + 0.5 + ViewTest::Step);
    EXPECT_EQ(s.Looks(), std::make_pair(false, true)) << "the look swaps only once it has sunk in";
}

TEST(ButtonScript, AButtonWithOneLookKeepsIt)
{
    ButtonScene s;
    s.button->ButtonShapeSecondary = nullptr;
    s.scene.world.Advance(ViewTest::Step);
    s.Press();
    s.scene.RunFor(0.6f);
    EXPECT_EQ(s.pressed.size(), 1u);
    EXPECT_TRUE(s.primary->ActiveSelf());
    EXPECT_EQ(s.button->CurrentShape, s.primary);
}

// The look a toggle starts with, from the value stored under its key, and after one press.
struct StoredLookCase
{
    const char* name;
    std::optional<int> stored; // nullopt: the key is not stored
    bool sceneSecondaryActive; // how the scene made the secondary look (the primary is active)
    std::pair<bool, bool> atStart;
    std::pair<bool, bool> afterPress;
};

class ButtonStoredLook : public testing::TestWithParam<StoredLookCase>
{
};

TEST_P(ButtonStoredLook, StartsFromTheStoredValue)
{
    const StoredLookCase& c = GetParam();
    ViewTest::TempFolder folder;
    Engine::PreferenceStore preferences(folder.path);
    if (c.stored)
        preferences.SetInt("music.status", *c.stored);
    ButtonScene s(&preferences, "music.status", true, c.sceneSecondaryActive);
    s.scene.world.Advance(ViewTest::Step);
    EXPECT_EQ(s.Looks(), c.atStart);
    s.Press();
    s.scene.RunFor(0.5f + 2 * ViewTest::Step);
    EXPECT_EQ(s.Looks(), c.afterPress);
    EXPECT_EQ(preferences.HasKey("music.status"), c.stored.has_value()) << "the button only reads the key";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonStoredLook,
    testing::Values(
        StoredLookCase{"StoredOneShowsTheSecondaryLook", 1, false, {false, true}, {true, false}},
        StoredLookCase{"AnyValueButZeroIsTheSecondaryLook", 7, false, {false, true}, {true, false}},
        StoredLookCase{"StoredZeroShowsThePrimaryLook", 0, true, {true, false}, {false, true}},
        // Without a stored value the scene's looks stay until the first press, which
        // swaps from the primary look.
        StoredLookCase{"MissingKeyKeepsTheScenesLooks", std::nullopt, true, {true, true}, {false, true}}),
    [](const testing::TestParamInfo<StoredLookCase>& param) { return std::string(param.param.name); });

TEST(ButtonScript, WithoutAKeyOrAStoreTheScenesLooksStay)
{
    ViewTest::TempFolder folder;
    Engine::PreferenceStore preferences(folder.path);
    preferences.SetInt("music.status", 1);
    ButtonScene noKey(&preferences, "");
    ButtonScene noStore(nullptr, "music.status");
    noKey.scene.world.Advance(ViewTest::Step);
    noStore.scene.world.Advance(ViewTest::Step);
    EXPECT_EQ(noKey.Looks(), std::make_pair(true, false));
    EXPECT_EQ(noStore.Looks(), std::make_pair(true, false));
}

TEST(ButtonType, ValuesAreTheStoredIntegers)
{
    using View::Control::ButtonTypeFromInt;
    EXPECT_EQ(static_cast<int>(ButtonType::LevelSelect), 0);
    EXPECT_EQ(static_cast<int>(ButtonType::SeeNo), 6);
    for (int value = 0; value < static_cast<int>(View::Control::ButtonTypeCount); ++value)
    {
        const auto type = ButtonTypeFromInt(value);
        ASSERT_TRUE(type.has_value()) << value;
        EXPECT_EQ(static_cast<int>(*type), value);
    }
    EXPECT_EQ(View::Control::ToString(ButtonType::RestartLevel), "RestartLevel");
    EXPECT_EQ(View::Control::ToString(ButtonType::SfxToggle), "SfxToggle");
    EXPECT_EQ(ButtonTypeFromInt(-1), std::nullopt);
    EXPECT_EQ(ButtonTypeFromInt(7), std::nullopt);
}

} // namespace
