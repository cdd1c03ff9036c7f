/*
 * Checks how ScaleScript places and sizes the views of nodes, fields and arcs, both on a board
 * carrying PuzzleScale and without one. The fixture sets the definitions and the board's scale
 * first, then hands out node views, and span views become children of a node view. A span
 * therefore inherits the scale of its node and of the board, so the parameterised test measures it
 * twice: in local values and again through its world placement. The expected numbers rest on a
 * grid step of 2 units.
 */
#include "view/game/ScaleScript.h"

#include "BoardTestSupport.h"
#include "core/data/DirectionExtensions.h"
#include "core/items/Arc.h"
#include "core/items/Field.h"
#include "core/items/Node.h"
#include "engine/World.h"
#include "view/control/GameDef.h"
#include "view/game/PuzzleScale.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>
#include <string>

using BoardTest::ExpectNear;
using Core::Data::Direction;
using Core::Data::Point;
using View::Control::GameDef;
using View::Game::PuzzleScale;
using View::Game::ScaleScript;

namespace
{

// Owns a world with one board. The node scaling and board scale must be chosen at construction,
// because both are set before the PuzzleScale is added and the world is stepped once.
class ScaleScriptWorld
{
public:
    explicit ScaleScriptWorld(float nodeScaling = 1.0f, glm::vec3 boardScale = glm::vec3(1.0f))
    {
        BoardTest::AddDefinitions(world);
        GameDef::GetMutable(world).NodeScaling = nodeScaling;
        board.SetLocalScale(boardScale);
        board.AddComponent<PuzzleScale>();
        world.Advance(0.01f);
    }

    // A node view on the board, placed.
    Engine::SceneObject& NodeView(const Core::Items::Node& node)
    {
        Engine::SceneObject& view = board.CreateChild("Node");
        // The view starts turned by 30 degrees, so the identity rotation expected later shows that
        // SetNode resets the rotation instead of leaving it alone.
        view.SetLocalEulerAngles({0.0f, 30.0f, 0.0f});
        view.AddComponent<ScaleScript>().SetNode(node);
        return view;
    }

    // A copy of a field or arc template, attached to its node view keeping its world placement.
    Engine::SceneObject& SpanView(Engine::SceneObject& nodeView, glm::vec3 templateScale)
    {
        Engine::SceneObject& view = world.CreateObject("Span");
        view.SetLocalScale(templateScale);
        // Keeping the world placement changes the local scale: under a board of scale 0.5, a
        // template of 0.3 gets a local 0.6 here. The script has to undo that to end at 0.15 in the
        // world.
        view.SetParent(&nodeView, true);
        return view;
    }

