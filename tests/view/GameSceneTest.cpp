/*
 * Checks how the game scene is put together, without playing it: the shell objects, the item
 * templates and the parts attached to the board. Templates are instantiated into the fixture's
 * world, and the copies are inspected for the components and links their views rely on. Some
 * scales are read straight off the templates, because the layout depends on them.
 */
#include "BoardScene.h"
#include "engine/camera/Camera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "view/control/GameAudio.h"
#include "view/control/GameBoardAudio.h"
#include "view/control/GameDef.h"
#include "view/game/ItemPool.h"
#include "view/game/LatticeView.h"
#include "view/game/PuzzleScale.h"
#include "view/items/ArcView.h"
#include "view/items/FieldView.h"
#include "view/items/NodeView.h"
#include "view/tween/Colorizer.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace
{

using namespace Testing;

// The cast also matches classes derived from Renderer, so two different kinds of renderer on one
// object count as two.
std::size_t RenderersOn(const Engine::SceneObject& object)
{
    std::size_t count = 0;
    for (const auto& component : object.Components())
        count += dynamic_cast<const Engine::Renderer*>(component.get()) != nullptr ? 1u : 0u;
    return count;
}

// Calls visit for the object and everything below it.
void Visit(const Engine::SceneObject& object, const std::function<void(const Engine::SceneObject&)>& visit)
{
    // The object comes before its children, so a failure on a parent is reported ahead of those
    // below it.
    visit(object);
    for (const auto& child : object.Children())
        Visit(*child, visit);
}

// GoogleTest makes a new fixture for each test, so copies or changes made in one scene do not
// reach the next test.
class GameSceneTest : public ::testing::Test
{
protected:
    BoardScene _scene;
};

TEST_F(GameSceneTest, TheShellHoldsTheDefinitionsTheAudioAndAnOrthographicMainCamera)
{
    const Engine::World& world = _scene.world;
    // Guards the access to the first root below, which would be undefined on an empty list.
    ASSERT_FALSE(world.Roots().empty());
    // The definitions come first: everything after them may read a setting when it is made.
    EXPECT_NE(world.Roots()[0]->GetComponent<View::Control::GameDef>(), nullptr);
    const Engine::SceneObject* audio = world.FindWithTag("GameAudio");
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->GetComponent<View::Control::GameAudio>(), _scene.scene.Audio);
    const Engine::Camera* camera = world.MainCamera();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->Owner().Tag(), "MainCamera");
    EXPECT_GT(camera->OrthographicSize(), 0.0f);
    const Engine::Color background = camera->BackgroundColor();
    // Takes the brightest of the three channels, so a strong single colour fails just as a light
    // grey does.
    EXPECT_LT(std::max({background.r, background.g, background.b}), 0.15f); // calm and dark
}

TEST_F(GameSceneTest, EveryTemplateCopyHasAtMostOneRendererPerObject)
{
    const View::Scene::Templates& t = _scene.scene.Templates;
    for (const Engine::Template* source :
         {&t.Rotor, &t.Mark, &t.Node, &t.Arc, &t.Field, &t.GridLine, &t.GridPoint})
    {
        // The same check runs for seven templates, so the trace names the one that failed.
        SCOPED_TRACE(source->Name());
        Engine::SceneObject& copy = _scene.world.Instantiate(*source);
        Visit(copy,
              [](const Engine::SceneObject& object) { EXPECT_LE(RenderersOn(object), 1u) << object.Name(); });
        // Removes the copy once it has been checked, so the templates do not pile up in the world.
        _scene.world.Destroy(copy);
    }
}

TEST_F(GameSceneTest, TheNodeTurnsItsRotorAndTheItemsCarryWhatTheirViewsNeed)
{
    const View::Scene::Templates& t = _scene.scene.Templates;
    Engine::SceneObject& node = _scene.world.Instantiate(t.Node);
    const auto* view = node.GetComponent<View::Items::NodeView>();
    ASSERT_NE(view, nullptr);
    // Stops the test here because the checks below dereference the rotor.
    ASSERT_NE(view->Rotor, nullptr);
    // The rotor: the node's first child, the body and its colour, nothing below it.
    EXPECT_EQ(&node.Child(0), view->Rotor);
    EXPECT_EQ(view->Rotor->ChildCount(), 0u);
    EXPECT_NE(view->Rotor->Renderer(), nullptr);
    EXPECT_NE(view->Rotor->GetComponent<View::Tween::Colorizer>(), nullptr);
    EXPECT_TRUE(view->MarkTemplate.IsValid());
    // A node body of one unit, which the lattice reads off the rotor template.
    EXPECT_EQ(t.Rotor.LocalScale(), glm::vec3{1.0f});

    Engine::SceneObject& field = _scene.world.Instantiate(t.Field);
    EXPECT_NE(field.GetComponent<View::Items::FieldView>(), nullptr);
    EXPECT_TRUE(field.Renderer()->Material().HasColor(Engine::Material::EmissionColorProperty));
    Engine::SceneObject& arc = _scene.world.Instantiate(t.Arc);
    EXPECT_NE(arc.GetComponent<View::Items::ArcView>(), nullptr);
    // Long along x: the layout stretches it from node to node.
    EXPECT_EQ(t.Arc.LocalScale().x, 1.0f);
    // Thinner than it is long. With a length of exactly 1 along x, the stretch factor is itself
    // the resulting length: scaled by 2.5, the arc is 2.5 units long.
    EXPECT_LT(t.Arc.LocalScale().y, 1.0f);
    EXPECT_EQ(t.Field.LocalScale().x, 1.0f);
}

TEST_F(GameSceneTest, TheBoardCarriesItsBehavioursHitBoxAndLattice)
{
    const Engine::SceneObject& board = *_scene.board;
    EXPECT_NE(board.GetComponent<View::Game::PuzzleScale>(), nullptr);
    EXPECT_NE(board.GetComponent<View::Game::PuzzleSpawner>(), nullptr);
    EXPECT_NE(board.GetComponent<View::Control::GameBoardAudio>(), nullptr);
    EXPECT_NE(board.GetComponent<Engine::BoxCollider>(), nullptr);
    const auto* pool = board.GetComponent<View::Game::ItemPool>();
    ASSERT_NE(pool, nullptr);
    // The pool makes its items from these templates, so each must be set. The name in the message
    // tells which one is not.
    for (const Engine::Template* source : {&pool->NodeTemplate, &pool->ArcTemplate, &pool->FieldTemplate,
                                           &pool->GridLineTemplate, &pool->GridPointTemplate})
        EXPECT_TRUE(source->IsValid()) << source->Name();
    const auto* lattice = board.GetComponentInChildren<View::Game::LatticeView>();
    ASSERT_NE(lattice, nullptr);
    // The search goes through the board's children, and this pins the lattice to the level
    // directly below the board.
    EXPECT_EQ(lattice->Owner().Parent(), &board);
    EXPECT_TRUE(lattice->GridPointTemplate.IsValid());
    EXPECT_TRUE(lattice->RotorTemplate.IsValid());
}

} // namespace
