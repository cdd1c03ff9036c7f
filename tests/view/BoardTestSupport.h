#pragma once

#include "VectorExpect.h"
#include "engine/World.h"
#include "view/control/GameDef.h"

namespace BoardTest
{

// A world whose first object carries the game's definitions, as every scene has it.
inline Engine::SceneObject& AddDefinitions(Engine::World& world)
{
    Engine::SceneObject& definitions = world.CreateObject("Definitions");
    definitions.AddComponent<View::Control::GameDef>();
    return definitions;
}

using Testing::ExpectNear;

} // namespace BoardTest
