/*
 * Turns a SceneChoice into one of three scenes, then answers questions about a scene that is
 * already running. The two single-level scenes return no shell, so a caller can tell from the
 * result whether the whole game was built. The level and node lookups need only the world, while
 * the button lookup also needs the shell that BuildScene returned. Nothing is kept between calls.
 */
#include "app/Scene.h"

#include "app/PlayLevel.h"
#include "app/ShowLevel.h"
#include "engine/World.h"
#include "engine/camera/Camera.h"
#include "platform/SoundSynth.h"
#include "view/control/ButtonScript.h"
#include "view/control/ScrollView.h"
#include "view/game/PuzzleScale.h"
#include "view/scene/GameScene.h"
#include "view/scene/GameShell.h"

#include <utility>

namespace App
{

std::optional<View::Scene::GameShell> BuildScene(Engine::World& world, const SceneChoice& choice,
                                                 const SceneServices& services)
{
    View::Scene::SceneSetup setup;
    setup.MusicClips = Platform::SoundSynth::MusicClips();
    setup.SfxClips = Platform::SoundSynth::EffectClips();
    // This is the address of the store itself, not of the reference in `services`, so the
    // SceneServices struct need not outlive this call.
    setup.Preferences = &services.Preferences;
    // Level 0 counts as asked for, and PlayLevel wins when both levels are set: PlayLevel 0 with
    // ShowLevel 3 plays level 0.
    if (choice.PlayLevel >= 0)
    {
        PlayLevel::Build(world, setup, choice.PlayLevel);
        return std::nullopt;
    }
    else if (choice.ShowLevel >= 0)
    {
        ShowLevel::Build(world, setup, choice.ShowLevel, choice.TakeAwayAfter);
        return std::nullopt;
    }
    {
        View::Scene::ShellSetup game;
        game.Scene = std::move(setup);
        game.Analytics = &services.Analytics;
        game.AdGameId = choice.AdGameId;
        game.DecorativeMotion = choice.DecorativeMotion;
        game.Dev = choice.Dev;
        return View::Scene::BuildGame(world, game);
    }
}

namespace
{

const View::Control::ScrollView* GameList(const Engine::World& world)
{
    const Engine::SceneObject* list = world.FindWithTag("MainView");
    return list != nullptr ? list->GetComponent<View::Control::ScrollView>() : nullptr;
}

} // namespace

int SelectedLevel(const Engine::World& world)
{
    const View::Control::ScrollView* list = GameList(world);
    return list != nullptr ? list->SelectedLevel() : -1;
}

std::optional<glm::vec2> NodeOnScreen(const Engine::World& world, int x, int y)
{
    const View::Control::ScrollView* list = GameList(world);
    // A missing list, board or layout passes null down this chain, so the one check on `layout`
    // below also covers `board`.
    const Engine::SceneObject* board = list != nullptr ? list->LevelObject(list->SelectedLevel()) : nullptr;
    const auto* layout = board != nullptr ? board->GetComponent<View::Game::PuzzleScale>() : nullptr;
    if (layout == nullptr || world.MainCamera() == nullptr)
    {
        return std::nullopt;
    }
    // The grid point becomes a board-local point, then a world point, then pixels.
    const glm::vec2 local = layout->Scale({static_cast<float>(x), static_cast<float>(y)});
    const glm::vec3 screen = world.MainCamera()->WorldToScreenPoint(board->TransformPoint({local, 0.0f}));
    return glm::vec2{screen.x, screen.y};
}

std::optional<glm::vec2> ButtonOnScreen(const Engine::World& world, const View::Scene::GameShell& game,
                                        View::Control::ButtonType type)
{
    const View::Control::ButtonScript* button = View::Scene::FindButton(game, type);
    if (button == nullptr || world.ScreenCamera() == nullptr)
    {
        return std::nullopt;
    }
    // Buttons are projected through the screen camera, whereas nodes go through the main one.
    const glm::vec3 screen = world.ScreenCamera()->WorldToScreenPoint(button->Owner().Position());
    return glm::vec2{screen.x, screen.y};
}

} // namespace App
