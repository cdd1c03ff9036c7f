#include "BoardScene.h"
#include "core/game/Puzzle.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TweenSystem.h"
#include "view/control/GameDef.h"
#include "view/items/ArcView.h"
#include "view/items/FieldView.h"
#include "view/items/NodeView.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace
{

using namespace Testing;
using Core::Data::Direction;
using Core::Data::Point;
using Core::Data::PointDir;
using View::Control::GameDef;
using View::Items::ArcView;
using View::Items::FieldView;
using View::Items::NodeView;

// Arcs of length 1, 2 and 3 in a row, and a free field of length 2 up from the last node.
//     (6,2)
//       |
//     (0,0)=(1,0)===(3,0)=====(6,0)
Core::Game::Level Bridges()
{
    Fixtures::LevelValues values;
    values.name = "Bridges";
    values.nodes = {{0, 0}, {1, 0}, {3, 0}, {6, 0}, {6, 2}};
    values.arcs = {{{0, 0}, Direction::Right}, {{1, 0}, Direction::Right}, {{3, 0}, Direction::Right}};
    values.startNode = {0, 0};
    values.finalNode = {6, 2};
    return Fixtures::MakeLevel(values);
}

class ItemViewTest : public ::testing::Test
{
protected:
    ItemViewTest() : _scene({Bridges()})
    {
        _puzzle = _scene.spawner->SpawnBoard(0, 1.0f, 1.0f, false);
        // Past the appear wave: the views rest where they were placed.
        _scene.Run(3.0f);
        _scene.backend.Clear();
    }

    NodeView& NodeAt(Point p) const { return *_scene.spawner->NodeMap().at(p); }
    ArcView& ArcAt(Point p, Direction d) const { return *_scene.spawner->ArcMap()[PointDir{p, d}]; }

    BoardScene _scene;
    std::unique_ptr<Core::Game::Puzzle> _puzzle;
};

TEST_F(ItemViewTest, ArcSoundsFollowTheArcsLength)
{
    struct Case
    {
        Point position;
        const char* pull;
        const char* push;
        const char* hop;
        float hopVolume;
    };
    const Case cases[] = {
        {{0, 0}, "MovePullHigh", "MovePushHigh", "ArcMoveHigh", 0.5f},
        {{1, 0}, "MovePullMid", "MovePushMid", "ArcMoveMid", 1.0f},
        {{3, 0}, "MovePullLow", "MovePushLow", "ArcMoveLow", 1.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pull);
        _scene.backend.Clear();
        ArcView& arc = ArcAt(c.position, Direction::Right);
        arc.PullSound();
        arc.PushSound();
        arc.MoveTo({&NodeAt({6, 2})}, nullptr);
        _scene.world.Advance(Frame);
        const std::vector<Engine::AudioEvent> played = _scene.Effects();
        ASSERT_EQ(played.size(), 3u);
        EXPECT_EQ(played[0].Clip, c.pull);
        EXPECT_FLOAT_EQ(played[0].Volume, ArcView::MoveVolume);
        EXPECT_EQ(played[1].Clip, c.push);
        EXPECT_FLOAT_EQ(played[1].Volume, ArcView::MoveVolume);
        EXPECT_EQ(played[2].Clip, c.hop);
        EXPECT_FLOAT_EQ(played[2].Volume, c.hopVolume);
        _scene.Run(0.5f);
    }
}

TEST_F(ItemViewTest, AHopCarriesTheArcAtTheLiftedDepthWhateverTheMoveSays)
{
    ArcView& arc = ArcAt({0, 0}, Direction::Right);
    NodeView& target = NodeAt({1, 0});
    const float lifted = -1.0f; // half of one step of 2 board units
    int completions = 0;
    glm::vec3 atCompletion{99.0f};
    arc.MoveTo({&target},
               [&]
               {
                   ++completions;
                   atCompletion = arc.Owner().LocalPosition();
               });
    EXPECT_EQ(arc.Owner().Parent(), &target.Owner());
    const float time = GameDef::Get(_scene.world).ArcMoveTime;
    const float startX = arc.Owner().LocalPosition().x;
    // Half way (seven frames of 1/64 s into 0.2 s), the depth follows its own ease-in-out sine;
    // the move alone would keep the arc in the board's plane, where it started and where the node is.
    for (int frame = 0; frame < 7; ++frame)
        _scene.world.Advance(Frame);
    const float t = 7.0f * Frame / time;
    const float expectedDepth = lifted * (1.0f - std::cos(std::numbers::pi_v<float> * t)) * 0.5f;
    EXPECT_NEAR(arc.Owner().LocalPosition().z, expectedDepth, 1e-3f);
    EXPECT_GT(arc.Owner().LocalPosition().x, startX);
    EXPECT_LT(arc.Owner().LocalPosition().x, 0.0f);
    EXPECT_EQ(completions, 0);

    _scene.Run(0.3f);
    ASSERT_EQ(completions, 1);
    // When the hop reports its end, the arc stands above the node at the lifted depth.
    EXPECT_NEAR(atCompletion.x, 0.0f, 1e-4f);
    EXPECT_NEAR(atCompletion.y, 0.0f, 1e-4f);
    EXPECT_NEAR(atCompletion.z, lifted, 1e-4f);
    EXPECT_NEAR(arc.Owner().LocalPosition().z, lifted, 1e-4f);
}

TEST_F(ItemViewTest, APathHopsOnceForEachNodeAfterTheFirstWhenTheFirstHoldsTheArcOnItsRotor)
{
    ArcView& arc = ArcAt({0, 0}, Direction::Right);
    NodeView& first = NodeAt({0, 0});
    arc.Owner().SetParent(first.Rotor, true);

    // Only the node that holds it: done at once, silently.
    int done = 0;
    arc.MoveTo({&first}, [&] { ++done; });
    EXPECT_EQ(done, 1);
    _scene.world.Advance(Frame);
    EXPECT_TRUE(_scene.Effects().empty());

    // Along two more nodes: two hops, each with its sound, the end once, after both.
    arc.MoveTo({&first, &NodeAt({1, 0}), &NodeAt({3, 0})}, [&] { ++done; });
    _scene.Run(0.2f);
    EXPECT_EQ(done, 1);
    _scene.Run(0.3f);
    EXPECT_EQ(done, 2);
    EXPECT_EQ(arc.Owner().Parent(), &NodeAt({3, 0}).Owner());
    EXPECT_EQ(_scene.backend.StartCount("ArcMoveHigh"), 2u);

    // Nowhere to go: nothing happens, not even the end.
    arc.MoveTo({}, [&] { ++done; });
    _scene.Run(0.5f);
    EXPECT_EQ(done, 2);

    arc.ResetParent();
    EXPECT_EQ(arc.Owner().Parent(), &first.Owner());
}

TEST_F(ItemViewTest, AFieldPulsesOnceHoweverOftenItIsLitAndReturnsToItsPlacedSize)
{
    FieldView* field = nullptr;
    ASSERT_TRUE(_scene.spawner->FieldMap().TryGetField({6, 0}, Direction::Up, field));
    Engine::TweenSystem& tweens = Engine::TweenSystem::Of(_scene.world);
    const glm::vec3 placed = field->Owner().LocalScale();
    EXPECT_FLOAT_EQ(field->Owner().Renderer()->Material().Color().a, 0.0f); // invisible at rest

    const std::size_t before = tweens.Count();
    field->Highlight(true);
    const std::size_t once = tweens.Count();
    field->Highlight(true);
    // The second call adds an alpha pulse only; scale and glow keep theirs.
    EXPECT_EQ(tweens.Count() - once, once - before - 2);
    _scene.Run(0.45f);
    EXPECT_GT(field->Owner().Renderer()->Material().Color().a, 0.2f);
    EXPECT_NE(field->Owner().LocalScale(), placed);
    const Engine::Color glow = field->Owner().Renderer()->Material().EmissionColor();
    EXPECT_GT(glow.r + glow.g + glow.b, 0.0f);

    field->Highlight(false);
    _scene.Run(1.0f);
    EXPECT_EQ(field->Owner().LocalScale(), placed);
    EXPECT_NEAR(field->Owner().Renderer()->Material().Color().a, 0.0f, 1e-4f);
    EXPECT_FALSE(tweens.IsTweening(field->Owner()));
}

} // namespace
