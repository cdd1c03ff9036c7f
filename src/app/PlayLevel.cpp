#include "app/PlayLevel.h"

#include "app/CameraFrame.h"
#include "core/game/Levels.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "engine/tween/TweenSystem.h"
#include "view/game/BoardAction.h"
#include "view/game/PuzzleScale.h"
#include "view/game/PuzzleState.h"
#include "view/scene/PlayBoard.h"

#include <algorithm>
#include <fmt/format.h>
#include <limits>

namespace App::PlayLevel
{
namespace
{

// Puts the camera over the middle of the laid-out board with its margin around it, zoomed so that
// it fills FramedShare of the tighter side of the view.
void FitCamera(Engine::Camera& camera, const Engine::SceneObject& board,
               const View::Game::PuzzleScale& layout)
{
    const glm::vec2 dimensions = layout.Dimensions();
    const glm::vec2 margin = layout.Margin();
    // The board's resting place: the slide of a new layout is still running when this is asked.
    const glm::vec3 shift =
        layout.InitialPosition() + glm::vec3(layout.Offset(), 0.0f) - board.LocalPosition();
    const auto corner = [&](float x, float y) { return board.TransformPoint({x, y, 0.0f}) + shift; };
    FrameCamera(camera,
                {corner(-margin.x, -margin.x), corner(-margin.x, dimensions.y + margin.y),
                 corner(dimensions.x + margin.x, -margin.x),
                 corner(dimensions.x + margin.x, dimensions.y + margin.y)},
                FramedShare);
}

// Starts the level, saves every move, goes on to the next level after a win, and quits on Escape
// once the saves are on disk. The board's move queue keeps the scene's move display up to date.
class LevelPlay final : public Engine::Behaviour
{
public:
    LevelPlay(Engine::SceneObject& owner, Engine::SceneObject& board, int level)
        : Behaviour(owner), _board(board), _level(level)
    {
    }

    void Start() override
    {
        _state = _board.GetComponent<View::Game::PuzzleState>();
        _layout = _board.GetComponent<View::Game::PuzzleScale>();
        auto* action = _board.GetComponent<View::Game::BoardAction>();
        _state->LevelStateChanged.Subscribe([](const Core::Game::Level& record, bool win)
                                            { Core::Game::Levels::SaveLevel(record, win); });
        _layout->PuzzleInit.Subscribe(
            [this]
            {
                if (Engine::Camera* camera = World().MainCamera())
                    FitCamera(*camera, _board, *_layout);
            });
        action->PuzzleWin.Subscribe(
            [this](int)
            {
                Engine::TweenSystem::Of(World()).DelayedCall(&Owner(), NextLevelDelay,
                                                             [this] { _state->NextLevel(0.0f); });
            });
        _state->Init(_level, 1.0f, 1.0f, false);
        if (!_state->HasPuzzle())
        {
            Engine::Log::Error(
                fmt::format("Level {} cannot be played (the store has {} levels, numbered from 0)", _level,
                            Core::Game::Levels::LevelCount()));
        }
    }

    void Update() override
    {
        if (World().Input().GetKeyDown(Engine::Key::Back))
        {
            Core::Game::Levels::Flush();
            World().Quit();
        }
    }

private:
    Engine::SceneObject& _board;
    int _level;
    View::Game::PuzzleState* _state = nullptr;
    View::Game::PuzzleScale* _layout = nullptr;
};

} // namespace

void Build(Engine::World& world, const View::Scene::SceneSetup& setup, int level)
{
    const View::Scene::GameScene scene = View::Scene::BuildScene(world, setup);
    Engine::SceneObject& board = View::Scene::CreatePlayBoard(world, scene.Templates, "PuzzleGame");
    world.CreateObject("Level play").AddComponent<LevelPlay>(board, level);
    world.AwakePending();
}

} // namespace App::PlayLevel
