#pragma once

#include "../levels/LevelFixtures.h"
#include "LevelStoreFolder.h"
#include "SceneClips.h"
#include "ViewTestWorld.h"
#include "core/data/DirectionExtensions.h"
#include "core/game/LevelParser.h"
#include "core/game/LevelSer.h"
#include "core/game/Levels.h"
#include "engine/World.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/camera/Camera.h"
#include "engine/prefs/PreferenceStore.h"
#include "view/control/BoardInput.h"
#include "view/game/BoardAction.h"
#include "view/game/PuzzleScale.h"
#include "view/game/PuzzleSpawner.h"
#include "view/game/PuzzleState.h"
#include "view/game/PuzzleView.h"
#include "view/items/NodeView.h"
#include "view/scene/GameScene.h"
#include "view/scene/PlayBoard.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace PlayTest
{

inline constexpr float Frame = 1.0f / 64.0f;

// The saved pack's text for these levels, in this language ("" for none).
inline std::string PackText(const std::vector<Core::Game::Level>& levels, const std::string& language = {})
{
    Core::Game::LevelPackSer ser;
    std::vector<Core::Game::LevelSer> list;
    for (const Core::Game::Level& level : levels)
        list.push_back(Core::Game::LevelSer::Create(level));
    ser.SetLevels(std::move(list));
    ser.SetCurrentLevel(0);
    if (!language.empty())
        ser.SetCurrentLanguage(language);
    return Core::Game::LevelParser::WriteLevelPack(ser);
}

// The game scene with one playable board on a 720 x 1280 screen, silent audio that records what
// is played, and the level store on a fresh folder. Swipes are fed as pointer events, so they go
// through the gesture recognizers, the camera's rays and the board's hit box.
struct PlayScene
{
    explicit PlayScene(const std::vector<Core::Game::Level>& levels = {}, const std::string& language = {})
        : store(levels.empty() ? std::string{} : PackText(levels, language)), preferences(store.Path())
    {
        world.SetScreen({720, 1280, Engine::Screen::DefaultDpi});
        world.AddSystem<Engine::AudioPlayer>(backend);
        scene = View::Scene::BuildScene(world, ViewTest::SceneSetupWith(preferences));
        board = &View::Scene::CreatePlayBoard(world, scene.Templates, "PuzzleGame (test)");
        state = board->GetComponent<View::Game::PuzzleState>();
        action = board->GetComponent<View::Game::BoardAction>();
        view = board->GetComponent<View::Game::PuzzleView>();
        input = board->GetComponent<View::Control::BoardInput>();
        spawner = board->GetComponent<View::Game::PuzzleSpawner>();
        layout = board->GetComponent<View::Game::PuzzleScale>();
        world.Advance(Frame);
        backend.Clear();
    }

    // Builds the level and lets it settle (the appear wave has no fixed delay, so 1.2 s do), with
    // the camera over the board.
    void Start(int level, bool settle = true)
    {
        state->Init(level, 1.0f, 0.0f, false);
        FrameCamera();
        if (settle)
        {
            Run(1.5f);
            backend.Clear(); // the tests hear what comes after the set-up
        }
    }

    void FrameCamera()
    {
        const glm::vec2 middle = layout->Dimensions() * 0.5f;
        const glm::vec3 centre = board->Parent() == nullptr
                                     ? glm::vec3(layout->InitialPosition())
                                     : board->Parent()->TransformPoint(layout->InitialPosition());
        Engine::SceneObject& eye = scene.Camera->Owner();
        eye.SetPosition({centre.x, centre.y, eye.Position().z});
        scene.Camera->SetOrthographicSize(std::max(middle.x * 1.6f, middle.y) + 4.0f);
    }

    void Run(float seconds)
    {
        for (long frames = std::lround(seconds / Frame); frames > 0; --frames)
            world.Advance(Frame);
    }

    // Runs frames until the move queue is idle with nothing queued (at most `limit` seconds).
    void Settle(float limit = 5.0f)
    {
        for (float waited = 0.0f; waited < limit && (action->ViewUpdating() || action->QueuedMoves() > 0);
             waited += Frame)
            world.Advance(Frame);
    }

    glm::vec2 ScreenOf(glm::vec3 worldPoint) const
    {
        const glm::vec3 screen = scene.Camera->WorldToScreenPoint(worldPoint);
        return {screen.x, screen.y};
    }

    View::Items::NodeView* NodeAt(Core::Data::Point pos) const
    {
        const auto& map = spawner->NodeMap();
        const auto found = map.find(pos);
        return found == map.end() ? nullptr : found->second;
    }

    // Where the node at pos is seen on the screen once it stands in its place on the board.
    glm::vec2 ScreenOfNode(Core::Data::Point pos) const
    {
        const glm::vec2 local = layout->Scale({static_cast<float>(pos.x), static_cast<float>(pos.y)});
        return ScreenOf(board->TransformPoint({local, 0.0f}));
    }

    // A mouse drag of `length` pixels, down in one frame, halfway in the next, up in the third.
    void SwipeFrom(glm::vec2 start, glm::vec2 travel)
    {
        Engine::Input& in = world.Input();
        in.PushPointer({Engine::PointerEvent::MouseId, Engine::PointerPhase::Down, start});
        world.Advance(Frame);
        in.PushPointer({Engine::PointerEvent::MouseId, Engine::PointerPhase::Move, start + travel * 0.5f});
        world.Advance(Frame);
        in.PushPointer({Engine::PointerEvent::MouseId, Engine::PointerPhase::Up, start + travel});
        world.Advance(Frame);
    }

    // A swipe on the screen image of the node at pos, in the board's direction dir.
    void Swipe(Core::Data::Point pos, Core::Data::Direction dir, float length = 80.0f)
    {
        const glm::vec3 step = Core::Data::DirectionExtensions::Vector(dir);
        SwipeFrom(ScreenOfNode(pos), glm::vec2(step.x, step.y) * length);
    }

    // The one-shot clips started so far, by name.
    std::vector<std::string> Clips() const { return ViewTest::OneShotClips(backend); }

    Testing::LevelStoreFolder store;
    Engine::SilentAudioBackend backend;
    Engine::PreferenceStore preferences;
    Engine::World world;
    View::Scene::GameScene scene;
    Engine::SceneObject* board = nullptr;
    View::Game::PuzzleState* state = nullptr;
    View::Game::BoardAction* action = nullptr;
    View::Game::PuzzleView* view = nullptr;
    View::Control::BoardInput* input = nullptr;
    View::Game::PuzzleSpawner* spawner = nullptr;
    View::Game::PuzzleScale* layout = nullptr;
};

} // namespace PlayTest
