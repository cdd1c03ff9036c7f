#pragma once

#include "engine/scene/Behaviour.h"

namespace View::Control
{

// Quits the game when the back key (escape on a desktop) goes down, once the level store (when
// one is installed) has its last save on disk.
class GameController final : public Engine::Behaviour
{
public:
    explicit GameController(Engine::SceneObject& owner) : Behaviour(owner) {}

    void Update() override;
};

} // namespace View::Control
