#pragma once

#include "view/scene/GameScene.h"

namespace Engine
{
class World;
}

namespace App
{

// The scene of `tarvex --play-level N`: the game scene's shell and one playable board on level N,
// built from the saved progress. Every move is saved through the level store as soon as it is
// played; a won level is followed by the next one (the last one by itself); the camera is fitted
// to each board as it is laid out, and the scene's move display at the top of the window shows
// the move count and the best score. Escape waits until the saved pack is on disk and quits.
namespace PlayLevel
{

// The share of the view the board's framed rectangle takes, across or up, whichever is tighter.
inline constexpr float FramedShare = 0.9f;
// Seconds from a win to the next level's build.
inline constexpr float NextLevelDelay = 0.5f;

void Build(Engine::World& world, const View::Scene::SceneSetup& setup, int level);

} // namespace PlayLevel
} // namespace App
