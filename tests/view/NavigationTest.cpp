// The navigation: buttons pressed on the screen reach their actions on the level list, the play and
// list layouts slide the move display, the scroll helper and the menu, and the settings panel
// slides in with the level list pushed aside, freezing it.
#include "FlowScene.h"
#include "LevelStoreFolder.h"
#include "view/control/GameAudio.h"

#include <gtest/gtest.h>

namespace
{

using FlowTest::FlowGame;
using FlowTest::PackText;

std::string ThreeLevels(int current = 1)
{
    return PackText({FlowTest::Square(0), FlowTest::Square(1), FlowTest::Square(2)}, current);
}

void ExpectAt(const Engine::SceneObject& object, glm::vec3 expected, const char* what)
{
    const glm::vec3 at = object.LocalPosition();
    EXPECT_NEAR(at.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(at.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(at.z, expected.z, 1e-4f) << what;
}

TEST(Navigation, ThePlayAndListLayoutsSlideTheirPartsInAndOut)
{
    Testing::LevelStoreFolder folder(ThreeLevels());
    FlowGame game(folder.Path());
    const glm::vec3 display{0.0f, 8.0f, 0.0f};
    const glm::vec3 helper{0.0f, -6.0f, 0.0f};
    const glm::vec3 menu{3.0f, -8.0f, 0.0f};

    // Start: everything off screen, then the play layout slides in after 0.2 s, over 1 s.
    ExpectAt(*game.moveDisplay, display + glm::vec3(-4.0f, 1.5f, 0.0f), "display at start");
    ExpectAt(*game.scrollHelper, helper + glm::vec3(5.0f, 0.0f, 0.0f), "helper at start");
    ExpectAt(*game.menu, menu + glm::vec3(3.0f, 1.5f, 0.0f), "menu at start");
    game.Run(0.15f);
    ExpectAt(*game.moveDisplay, display + glm::vec3(-4.0f, 1.5f, 0.0f), "display waiting");
    game.Run(0.6f);
    EXPECT_GT(game.moveDisplay->LocalPosition().x, -4.0f);
    EXPECT_LT(game.moveDisplay->LocalPosition().x, 0.0f);
    game.Run(0.5f);
    ExpectAt(*game.moveDisplay, display, "display in");
    ExpectAt(*game.scrollHelper, helper + glm::vec3(5.0f, 0.0f, 0.0f), "helper out");
    ExpectAt(*game.menu, menu, "menu in");
    EXPECT_EQ(game.rotator->CurrentRotation(), 0.0f);

    // The list layout: the display out, the helper in, the menu where it is, on its back face.
    game.nav->Hide();
    game.Run(1.25f);
    ExpectAt(*game.moveDisplay, display + glm::vec3(-4.0f, 1.5f, 0.0f), "display out");
    ExpectAt(*game.scrollHelper, helper, "helper in");
    ExpectAt(*game.menu, menu, "menu stays");
    EXPECT_EQ(game.rotator->CurrentRotation(), 180.0f);

    game.nav->Show();
    EXPECT_TRUE(game.nav->IsTweening());
    game.Run(1.25f);
    ExpectAt(*game.moveDisplay, display, "display back");
    ExpectAt(*game.scrollHelper, helper + glm::vec3(5.0f, 0.0f, 0.0f), "helper back out");
    EXPECT_EQ(game.rotator->CurrentRotation(), 0.0f);
    EXPECT_FALSE(game.nav->IsTweening());
}

TEST(Navigation, TheSettingsPanelSlidesInOnceWithinItsSlideAndFreezesTheList)
{
    Testing::LevelStoreFolder folder(ThreeLevels());
    FlowGame game(folder.Path());
    game.Unlock();
    game.Run(1.5f);
    game.Press(*game.levelSelect);
    game.Run(1.5f); // the menu has turned to the settings button
    ASSERT_TRUE(game.scroll->ScrollEnabled());

    game.Press(*game.settingsButton);
    game.world.Advance(FlowTest::Frame);
    const float height = game.mainView->Position().y;
    EXPECT_TRUE(game.nav->SettingsShown());
    EXPECT_FALSE(game.scroll->ScrollEnabled());
    // A second toggle within the 0.4 s slide is ignored.
    game.Run(0.2f);
    game.scroll->ToggleSettings();
    EXPECT_TRUE(game.nav->SettingsShown());
    game.Run(0.25f);
    EXPECT_NEAR(game.mainView->LocalPosition().x, -40.0f, 1e-4f);
    EXPECT_NEAR(game.settings->LocalPosition().x, 0.0f, 1e-4f);
    // Frozen: the list does not follow a pan while the panel shows.
    game.Pan({300.0f, 0.0f});
    game.Run(0.5f);
    EXPECT_FLOAT_EQ(game.mainView->Position().y, height);

    game.scroll->ToggleSettings();
    EXPECT_TRUE(game.scroll->ScrollEnabled());
    game.Run(0.45f);
    EXPECT_FALSE(game.nav->SettingsShown());
    EXPECT_NEAR(game.mainView->LocalPosition().x, 0.0f, 1e-4f);
    EXPECT_NEAR(game.settings->LocalPosition().x, 40.0f, 1e-4f);
}

TEST(Navigation, ButtonsReachTheirActionsOnTheLevelList)
{
    Testing::LevelStoreFolder folder(ThreeLevels());
    FlowGame game(folder.Path());
    game.Run(3.0f);
    View::Control::GameAudio& audio = *game.scene.Audio;
    ASSERT_TRUE(audio.MusicEnabled());
    ASSERT_TRUE(audio.SfxEnabled());

    game.Press(*game.musicToggle);
    game.world.Advance(FlowTest::Frame);
    EXPECT_FALSE(audio.MusicEnabled());
    EXPECT_EQ(game.preferences.GetInt("music.status"), 1);
    game.Press(*game.sfxToggle);
    game.world.Advance(FlowTest::Frame);
    EXPECT_FALSE(audio.SfxEnabled());
    EXPECT_EQ(game.preferences.GetInt("sfx.status"), 1);

    const Core::Game::Puzzle* before = game.State(1)->Puzzle();
    game.Press(*game.restart);
    game.world.Advance(FlowTest::Frame);
    EXPECT_NE(game.State(1)->Puzzle(), before);

    // The table holds an action for every button type.
    for (std::size_t type = 0; type < View::Control::ButtonTypeCount; ++type)
    {
        EXPECT_TRUE(View::Control::NavigationScript::ButtonActions().contains(
            static_cast<View::Control::ButtonType>(type)))
            << type;
    }
}

} // namespace
