/*
 * Checks the tuning values a world's definitions component starts with and how GameDef::Get finds
 * that component. The lookup goes by world, throws when there is nothing to find, and follows the
 * component added last.
 */
#include "view/control/GameDef.h"

#include "engine/World.h"

#include <gtest/gtest.h>
#include <stdexcept>

using View::Control::GameDef;

TEST(GameDef, DefaultsAreTheGameTuning)
{
    Engine::World world;
    world.CreateObject("Definitions").AddComponent<GameDef>();
    const GameDef& def = GameDef::Get(world);
    EXPECT_FLOAT_EQ(def.FieldColor.a, 90.0f / 255.0f);
    EXPECT_FLOAT_EQ(def.NodeColor.g, 134.0f / 255.0f);
    EXPECT_EQ(def.WaveOutAudioDelay, 0.0f);
    EXPECT_EQ(def.WaveOutMoveDelayStart, 0.0f);
    // Timings are single-precision literals.
    EXPECT_EQ(static_cast<double>(def.NodeRotateTime), 0.2750000059604645);
    // Widening to double shows the float's rounding: 0.05 in single precision is
    // 0.05000000074505806, so a value kept in double precision would fail.
    EXPECT_EQ(static_cast<double>(def.WaveOutMoveDelayOffsetScale), 0.05000000074505806);
    EXPECT_EQ(def.ColorEase, Engine::EaseType::OutBack);
}

TEST(GameDef, ReadingBeforeTheDefinitionsExistIsAClearError)
{
    Engine::World world;
    EXPECT_FALSE(GameDef::Exists(world));
    EXPECT_THROW(static_cast<void>(GameDef::Get(world)), std::logic_error);
}

TEST(GameDef, EveryWorldSeesItsOwnDefinitions)
{
    Engine::World first;
    Engine::World second;
    first.CreateObject("Definitions").AddComponent<GameDef>().Scaling = 3.0f;
    EXPECT_THROW(static_cast<void>(GameDef::Get(second)), std::logic_error);
    second.CreateObject("Definitions").AddComponent<GameDef>();
    EXPECT_EQ(GameDef::Get(first).Scaling, 3.0f);
    // Still the default, so the 3.0 written in the first world did not leak into this one.
    EXPECT_EQ(GameDef::Get(second).Scaling, 2.0f);
}

TEST(GameDef, ALaterDefinitionsObjectReplacesTheFirstAndGoesWithItsObject)
{
    Engine::World world;
    world.CreateObject("First").AddComponent<GameDef>();
    Engine::SceneObject& secondObject = world.CreateObject("Second");
    secondObject.AddComponent<GameDef>().NodeScaling = 1.5f;
    EXPECT_EQ(GameDef::Get(world).NodeScaling, 1.5f);
    world.Destroy(secondObject);
    world.Advance(0.01f);
    // The first object is still in the world, but the lookup does not fall back to it once its
    // replacement is gone.
    EXPECT_FALSE(GameDef::Exists(world));
}
