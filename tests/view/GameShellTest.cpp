// The game scene as BuildGame assembles it: the objects the shell looks up by tag, the interface
// on the screen layer with its buttons wired, the looks of the toggles from the stored switches,
// the decorations that stand still when asked to (then nothing outside the boards moves once the
// game has started), and the
// development aids behind their switch.
#include "LevelStoreFolder.h"
#include "WholeGame.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/TextLabel.h"
#include "engine/tween/TweenSystem.h"
#include "view/control/FpsCounter.h"
#include "view/control/GameDef.h"
#include "view/control/MenuRotator.h"
#include "view/control/NavigationScript.h"
#include "view/game/CursorView.h"
#include "view/game/SwipeView.h"
#include "view/tween/Oscillator.h"
#include "view/tween/SimpleRotator.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace
{

using View::Control::ButtonType;
using WholeGameTest::WholeGame;

class GameShellTest : public testing::Test
{
protected:
    Testing::LevelStoreFolder _folder;
};

TEST_F(GameShellTest, EveryObjectTheShellLooksUpIsThere)
{
    WholeGame game(_folder.Path());
    const Engine::World& world = game.world;
    EXPECT_NE(world.Roots()[0]->GetComponent<View::Control::GameDef>(), nullptr) << "the definitions first";
    for (const char* tag : {"MainView", "Navigation", "MoveDisplay", "GameAudio", "ScrollHelper", "Settings",
                            "MoveText", "HighscoreText", "HighscoreDisplay", "MainCamera"})
        EXPECT_NE(world.FindWithTag(tag), nullptr) << tag;
    for (const char* tag : {"MusicToggleText", "SfxToggleText", "CreditText", "VersionText"})
    {
        const Engine::SceneObject* object = world.FindWithTag(tag);
        ASSERT_NE(object, nullptr) << tag;
        const auto* label = object->GetComponent<Engine::TextLabel>();
        ASSERT_NE(label, nullptr) << tag;
        EXPECT_FALSE(label->Text().empty()) << tag;
    }
    EXPECT_NE(world.FindWithTag("CreditText")->GetComponent<Engine::TextLabel>()->Text().find('\n'),
              std::string::npos)
        << "the credits take several lines";
    ASSERT_NE(world.ScreenCamera(), nullptr);
    EXPECT_EQ(world.ScreenCamera(), game.shell.ScreenCamera);
    // The navigation holds the move display and the menu.
    const auto& navigation = *game.shell.Navigation;
    ASSERT_NE(navigation.MoveDisplayObject(), nullptr);
    EXPECT_TRUE(navigation.MoveDisplayObject()->IsChildOf(navigation.Owner()));
    EXPECT_EQ(navigation.Menu(), game.shell.Menu);
    EXPECT_EQ(navigation.MainView(), game.shell.List);
    EXPECT_EQ(game.List().SeeTips(), game.shell.Offer);
    EXPECT_EQ(game.List().LevelCount(), Core::Game::Levels::LevelCount());
}

TEST_F(GameShellTest, TheInterfaceIsOnTheScreenLayerAndEveryButtonIsWired)
{
    WholeGame game(_folder.Path());
    const View::Scene::GameShell& shell = game.shell;
    ASSERT_EQ(shell.Buttons.size(), View::Control::ButtonTypeCount);
    for (std::size_t type = 0; type < View::Control::ButtonTypeCount; ++type)
    {
        const auto buttonType = static_cast<ButtonType>(type);
        SCOPED_TRACE(std::string(View::Control::ToString(buttonType)));
        const View::Control::ButtonScript* button = View::Scene::FindButton(shell, buttonType);
        ASSERT_NE(button, nullptr);
        const Engine::SceneObject& object = button->Owner();
        EXPECT_EQ(object.Tag(), "Button");
        EXPECT_EQ(object.LayerInHierarchy(), Engine::Layer::Screen);
        EXPECT_NE(object.GetComponent<Engine::BoxCollider>(), nullptr);
        ASSERT_NE(button->ButtonShapePrimary, nullptr);
        ASSERT_NE(button->ButtonShapeSecondary, nullptr);
        EXPECT_NE(button->ButtonShapePrimary, button->ButtonShapeSecondary);
    }
    // The offer panel's buttons were active when the navigation was made, so all seven are
    // wired; the panel itself is hidden before the first frame.
    EXPECT_EQ(shell.Navigation->WiredButtons(), View::Control::ButtonTypeCount);
    EXPECT_FALSE(shell.Offer->ActiveSelf());
    for (const Engine::SceneObject* object :
         {shell.Settings, shell.ScrollHelper, shell.Offer, &shell.Navigation->Owner(),
          shell.Navigation->MoveDisplayObject()})
        EXPECT_EQ(object->LayerInHierarchy(), Engine::Layer::Screen) << object->Name();
    EXPECT_EQ(game.List().Owner().LayerInHierarchy(), Engine::Layer::World);
    // The menu: level select in front, settings behind.
    EXPECT_EQ(shell.Menu->TopButton, View::Scene::FindButton(shell, ButtonType::LevelSelect));
    EXPECT_EQ(shell.Menu->BottomButton, View::Scene::FindButton(shell, ButtonType::Settings));
    // The toggles keep the player's switches.
    EXPECT_EQ(View::Scene::FindButton(shell, ButtonType::MusicToggle)->prefsKey, "music.status");
    EXPECT_EQ(View::Scene::FindButton(shell, ButtonType::SfxToggle)->prefsKey, "sfx.status");
}

TEST_F(GameShellTest, TheTogglesShowTheStoredSwitchesAndAPressSwitchesTheSoundOff)
{
    {
        Engine::PreferenceStore stored(_folder.Path());
        stored.SetInt("music.status", 1);
        stored.SetInt("sfx.status", 0);
    }
    WholeGame game(_folder.Path());
    const View::Control::ButtonScript* music = View::Scene::FindButton(game.shell, ButtonType::MusicToggle);
    const View::Control::ButtonScript* sfx = View::Scene::FindButton(game.shell, ButtonType::SfxToggle);
    EXPECT_TRUE(music->ButtonShapeSecondary->ActiveSelf()) << "music off: the off look";
    EXPECT_FALSE(music->ButtonShapePrimary->ActiveSelf());
    EXPECT_TRUE(sfx->ButtonShapePrimary->ActiveSelf()) << "sound on: the on look";
    EXPECT_FALSE(sfx->ButtonShapeSecondary->ActiveSelf());

    // The settings panel slides in (its button sits on the menu's back face, but the action is the
    // navigation's) and the sound toggle is pressed on the screen.
    game.Run(1.0f);
    game.shell.Navigation->ToggleSettings();
    game.Run(1.0f);
    EXPECT_NEAR(game.shell.Settings->LocalPosition().x, 0.0f, 1e-3f);
    game.Press(ButtonType::SfxToggle);
    game.Run(1.0f);
    EXPECT_EQ(game.preferences.GetInt("sfx.status"), 1);
    EXPECT_TRUE(sfx->ButtonShapeSecondary->ActiveSelf());
}

TEST_F(GameShellTest, WithTheDecorationsStillNothingButTheBoardsMovesOnceTheGameHasStarted)
{
    for (const bool motion : {true, false})
    {
        SCOPED_TRACE(motion ? "moving decorations" : "still decorations");
        Testing::LevelStoreFolder folder;
        Engine::PreferenceStore preferences(folder.Path());
        View::Control::LocalAnalyticsService analytics(folder.Path());
        Core::Game::Levels::Install(folder.Path());
        Engine::World world;
        world.SetScreen({720, 1280, Engine::Screen::DefaultDpi});
        View::Scene::ShellSetup setup;
        setup.Scene.Preferences = &preferences;
        setup.Analytics = &analytics;
        setup.DecorativeMotion = motion;
        const View::Scene::GameShell shell = View::Scene::BuildGame(world, setup);
        ASSERT_FALSE(shell.Decorations.empty());
        for (const Engine::SceneObject* decoration : shell.Decorations)
        {
            EXPECT_EQ(decoration->GetComponent<View::Tween::SimpleRotator>() != nullptr, motion);
            EXPECT_EQ(decoration->GetComponent<View::Tween::Oscillator>() != nullptr, motion);
            EXPECT_EQ(decoration->LayerInHierarchy(), Engine::Layer::World);
            EXPECT_GT(decoration->Position().z, 0.0f) << "behind the boards";
        }
        // The start: the board's appear wave, the camera's fit, the menu's turn, the music's fade.
        world.AdvanceFor(10.0f, WholeGameTest::Frame);
        // What still animates outside the boards (the played board's final node pulses for ever,
        // and a tutorial's cursor shows its swipe again and again: that is the game's own).
        std::vector<std::string> moving;
        const Engine::TweenSystem& tweens = Engine::TweenSystem::Of(world);
        const Engine::SceneObject& list = shell.List->Owner();
        const std::function<void(const Engine::SceneObject&)> visit = [&](const Engine::SceneObject& object)
        {
            if (&object == &list)
                return;
            if (tweens.IsTweening(object))
                moving.push_back(object.Name());
            for (const auto& child : object.Children())
                visit(*child);
        };
        for (const auto& root : world.Roots())
            visit(*root);
        if (motion)
            EXPECT_EQ(moving.size(), shell.Decorations.size()) << "the decorations sway on";
        else
            EXPECT_TRUE(moving.empty()) << moving.front();
        Core::Game::Levels::Flush();
    }
}

TEST_F(GameShellTest, TheDevelopmentAidsComeOnlyWhenAskedFor)
{
    for (const bool dev : {false, true})
    {
        Testing::LevelStoreFolder folder;
        WholeGame game(folder.Path(), dev);
        EXPECT_EQ(game.world.FindComponent<View::Control::FpsCounter>() != nullptr, dev);
        EXPECT_EQ(game.world.FindComponent<View::Game::CursorView>() != nullptr, dev);
        EXPECT_EQ(game.world.FindComponent<View::Game::SwipeView>() != nullptr, dev);
    }
}

} // namespace
