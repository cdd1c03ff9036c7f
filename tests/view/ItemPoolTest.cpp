/*
 * Checks how ItemPool makes copies of view templates and takes them away again. The fixture sets a
 * grid line and a node template on a pool and leaves the field template unset. The tests copy from
 * these, then count the world's objects or look them up by id after some frames, since a released
 * object goes while the world advances. Wrong or unset templates are judged by the log as well.
 */
#include "view/game/ItemPool.h"

#include "BoardTestSupport.h"
#include "engine/LogCapture.h"
#include "engine/World.h"

#include <gtest/gtest.h>

using BoardTest::ExpectNear;
using View::Game::ItemPool;

namespace
{

// Something a view template carries.
class Marker final : public Engine::Behaviour
{
public:
    explicit Marker(Engine::SceneObject& owner) : Behaviour(owner) {}
};

class ItemPoolTest : public testing::Test
{
protected:
    ItemPoolTest()
    {
        BoardTest::AddDefinitions(world);
        pool = &board.AddComponent<ItemPool>();
        // The marker sits on the child, not on the root. The copy test finds it there, and
        // CopyWith must fail on this template because it wants the view on the root.
        pool->GridLineTemplate = Engine::Template("GridLine", [](Engine::SceneObject& root)
                                                  { root.CreateChild("Glow").AddComponent<Marker>(); });
        pool->GridLineTemplate.SetLocalPosition({1.0f, 2.0f, 3.0f}).SetLocalScale({0.5f, 0.5f, 0.5f});
        // Here the root itself carries the marker, so CopyWith can return it.
        pool->NodeTemplate =
            Engine::Template("Node", [](Engine::SceneObject& root) { root.AddComponent<Marker>(); });
        world.Advance(0.01f);
    }

    Engine::World world;
    Engine::SceneObject& board = world.CreateObject("Board");
    ItemPool* pool = nullptr;
};

TEST_F(ItemPoolTest, EveryGridLineIsAFreshRootCopyAtTheTemplatesPlacement)
{
    Engine::SceneObject& first = pool->GetGridLine();
    Engine::SceneObject& second = pool->GetGridLine();

    // Two calls must not share an object, because each line is moved and released on its own.
    EXPECT_NE(&first, &second);
    for (Engine::SceneObject* line : {&first, &second})
    {
        EXPECT_EQ(line->Name(), "GridLine");
        EXPECT_EQ(line->Parent(), nullptr);
        // A copy must take over the placement set on the template, not start at the origin with
        // scale 1.
        ExpectNear(line->LocalPosition(), {1.0f, 2.0f, 3.0f});
        ExpectNear(line->LocalScale(), {0.5f, 0.5f, 0.5f});
        ASSERT_EQ(line->ChildCount(), 1u);
        EXPECT_NE(line->Child(0).GetComponent<Marker>(), nullptr);
    }
}

TEST_F(ItemPoolTest, AReleasedObjectGoesWithItsDescendantsAfterTheDelay)
{
    Engine::SceneObject& line = pool->GetGridLine();
    line.SetParent(&board, true);
    // Ids are kept because the references no longer name live objects once the release is carried
    // out; looking up an id then gives null.
    const Engine::ObjectId lineId = line.Id();
    const Engine::ObjectId glowId = line.Child(0).Id();
    const std::size_t before = world.ObjectCount();

    pool->ReleaseGridLines(line, 1.5f);
    // 1.4 s is short of the 1.5 s delay, and the 0.2 s below carry the time past it to 1.6 s.
    world.AdvanceFor(1.4f, 0.1f);
    EXPECT_NE(world.FindObject(lineId), nullptr);

    world.AdvanceFor(0.2f, 0.1f);
    EXPECT_EQ(world.FindObject(lineId), nullptr);
    EXPECT_EQ(world.FindObject(glowId), nullptr);
    // Two fewer: the line and its glow.
    EXPECT_EQ(world.ObjectCount(), before - 2);
}

TEST_F(ItemPoolTest, ACopyWithItsViewAndTheViewsRelease)
{
    Marker* view = pool->CopyWith<Marker>(pool->NodeTemplate);
    ASSERT_NE(view, nullptr);
    const Engine::ObjectId id = view->Owner().Id();

    // Releasing the view must remove the object that owns it, not just the component. Even with no
    // delay, a frame is run before the object is looked up.
    pool->Release(*view, 0.0f);
    world.Advance(0.01f);
    EXPECT_EQ(world.FindObject(id), nullptr);
}

TEST_F(ItemPoolTest, ATemplateWithoutItsViewGivesNoneAndLeavesNothingBehind)
{
    Engine::LogCapture log;
    const std::size_t before = world.ObjectCount();
    EXPECT_EQ(pool->CopyWith<Marker>(pool->GridLineTemplate), nullptr);
    // The rejected copy may last until the next frame, so the count is compared only after one.
    // Equal counts show that it was not left in the scene.
    world.Advance(0.01f);
    EXPECT_EQ(world.ObjectCount(), before);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error,
                        "ItemPool: the template \"GridLine\" does not make the view it is set for"),
              1u);
}

TEST_F(ItemPoolTest, AnUnsetTemplateGivesAnEmptyObjectAndAWarning)
{
    Engine::LogCapture log;
    // The caller gets a reference, so even an unset template has to yield an object; it has no
    // children and no components.
    Engine::SceneObject& copy = pool->Copy(pool->FieldTemplate);
    EXPECT_EQ(copy.ChildCount(), 0u);
    EXPECT_TRUE(copy.Components().empty());
    // Exactly one entry, so the warning is neither repeated nor joined by an error.
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].Level, Engine::LogLevel::Warning);
}

} // namespace
