#include "app/ShowLevel.h"

#include "app/CameraFrame.h"
#include "core/game/Puzzle.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/camera/Camera.h"
#include "engine/tween/TweenSystem.h"
#include "view/control/GameDef.h"
#include "view/game/PuzzleScale.h"
#include "view/game/PuzzleSpawner.h"

#include <algorithm>
#include <array>
#include <fmt/format.h>
#include <limits>
#include <memory>
#include <string>

namespace App::ShowLevel
{
namespace
{

// Puts the camera over the middle of what the laid-out board shows (node bodies and the lattice)
// and zooms so that it fills FramedShare of the tighter side of the view.
void FrameBoard(Engine::Camera& camera, const Engine::SceneObject& board, glm::vec2 dimensions, float margin)
{
    const auto corner = [&](float x, float y, float z) { return board.TransformPoint({x, y, z}); };
    const float left = -margin;
    const float right = dimensions.x + margin;
    const float bottom = -margin;
    const float top = dimensions.y + margin;
    FrameCamera(camera,
                {corner(left, bottom, -margin), corner(left, bottom, margin), corner(left, top, -margin),
                 corner(left, top, margin), corner(right, bottom, -margin), corner(right, bottom, margin),
                 corner(right, top, -margin), corner(right, top, margin)},
                FramedShare);
}

// Spawns the level once the scene runs, frames it, and takes it away when asked to.
class LevelShow final : public Engine::Behaviour
{
public:
    LevelShow(Engine::SceneObject& owner, Engine::SceneObject& board, int level, double takeAwayAfter)
        : Behaviour(owner), _board(board), _level(level), _takeAwayAfter(takeAwayAfter)
    {
    }

    void Start() override
    {
        auto* spawner = _board.GetComponent<View::Game::PuzzleSpawner>();
        auto* scale = _board.GetComponent<View::Game::PuzzleScale>();
        _puzzle = spawner->SpawnBoard(_level, 1.0f, 1.0f, false);
        if (_puzzle == nullptr)
        {
            Engine::Log::Error(
                fmt::format("Level {} cannot be shown (the store has {} levels, numbered from 0)", _level,
                            spawner->LevelCount()));
            return;
        }
        _board.SetName(fmt::format("PuzzleGame ({})", _level));
        scale->Init(_puzzle->StartNode()->Position(), _puzzle->BoardSize());
        if (Engine::Camera* camera = World().MainCamera())
        {
            const float margin = View::Control::GameDef::Get(World()).NodeScaling;
            FrameBoard(*camera, _board, scale->Dimensions(), margin);
        }
        if (_takeAwayAfter >= 0.0)
        {
            Engine::TweenSystem::Of(World()).DelayedCall(&Owner(), static_cast<float>(_takeAwayAfter),
                                                         [spawner] { spawner->DestroyBoard(true); });
        }
    }

private:
    Engine::SceneObject& _board;
    int _level;
    double _takeAwayAfter;
    // The views show this puzzle's board; it lives as long as the show.
    std::unique_ptr<Core::Game::Puzzle> _puzzle;
};

} // namespace

void Build(Engine::World& world, const View::Scene::SceneSetup& setup, int level, double takeAwayAfterSeconds)
{
    const View::Scene::GameScene scene = View::Scene::BuildScene(world, setup);
    Engine::SceneObject& board = View::Scene::CreateBoard(world, scene.Templates, "PuzzleGame");
    world.CreateObject("Level show").AddComponent<LevelShow>(board, level, takeAwayAfterSeconds);
    world.AwakePending();
}

} // namespace App::ShowLevel
