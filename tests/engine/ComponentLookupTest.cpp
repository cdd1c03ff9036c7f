/*
 * Checks how components are found on a scene object, among its ancestors and descendants and
 * across a whole world, and how activation changes the answers. Most tests build a Board in a
 * fresh World and compare the pointers it kept with what the lookups return. The world has to be
 * declared before the board, because Board holds references to objects that the world created.
 */
#include "engine/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>

namespace
{

using Engine::Behaviour;
using Engine::SceneObject;
using Engine::World;

class Layout : public Behaviour
{
public:
    using Behaviour::Behaviour;
};

class Colorizer : public Behaviour
{
public:
    using Behaviour::Behaviour;
};

// Derives from Colorizer so the tests can tell a match through the base type from an exact one.
class SpecialColorizer : public Colorizer
{
public:
    using Colorizer::Colorizer;
};

// board (Layout) -> node (Colorizer) -> rotor (SpecialColorizer)
//                -> hidden, inactive (Colorizer)
struct Board
{
    // Members initialise in declaration order, so each parent exists before its children. Creating
    // node before hidden also fixes the sibling order that the depth-first results rely on.
    explicit Board(World& world)
        : board(world.CreateObject("board")), node(board.CreateChild("node")),
          rotor(node.CreateChild("rotor")), hidden(board.CreateChild("hidden"))
    {
        layout = &board.AddComponent<Layout>();
        nodeColorizer = &node.AddComponent<Colorizer>();
        rotorColorizer = &rotor.AddComponent<SpecialColorizer>();
        hiddenColorizer = &hidden.AddComponent<Colorizer>();
        hidden.SetActive(false);
    }

    SceneObject& board;
    SceneObject& node;
    SceneObject& rotor;
    SceneObject& hidden;
    Layout* layout = nullptr;
    Colorizer* nodeColorizer = nullptr;
    SpecialColorizer* rotorColorizer = nullptr;
    Colorizer* hiddenColorizer = nullptr;
};

TEST(ComponentLookupTest, OnTheObjectByTypeOrBase)
{
    World world;
    Board b(world);
    EXPECT_EQ(b.rotor.GetComponent<Colorizer>(), b.rotorColorizer) << "a derived type answers for its base";
    EXPECT_EQ(b.rotor.GetComponent<Layout>(), nullptr);
    // A match goes from derived to base only: a plain Colorizer doesn't answer for
    // SpecialColorizer.
    EXPECT_EQ(b.node.GetComponent<SpecialColorizer>(), nullptr);
}

TEST(ComponentLookupTest, NearestAncestorStartingWithTheObject)
{
    World world;
    Board b(world);
    EXPECT_EQ(b.rotor.GetComponentInParent<Layout>(), b.layout);
    // Both rotor and node would match, and the object's own component wins over its parent's.
    EXPECT_EQ(b.rotor.GetComponentInParent<Colorizer>(), b.rotorColorizer);
    // The search goes upwards, so the Colorizers below board don't count.
    EXPECT_EQ(b.board.GetComponentInParent<Colorizer>(), nullptr);
}

TEST(ComponentLookupTest, DescendantsDepthFirstWithOrWithoutInactive)
{
    World world;
    Board b(world);
    EXPECT_EQ(b.board.GetComponentInChildren<Colorizer>(), b.nodeColorizer);
    // Without an argument inactive objects are included. The rotor comes before hidden because
    // node's subtree is finished before its sibling is visited.
    EXPECT_EQ(b.board.GetComponentsInChildren<Colorizer>(),
              (std::vector<Colorizer*>{b.nodeColorizer, b.rotorColorizer, b.hiddenColorizer}));
    EXPECT_EQ(b.board.GetComponentsInChildren<Colorizer>(false),
              (std::vector<Colorizer*>{b.nodeColorizer, b.rotorColorizer}));
    // The starting object is itself inactive, so it is skipped too.
    EXPECT_EQ(b.hidden.GetComponentInChildren<Colorizer>(false), nullptr);
    EXPECT_EQ(b.node.GetComponentInChildren<Layout>(), nullptr);
}

TEST(ComponentLookupTest, FirstRendererIsKeptAtHand)
{
    World world;
    SceneObject& object = world.CreateObject("cursor");
    EXPECT_EQ(object.Renderer(), nullptr);
    object.AddComponent<Layout>();
    auto& sprite = object.AddComponent<Engine::SpriteRenderer>();
    object.AddComponent<Engine::MeshRenderer>();
    // The Layout added first is no renderer, and the mesh renderer added later doesn't replace the
    // sprite.
    EXPECT_EQ(object.Renderer(), &sprite);
}

TEST(ComponentLookupTest, FindComponentSkipsInactiveObjects)
{
    World world;
    Board b(world);
    b.node.SetActive(false);
    EXPECT_EQ(world.FindComponent<Colorizer>(), nullptr) << "node and rotor are inactive, so is hidden";
    b.node.SetActive(true);
    EXPECT_EQ(world.FindComponent<Colorizer>(), b.nodeColorizer);
}

TEST(ComponentLookupTest, ActivationReachesTheWholeSubtree)
{
    World world;
    Board b(world);
    b.board.SetActive(false);
    EXPECT_FALSE(b.rotor.ActiveInHierarchy());
    EXPECT_FALSE(b.rotorColorizer->IsActiveAndEnabled());
    b.board.SetActive(true);
    EXPECT_TRUE(b.rotor.ActiveInHierarchy());
    EXPECT_FALSE(b.hidden.ActiveInHierarchy()) << "its own flag still holds it back";

    // Moving an object under an inactive parent makes it inactive in the hierarchy.
    SceneObject& loose = world.CreateObject("loose");
    // The new parent is inactive but loose keeps its own flag set, so detaching it is enough to
    // make it active again.
    loose.SetParent(&b.hidden);
    EXPECT_FALSE(loose.ActiveInHierarchy());
    loose.SetParent(nullptr);
    EXPECT_TRUE(loose.ActiveInHierarchy());
}

} // namespace