    Engine::World world;
    // Taken from the world, so it has to be declared after it: members are initialised in order of
    // declaration.
    Engine::SceneObject& board = world.CreateObject("Board");
};

TEST(ScaleScript, PlacesANodeOnItsGridPoint)
{
    ScaleScriptWorld scene(1.5f);
    Core::Items::Node node(Point(2, -1), false);
    Engine::SceneObject& view = scene.NodeView(node);

    // With a step of 2, the point (2, -1) lands on (4, -2). The node scaling of 1.5 enlarges the
    // body but does not stretch the grid.
    ExpectNear(view.LocalPosition(), {4.0f, -2.0f, 0.0f});
    ExpectNear(view.LocalScale(), {1.5f, 1.5f, 1.5f});
    EXPECT_EQ(view.LocalRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(view.GetComponent<ScaleScript>()->Length(), 0.0f);
}

struct SpanCase
{
    std::string name;
    Direction direction;
    int length;
    bool arc;
    float nodeScaling;
    glm::vec3 boardScale;
    // What the view shows in the end: its centre in board units from its first node, its world
    // size along its own x axis per unit of the template's x scale, and its half length.
    glm::vec3 centre;
    // The cases follow (length * 2 - nodeScaling) * board scale, the gap left between two node
    // bodies. Nine steps give 18 - 1 = 17, two steps between nodes of 1.5 give 4 - 1.5 = 2.5, and
    // one step on a half size board gives (2 - 1) * 0.5 = 0.5.
    float worldLength;
    // Half the distance between the node centres, which neither scale affects: it stays 2 for two
    // steps between nodes of 1.5.
    float halfLength;
};

class ScaleScriptSpan : public testing::TestWithParam<SpanCase>
{
};

TEST_P(ScaleScriptSpan, SpansTheGapBetweenTheNodes)
{
    const SpanCase& c = GetParam();
    ScaleScriptWorld scene(c.nodeScaling, c.boardScale);
    Core::Items::Node first(Point(1, 1), false);
    Core::Items::Node second(Point(1, 1).Next(c.length, c.direction), false);
    Core::Items::Field field(c.length, first, second);
    // Built in every case, field cases included; the branch below alone decides which of the two
    // the script measures.
    Core::Items::Arc arc(field);
    arc.Push(field);

    Engine::SceneObject& nodeView = scene.NodeView(first);
    const glm::vec3 templateScale{0.8f, 0.3f, 0.3f};
    Engine::SceneObject& view = scene.SpanView(nodeView, templateScale);
    auto& script = view.AddComponent<ScaleScript>();
    if (c.arc)
        script.SetArc(arc);
    else
        script.SetField(field);

    const float scaling = GameDef::Get(scene.world).Scaling;
    // Local to the first node, this is half the distance to the second: three steps up give (0, 3,
    // 0), whatever the node scaling.
    ExpectNear(view.LocalPosition(), Core::Data::DirectionExtensions::Vector(c.direction) *
                                         static_cast<float>(c.length) / 2.0f * scaling);
    EXPECT_EQ(view.LocalRotation(), Core::Data::DirectionExtensions::Rotation(c.direction));
    EXPECT_FLOAT_EQ(script.Length(), c.halfLength);

    const glm::vec3 nodeCentre = nodeView.Position();
    // The inverse transform takes the board's scale out again but leaves the node's in, so two
    // steps between nodes of 1.5 give 2 * 1.5 = 3 where the local offset is 2.
    ExpectNear(scene.board.InverseTransformVector(view.Position() - nodeCentre), c.centre);
    EXPECT_NEAR(view.LossyScale().x, templateScale.x * c.worldLength, 1e-4f);
    // The thickness follows the board only. Neither the length of the span nor the node scaling
    // may leak into it.
    EXPECT_NEAR(view.LossyScale().y, templateScale.y * c.boardScale.y, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScaleScriptSpan,
    testing::Values(
        SpanCase{"FieldOfOneRight", Direction::Right, 1, false, 1.0f, glm::vec3(1.0f), {1, 0, 0}, 1.0f, 1.0f},
        SpanCase{"ArcOfOneRight", Direction::Right, 1, true, 1.0f, glm::vec3(1.0f), {1, 0, 0}, 1.0f, 1.0f},
        SpanCase{"FieldOfThreeUp", Direction::Up, 3, false, 1.0f, glm::vec3(1.0f), {0, 3, 0}, 5.0f, 3.0f},
        SpanCase{"ArcOfThreeUp", Direction::Up, 3, true, 1.0f, glm::vec3(1.0f), {0, 3, 0}, 5.0f, 3.0f},
        SpanCase{"ArcOfTwoLeft", Direction::Left, 2, true, 1.0f, glm::vec3(1.0f), {-2, 0, 0}, 3.0f, 2.0f},
        SpanCase{
            "FieldOfNineDown", Direction::Down, 9, false, 1.0f, glm::vec3(1.0f), {0, -9, 0}, 17.0f, 9.0f},
        // Larger node bodies leave a shorter gap; the offset is taken in the node's frame, so it grows
        // with the node.
        SpanCase{"FieldBetweenLargeNodes",
                 Direction::Right,
                 2,
                 false,
                 1.5f,
                 glm::vec3(1.0f),
                 {3, 0, 0},
                 2.5f,
                 2.0f},
        // On a scaled board the span keeps its size in board units.
        SpanCase{
            "ArcOnAHalfSizeBoard", Direction::Up, 1, true, 1.0f, glm::vec3(0.5f), {0, 1, 0}, 0.5f, 1.0f}),
    [](const testing::TestParamInfo<SpanCase>& param) { return param.param.name; });

// No ancestor carries a PuzzleScale here, so the step of 2 has to come from the definitions: (1,
// 2) becomes (2, 4).
TEST(ScaleScript, WithoutABoardItUsesTheGridStepOfTheDefinitions)
{
    Engine::World world;
    BoardTest::AddDefinitions(world);
    Engine::SceneObject& view = world.CreateObject("Loose node");
    auto& script = view.AddComponent<ScaleScript>();
    Core::Items::Node node(Point(1, 2), false);
    script.SetNode(node);
    ExpectNear(view.LocalPosition(), {2.0f, 4.0f, 0.0f});
}

} // namespace
