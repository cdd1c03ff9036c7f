#pragma once

#include "view/scene/GameScene.h"

namespace Engine
{
class World;
}

namespace App
{

// The scene of `tarvex --show-level N`: the game scene's shell and one board, which builds level N
// from the level store, lays itself out and flies in; the camera is framed on the board once, with
// a fit of its own. With takeAwayAfterSeconds >= 0 the board is taken away (with its sound) that
// many seconds after it started to appear, so that it flies out.
namespace ShowLevel
{

// The share of the view the board's framed rectangle takes, across or up, whichever is tighter.
inline constexpr float FramedShare = 0.86f;

void Build(Engine::World& world, const View::Scene::SceneSetup& setup, int level,
           double takeAwayAfterSeconds);

} // namespace ShowLevel
} // namespace App
