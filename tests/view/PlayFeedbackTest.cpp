// What the player sees around the board while playing: the move display at the top of the window,
// the tutorial cursor on the board, a press on the interface that never reaches the board, and a
// level whose start pull splits the final node off its start island.
#include "PlayScene.h"
#include "ScreenTestScene.h"
#include "ViewTestWorld.h"
#include "engine/LogCapture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/tween/TweenSystem.h"
#include "view/control/MoveDisplay.h"
#include "view/game/CursorSwipe.h"
#include "view/scene/MoveDisplayPanel.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

using Core::Data::Direction;
using Core::Data::Point;
using Core::Data::PointDir;
using PlayTest::PlayScene;

// Two pushes: pull at (2,0) to the right, push it up, pull at (2,2) upwards, push it to the right.
Fixtures::LevelValues Onward(int number)
{
    Fixtures::LevelValues values;
    values.name = "Onward";
    values.number = number;
    values.nodes = {{0, 0}, {2, 0}, {2, 2}, {4, 2}};
    values.arcs = {{{0, 0}, Direction::Right}};
    values.startNode = {0, 0};
    values.finalNode = {4, 2};
    return values;
}

const std::vector<PointDir> OnwardSolution{
    {{2, 0}, Direction::Right}, {{2, 0}, Direction::Up}, {{2, 2}, Direction::Up}, {{2, 2}, Direction::Right}};

std::string TextOf(const Engine::World& world, const char* tag)
{
    const Engine::SceneObject* object = world.FindWithTag(tag);
    const auto* label = object != nullptr ? object->GetComponent<Engine::TextLabel>() : nullptr;
    return label != nullptr ? label->Text() : "(no label tagged " + std::string(tag) + ")";
}

// Watches the move display frame by frame: whether it turned away from the player (a flip) and
// the texts it showed.
struct DisplayWatch
{
    explicit DisplayWatch(PlayScene& scene) : play(scene), display(play.world.FindWithTag("MoveDisplay")) {}

    void Run(float seconds)
    {
        for (long frames = std::lround(seconds / PlayTest::Frame); frames > 0; --frames)
        {
            play.world.Advance(PlayTest::Frame);
            const float angle = ViewTest::AngleAboutX(display->LocalRotation());
            flipped = flipped || (angle > 90.0f && angle < 270.0f);
        }
    }
    void Swipe(PointDir swipe)
    {
        play.Swipe(swipe.Point(), swipe.Direction());
        for (float waited = 0.0f; waited < 5.0f && play.action->ViewUpdating(); waited += PlayTest::Frame)
            Run(PlayTest::Frame);
    }
    std::string Moves() const { return TextOf(play.world, "MoveText"); }
    std::string Best() const { return TextOf(play.world, "HighscoreText"); }
    glm::vec3 BestPanel() const { return play.world.FindWithTag("HighscoreDisplay")->LocalPosition(); }

    PlayScene& play;
    Engine::SceneObject* display;
    bool flipped = false;
};

TEST(MoveDisplayInPlayTest, TheScenesDisplayCountsSwipedMovesAndFlipsOnlyAtTheFirstUpdateOfALevel)
{
    Fixtures::LevelValues best = Onward(0);
    best.movesBestScore = 3;
    best.winCount = 1;
    Fixtures::LevelValues fresh = Onward(1);
    fresh.name = "Fresh";
    PlayScene play({Fixtures::MakeLevel(best), Fixtures::MakeLevel(fresh)});
    ASSERT_NE(play.scene.MoveDisplay, nullptr);
    ASSERT_EQ(play.world.FindWithTag("MoveDisplay"), &play.scene.MoveDisplay->Owner());
    ASSERT_EQ(play.scene.MoveDisplay->Owner().LayerInHierarchy(), Engine::Layer::Screen);
    DisplayWatch watch(play);
    const glm::vec3 bestShown = watch.BestPanel() - glm::vec3(-6.0f, 6.0f, 0.0f);
    EXPECT_EQ(watch.Moves(), "0");
    EXPECT_EQ(watch.Best(), "9999");

    // Opening the level: the first update flips the panel to the new best score after 2 s, and the
    // sub-panel slides in 0.8 s after that (over 1 s).
    play.state->Init(0, 1.0f, 0.0f, false);
    play.FrameCamera();
    watch.Run(1.9f);
    EXPECT_FALSE(watch.flipped);
    EXPECT_EQ(watch.Best(), "9999");
    watch.Run(1.0f);
    EXPECT_TRUE(watch.flipped);
    EXPECT_EQ(watch.Moves(), "0");
    EXPECT_EQ(watch.Best(), "3");
    watch.Run(1.0f);
    ViewTest::ExpectNear(watch.BestPanel(), bestShown);

    // Pulls and pushes through real swipes: only the move label changes, at once, with no flip.
    watch.flipped = false;
    const std::vector<std::string> movesAfter{"0", "1", "1", "2"};
    for (std::size_t i = 0; i < OnwardSolution.size(); ++i)
    {
        watch.Swipe(OnwardSolution[i]);
        EXPECT_EQ(watch.Moves(), movesAfter[i]) << "after swipe " << i;
        EXPECT_EQ(watch.Best(), "3") << "after swipe " << i;
    }
    EXPECT_TRUE(play.state->Win());
    EXPECT_EQ(play.state->MovesBestScore(), 2);
    watch.Run(0.5f);
    EXPECT_FALSE(watch.flipped);

    // The next level's first update flips again: no moves and no best score, the sub-panel away.
    play.state->NextLevel(0.0f);
    play.FrameCamera();
    watch.Run(1.9f);
    EXPECT_FALSE(watch.flipped);
    EXPECT_EQ(watch.Moves(), "2");
    watch.Run(1.0f);
    EXPECT_TRUE(watch.flipped);
    EXPECT_EQ(watch.Moves(), "0");
    EXPECT_EQ(watch.Best(), "9999");
    ViewTest::ExpectNear(watch.BestPanel(), bestShown + glm::vec3(-6.0f, 6.0f, 0.0f));
}

