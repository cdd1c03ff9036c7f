#pragma once

#include "engine/World.h"
#include "view/control/GameDef.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>

namespace BoardTest
{

// A world whose first object carries the game's definitions, as every scene has it.
inline Engine::SceneObject& AddDefinitions(Engine::World& world)
{
    Engine::SceneObject& definitions = world.CreateObject("Definitions");
    definitions.AddComponent<View::Control::GameDef>();
    return definitions;
}

inline void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "x";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "y";
    EXPECT_NEAR(actual.z, expected.z, tolerance) << "z";
}

inline void ExpectNear(glm::vec2 actual, glm::vec2 expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "x";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "y";
}

} // namespace BoardTest
