#pragma once

#include "../levels/LevelFixtures.h"
#include "SceneClips.h"
#include "ViewTestWorld.h"
#include "core/game/LevelParser.h"
#include "core/game/LevelSer.h"
#include "core/game/Levels.h"
#include "engine/World.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/camera/Camera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/TextLabel.h"
#include "tools/levels/Solver.h"
#include "view/control/BoardInput.h"
#include "view/control/ButtonScript.h"
#include "view/control/LocalAdService.h"
#include "view/control/LocalAnalyticsService.h"
#include "view/control/MenuRotator.h"
#include "view/control/MoveDisplay.h"
#include "view/control/NavigationScript.h"
#include "view/control/ScrollView.h"
#include "view/game/BoardAction.h"
#include "view/game/PuzzleInfo.h"
#include "view/game/PuzzleScale.h"
#include "view/game/PuzzleSpawner.h"
#include "view/game/PuzzleState.h"
#include "view/items/NodeView.h"
#include "view/scene/GameScene.h"
#include "view/scene/PlayBoard.h"

#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace FlowTest
{

using Core::Data::Direction;
using Core::Data::Point;
using Core::Data::PointDir;
using View::Control::ButtonType;

inline constexpr float Frame = 1.0f / 64.0f;

// Level shapes by height in grid steps.
// Two steps high, won in a few moves.
inline Core::Game::Level Square(int number)
{
    Fixtures::LevelValues values;
    values.name = "Square " + std::to_string(number);
    values.number = number;
    return Fixtures::MakeLevel(values);
}
// Three steps high.
inline Core::Game::Level Tall(int number)
{
    Fixtures::LevelValues values;
    values.name = "Tall " + std::to_string(number);
    values.number = number;
    values.nodes = {{0, 0}, {2, 0}, {2, 3}};
    values.finalNode = {2, 3};
    return Fixtures::MakeLevel(values);
}
// One row: no height at all.
inline Core::Game::Level Flat(int number)
{
    Fixtures::LevelValues values;
    values.name = "Flat " + std::to_string(number);
    values.number = number;
    values.nodes = {{0, 0}, {2, 0}, {4, 0}};
    values.finalNode = {4, 0};
    return Fixtures::MakeLevel(values);
}
// An arc in no field: the board builder refuses it.
inline Core::Game::Level Broken(int number)
{
    Fixtures::LevelValues values;
    values.name = "Broken " + std::to_string(number);
    values.number = number;
    values.arcs = {{{0, 0}, Direction::Up}};
    return Fixtures::MakeLevel(values);
}

// The saved pack's text for these levels, opening at level current, in this language with these
// interface texts (null for none).
inline std::string PackText(const std::vector<Core::Game::Level>& levels, int current = 0,
                            const std::string& language = "default",
                            std::shared_ptr<const Core::Game::PackLocalization> localization = nullptr)
{
    Core::Game::LevelPackSer ser;
    std::vector<Core::Game::LevelSer> list;
    for (const Core::Game::Level& level : levels)
        list.push_back(Core::Game::LevelSer::Create(level));
    ser.SetLevels(std::move(list));
    ser.SetCurrentLevel(current);
    ser.SetCurrentLanguage(language);
    ser.SetLocalization(std::move(localization));
    return Core::Game::LevelParser::WriteLevelPack(ser);
}

// The game's shell around the level list, on a data folder: the level store, the preference store
// and the analytics file live there, so a second FlowGame on the same folder is the game started
// again. A 720 x 1280 screen at 160 dpi; the main camera of the game scene and a screen camera
// for the interface, which holds the navigation (the move display, the two-faced menu with the
// level select button in front and the settings button behind, the restart button), the scroll
// helper, the settings panel with its toggles and labels, and the offer panel with its two
// buttons. The ad service is ready ReadyDelay after start and its videos last VideoLength.
struct FlowGame
{
    static constexpr float ReadyDelay = 0.1f;
    static constexpr float VideoLength = 1.0f;

    explicit FlowGame(const std::string& folder, std::string adGameId = "1234567")
        : preferences(folder), analytics(std::make_unique<View::Control::LocalAnalyticsService>(folder))
    {
        Core::Game::Levels::Install(folder);
        world.SetScreen({720, 1280, Engine::Screen::DefaultDpi});
        world.AddSystem<Engine::AudioPlayer>(backend);
        scene = View::Scene::BuildScene(world, ViewTest::SceneSetupWith(preferences));

        Engine::SceneObject& eye = world.CreateObject("Screen Camera");
        eye.SetLocalPosition({0.0f, 0.0f, -10.0f});
        auto& screenCamera = eye.AddComponent<Engine::Camera>();
        screenCamera.SetLayer(Engine::Layer::Screen);
        screenCamera.SetOrthographicSize(10.0f);

        Engine::SceneObject& adObject = world.CreateObject("Ads");
        adObject.SetLayer(Engine::Layer::Screen);
        ads = &adObject.AddComponent<View::Control::LocalAdService>();
        ads->ReadyDelay = ReadyDelay;
        ads->VideoLength = VideoLength;

        BuildInterface();

        mainView = &world.CreateObject("MainView");
        mainView->SetTag("MainView");
        scroll = &mainView->AddComponent<View::Control::ScrollView>(preferences, ads, analytics.get());
        scroll->PuzzleGameTemplate = View::Scene::MakePlayBoard(scene.Templates);
        scroll->gameId = std::move(adGameId);
        scroll->SetSeeTips(seeTips);
        world.AwakePending();
        world.Advance(Frame);
    }

    // --- The interface ------------------------------------------------------------------------
    Engine::SceneObject& Tagged(Engine::SceneObject* parent, const std::string& name, const std::string& tag,
                                glm::vec3 position)
    {
        Engine::SceneObject& object = world.CreateObject(name, parent);
        object.SetTag(tag);
        object.SetLayer(Engine::Layer::Screen);
        object.SetLocalPosition(position);
        return object;
    }

    View::Control::ButtonScript& Button(Engine::SceneObject* parent, const std::string& name, ButtonType type,
                                        glm::vec3 position, std::string key = {})
    {
        Engine::SceneObject& object = Tagged(parent, name, "Button", position);
        object.AddComponent<Engine::BoxCollider>(glm::vec3{0.0f}, glm::vec3{1.5f, 1.0f, 0.4f});
        Engine::SceneObject& on = object.CreateChild("On");
        Engine::SceneObject& off = object.CreateChild("Off");
        off.SetActive(false);
        auto& button = object.AddComponent<View::Control::ButtonScript>(&preferences);
        button.ButtonType = type;
        button.ButtonShapePrimary = &on;
        button.ButtonShapeSecondary = &off;
        button.prefsKey = std::move(key);
        return button;
    }

    Engine::TextLabel& Label(Engine::SceneObject* parent, const std::string& tag, const std::string& text)
    {
        auto& label = Tagged(parent, tag, tag, {0.0f, 0.0f, 0.0f}).AddComponent<Engine::TextLabel>();
        label.SetText(text);
        return label;
    }

    void BuildInterface()
    {
        navigation = &Tagged(nullptr, "Navigation", "Navigation", {0.0f, 0.0f, 0.0f});
        nav = &navigation->AddComponent<View::Control::NavigationScript>();
        moveDisplay = &Tagged(navigation, "MoveDisplay", "MoveDisplay", {0.0f, 8.0f, 0.0f});
        moveDisplay->AddComponent<View::Control::MoveDisplay>();
        Label(moveDisplay, "MoveText", "0");
        Engine::SceneObject& best =
            Tagged(moveDisplay, "HighscoreDisplay", "HighscoreDisplay", {1.0f, 0.0f, 0.0f});
        Label(&best, "HighscoreText", "0");

        menu = &Tagged(navigation, "Menu", "", {3.0f, -8.0f, 0.0f});
        levelSelect = &Button(menu, "LevelSelect", ButtonType::LevelSelect, {0.0f, 0.0f, -0.5f});
        settingsButton = &Button(menu, "SettingsButton", ButtonType::Settings, {0.0f, 0.0f, 0.5f});
        settingsButton->Owner().SetLocalEulerAngles({180.0f, 0.0f, 0.0f});
        rotator = &menu->AddComponent<View::Control::MenuRotator>();
        rotator->TopButton = levelSelect;
        rotator->BottomButton = settingsButton;
        restart = &Button(navigation, "Restart", ButtonType::RestartLevel, {-3.0f, -8.0f, 0.0f});

        scrollHelper = &Tagged(nullptr, "ScrollHelper", "ScrollHelper", {0.0f, -6.0f, 0.0f});

        settings = &Tagged(nullptr, "Settings", "Settings", {40.0f, 0.0f, 0.0f});
        musicToggle =
            &Button(settings, "MusicToggle", ButtonType::MusicToggle, {0.0f, 2.0f, 0.0f}, "music.status");
        sfxToggle = &Button(settings, "SfxToggle", ButtonType::SfxToggle, {0.0f, -2.0f, 0.0f}, "sfx.status");
        labels = {&Label(settings, "MusicToggleText", "Music"), &Label(settings, "SfxToggleText", "Sound"),
                  &Label(settings, "CreditText", "Credits"), &Label(settings, "VersionText", "Version")};

        seeTips = &Tagged(nullptr, "SeeTips", "", {0.0f, 0.0f, 0.0f});
        seeOk = &Button(seeTips, "SeeOk", ButtonType::SeeOk, {-2.0f, 0.0f, 0.0f});
        seeNo = &Button(seeTips, "SeeNo", ButtonType::SeeNo, {2.0f, 0.0f, 0.0f});
    }

    // --- Running ------------------------------------------------------------------------------
    void Run(float seconds)
    {
        for (long frames = std::lround(seconds / Frame); frames > 0; --frames)
            world.Advance(Frame);
    }
    double Now() const { return world.Time().Now(); }

    // A press on a button of the interface, taking effect in the next frame.
    void Press(const View::Control::ButtonScript& button)
    {
        const glm::vec3 screen = world.ScreenCamera()->WorldToScreenPoint(button.Owner().Position());
        Tap({screen.x, screen.y});
    }
    // A quick press and release at a screen point, fed now; the next frame sees it.
    void Tap(glm::vec2 screenPoint)
    {
        world.Input().PushPointer({Engine::PointerEvent::MouseId, Engine::PointerPhase::Down, screenPoint});
        world.Input().PushPointer({Engine::PointerEvent::MouseId, Engine::PointerPhase::Up, screenPoint});
    }
    void Pointer(Engine::PointerPhase phase, glm::vec2 position)
    {
        world.Input().PushPointer({Engine::PointerEvent::MouseId, phase, position});
        world.Advance(Frame);
    }
    // A pan whose finger moves by the given amounts (pixels, y up) on successive frames, then lifts
    // where it stands.
    void Pan(const std::vector<float>& moves, glm::vec2 start = {360.0f, 300.0f})
    {
        Pointer(Engine::PointerPhase::Down, start);
        glm::vec2 at = start;
        for (const float dy : moves)
        {
            at.y += dy;
            Pointer(Engine::PointerPhase::Move, at);
        }
        Pointer(Engine::PointerPhase::Up, at);
    }

    // The reward flag as a finished video leaves it, then list mode once the menu has turned.
    void Unlock() { preferences.SetInt("RewardVideoC", 2); }
    void EnterList()
    {
        Run(1.0f); // the menu's first turn
        scroll->EnableScroll();
        Run(5.0f); // the zoom, the menu's turn, and the first push settled by the magnet
    }

    // --- Boards -------------------------------------------------------------------------------
    View::Game::PuzzleState* State(int level) const
    {
        Engine::SceneObject* object = scroll->LevelObject(level);
        return object != nullptr ? object->GetComponent<View::Game::PuzzleState>() : nullptr;
    }
    bool Built(int level) const
    {
        Engine::SceneObject* object = scroll->LevelObject(level);
        return object != nullptr && object->GetComponent<View::Game::PuzzleSpawner>()->HasBoard();
    }
    View::Game::PuzzleInfo* Info(int level) const
    {
        return scroll->LevelObject(level)->GetComponentInChildren<View::Game::PuzzleInfo>();
    }

    // Plays the level tool's solution of the selected level through its move queue; returns the
    // time of the win.
    std::optional<double> WinSelected(float limit = 10.0f)
    {
        const int level = scroll->SelectedLevel();
        Engine::SceneObject* object = scroll->LevelObject(level);
        auto* state = object->GetComponent<View::Game::PuzzleState>();
        auto* action = object->GetComponent<View::Game::BoardAction>();
        auto* spawner = object->GetComponent<View::Game::PuzzleSpawner>();
        std::optional<double> wonAt;
        const Engine::Subscription token = action->PuzzleWin.Subscribe([&](int) { wonAt = Now(); });
        const Tools::Levels::Solution solution = Tools::Levels::Solve(state->Metadata());
        for (const PointDir& swipe : solution.swipes)
        {
            const auto found = spawner->NodeMap().find(swipe.Point());
            if (found == spawner->NodeMap().end())
                break;
            action->Play(*found->second, swipe.Direction());
            for (float waited = 0.0f; waited < limit && (action->ViewUpdating() || action->QueuedMoves() > 0);
                 waited += Frame)
                world.Advance(Frame);
        }
        for (float waited = 0.0f; waited < limit && !wonAt; waited += Frame)
            world.Advance(Frame);
        action->PuzzleWin.Unsubscribe(token);
        return wonAt;
    }

    std::vector<std::string> Clips() const { return ViewTest::OneShotClips(backend); }

    Engine::SilentAudioBackend backend;
    Engine::PreferenceStore preferences;
    std::unique_ptr<View::Control::LocalAnalyticsService> analytics;
    Engine::World world;
    View::Scene::GameScene scene;
    View::Control::LocalAdService* ads = nullptr;
    Engine::SceneObject* mainView = nullptr;
    View::Control::ScrollView* scroll = nullptr;
    Engine::SceneObject* navigation = nullptr;
    View::Control::NavigationScript* nav = nullptr;
    Engine::SceneObject* moveDisplay = nullptr;
    Engine::SceneObject* menu = nullptr;
    View::Control::MenuRotator* rotator = nullptr;
    View::Control::ButtonScript* levelSelect = nullptr;
    View::Control::ButtonScript* settingsButton = nullptr;
    View::Control::ButtonScript* restart = nullptr;
    Engine::SceneObject* scrollHelper = nullptr;
    Engine::SceneObject* settings = nullptr;
    View::Control::ButtonScript* musicToggle = nullptr;
    View::Control::ButtonScript* sfxToggle = nullptr;
    std::array<Engine::TextLabel*, 4> labels{};
    Engine::SceneObject* seeTips = nullptr;
    View::Control::ButtonScript* seeOk = nullptr;
    View::Control::ButtonScript* seeNo = nullptr;
};

} // namespace FlowTest