TEST(MoveDisplayInPlayTest, APressOnTheDisplayStartsNoSwipeOnTheBoardBelowIt)
{
    for (const bool displayShown : {false, true})
    {
        const std::string name = displayShown ? "display over the node" : "display switched off";
        PlayScene play({Fixtures::MakeLevel(Onward(0))});
        play.Start(0);
        Engine::SceneObject& display = play.scene.MoveDisplay->Owner();
        display.SetActive(displayShown);

        // Bring node (2, 0) under the middle of the display.
        const glm::vec2 over = ViewTest::ScreenPointOf(play.world, display.Position());
        const glm::vec2 node = play.ScreenOfNode({2, 0});
        Engine::Camera& camera = *play.scene.Camera;
        Engine::SceneObject& eye = camera.Owner();
        eye.SetPosition(eye.Position() + camera.ScreenToWorldPoint({node, 10.0f}) -
                        camera.ScreenToWorldPoint({over, 10.0f}));
        ASSERT_LT(glm::length(play.ScreenOfNode({2, 0}) - over), 0.5f) << name;
        Engine::RaycastHit hit;
        EXPECT_EQ(play.world.RaycastFromScreen(over, 100.0f, hit, Engine::Layer::Screen), displayShown)
            << name;

        play.Swipe({2, 0}, Direction::Right);
        play.Settle();
        EXPECT_EQ(play.state->IsPulled(), !displayShown) << name;
        EXPECT_EQ(play.action->NumActions(), displayShown ? 0 : 1) << name;
    }
}

// Where the tip of the cursor's finger is, in the board's frame.
glm::vec3 Fingertip(const Engine::SceneObject& cursor, const Engine::SceneObject& board)
{
    namespace Look = View::Scene::PlayLook;
    const float pixel = Look::CursorSize / static_cast<float>(Look::CursorImagePixels);
    const float half = static_cast<float>(Look::CursorImagePixels) * 0.5f;
    const glm::vec3 tip{(Look::CursorFingertipPixel.x - half) * pixel,
                        (half - Look::CursorFingertipPixel.y) * pixel, 0.0f};
    return board.InverseTransformPoint(cursor.TransformPoint(tip));
}

struct CursorWatch
{
    explicit CursorWatch(PlayScene& scene)
        : play(scene), swipe(play.board->GetComponentInChildren<View::Game::CursorSwipe>()),
          sprite(swipe != nullptr ? swipe->Owner().GetComponent<Engine::SpriteRenderer>() : nullptr)
    {
    }

    // Runs frames; the highest alpha seen.
    float Run(float seconds)
    {
        float highest = 0.0f;
        for (long frames = std::lround(seconds / PlayTest::Frame); frames > 0; --frames)
        {
            play.world.Advance(PlayTest::Frame);
            highest = std::max(highest, sprite->Color().a);
        }
        return highest;
    }
    // The way the cursor has glided from the node at pos, in the board's frame.
    glm::vec3 GlideFrom(Point pos) const
    {
        return swipe->Owner().LocalPosition() -
               (swipe->InitPos() + glm::vec3(play.layout->Scale(pos.ToVector2()), 0.0f));
    }

    PlayScene& play;
    View::Game::CursorSwipe* swipe;
    Engine::SpriteRenderer* sprite;
};

TEST(TutorialCursorTest, OnLevelZeroTheCursorShowsEachScriptedSwipeOverItsNodeAndHidesOnceItIsDone)
{
    PlayScene play; // the built-in pack
    CursorWatch watch(play);
    ASSERT_NE(watch.swipe, nullptr);
    ASSERT_NE(watch.sprite, nullptr);
    EXPECT_EQ(watch.sprite->Sprite().Name, "CursorHand");
    EXPECT_EQ(watch.sprite->Color().a, 0.0f);

    play.Start(0, false);
    ASSERT_TRUE(play.state->IsTutorial());
    const PointDir pull = play.state->TutorialMove();
    // The cursor waits until the board has landed (the appear wave: 0.1 s of spread and 1 s of
    // flight without a delay), fades out where it stands (0.225 s), then starts its glide on the
    // node to swipe from: the fingertip is seen on that node, and the cursor is in front of
    // everything on the board.
    EXPECT_EQ(watch.Run(1.1f), 0.0f);
    watch.Run(0.25f);
    const glm::vec3 tip = Fingertip(watch.swipe->Owner(), *play.board);
    const glm::vec2 seen = play.ScreenOf(play.board->TransformPoint(tip));
    EXPECT_LT(glm::length(seen - play.ScreenOfNode(pull.Point())), 4.0f)
        << "fingertip at (" << seen.x << ", " << seen.y << ")";
    // The camera looks along +z.
    EXPECT_LT(watch.swipe->Owner().Position().z, play.NodeAt(pull.Point())->Owner().Position().z - 10.0f);

    // It glides in the swipe's direction while it fades in and out.
    for (const PointDir expected : {pull, PointDir{pull.Point(), Direction::Right}})
    {
        ASSERT_TRUE(play.state->IsTutorial());
        EXPECT_EQ(play.state->TutorialMove(), expected);
        EXPECT_GT(watch.Run(1.0f), 0.5f);
        const glm::vec3 glide = watch.GlideFrom(expected.Point());
        const glm::vec3 way = Core::Data::DirectionExtensions::Vector(expected.Direction());
        EXPECT_GT(glm::dot(glide, way), 0.1f);
        EXPECT_LT(glm::length(glide - glm::dot(glide, way) * way), 1e-3f);
        play.Swipe(expected.Point(), expected.Direction());
        play.Settle();
        watch.Run(0.25f);
    }

    // The push won the level: no more scripted swipes, the cursor is faded out for good.
    EXPECT_TRUE(play.state->Win());
    EXPECT_FALSE(play.state->IsTutorial());
    EXPECT_EQ(watch.Run(2.0f), 0.0f);
}

TEST(TutorialCursorTest, ALevelWonBeforeShowsNoCursor)
{
    Fixtures::LevelValues lesson = Onward(0);
    lesson.tutorial = OnwardSolution;
    lesson.winCount = 1;
    PlayScene play({Fixtures::MakeLevel(lesson)});
    CursorWatch watch(play);
    play.Start(0, false);
    EXPECT_FALSE(play.state->IsTutorial());
    EXPECT_EQ(watch.Run(2.0f), 0.0f);
    play.Swipe(OnwardSolution[0].Point(), OnwardSolution[0].Direction());
    EXPECT_EQ(watch.Run(2.0f), 0.0f);
}

// The start island holds the final node until the start pull splits it off: nodes (0,0), (2,0)
// and (2,3), joined by two arcs; the start pull at (0,0) to the left takes the arc to (2,0).
Fixtures::LevelValues LetGo()
{
    Fixtures::LevelValues values;
    values.name = "Let Go";
    values.nodes = {{0, 0}, {2, 0}, {2, 3}};
    values.arcs = {{{0, 0}, Direction::Right}, {{2, 0}, Direction::Up}};
    values.startNode = {0, 0};
    values.finalNode = {2, 3};
    values.startPull = Direction::Left;
    return values;
}

TEST(SetUpTest, AStartPullThatSplitsTheFinalNodeOffIsNoWinAndOnePushWins)
{
    Engine::LogCapture log;
    PlayScene play({Fixtures::MakeLevel(LetGo())});
    std::vector<int> wins;
    play.action->PuzzleWin.Subscribe([&](int level) { wins.push_back(level); });
    play.Start(0); // the set-up and the appear wave
    EXPECT_TRUE(wins.empty());
    EXPECT_TRUE(play.spawner->HasBoard());
    EXPECT_FALSE(play.state->Win());
    EXPECT_TRUE(play.state->IsPulled());
    EXPECT_EQ(play.state->PullPosition(), (Point{0, 0}));
    EXPECT_FALSE(play.action->ViewUpdating());
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "Level 0 is won at set-up, before any move"), 0u);

    play.Swipe({0, 0}, Direction::Right);
    play.Settle();
    play.Run(0.1f);
    EXPECT_EQ(play.state->NumMoves(), 1);
    EXPECT_EQ(wins, std::vector<int>{0});
    EXPECT_FALSE(play.spawner->HasBoard());
}

TEST(SetUpTest, ALevelWonAtSetUpIsLoggedAndEndsOnlyAfterTheSetUpTurn)
{
    // The start pull at (2,0) to the right takes the arc to (0,0); (2,3) stays joined.
    Fixtures::LevelValues values = LetGo();
    values.startNode = {2, 0};
    values.startPull = Direction::Right;
    Engine::LogCapture log;
    PlayScene play({Fixtures::MakeLevel(values)});
    std::vector<int> wins;
    play.action->PuzzleWin.Subscribe([&](int level) { wins.push_back(level); });
    play.Start(0, false);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "Level 0 is won at set-up, before any move"), 1u);
    EXPECT_TRUE(wins.empty()) << "no win while the board is being set up";
    EXPECT_TRUE(play.spawner->HasBoard());
    play.Run(1.5f);
    EXPECT_EQ(wins, std::vector<int>{0});
}

} // namespace
