/*
 * Drives a whole board through simulated swipes and checks the way from screen point to node, from
 * node to action and from action to state, sound and saved level. A swipe is resolved to a node
 * and then played, queued, refused or ignored; a played one changes the state at once and the
 * views over the following frames. Queued requests are taken up when a view update ends, which is
 * why many tests check once straight after a swipe and again after Settle or Run. The last tests
 * cover rebuilding from saved states and the title panel. Each scene is built afresh, so cases do
 * not affect one another.
 */
#include "PlayScene.h"
#include "VectorExpect.h"
#include "core/game/Puzzle.h"
#include "engine/LogCapture.h"
#include "engine/input/SwipeRecognizer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Canvas.h"
#include "engine/render/TextLabel.h"
#include "engine/tween/TweenSystem.h"
#include "view/game/PuzzleInfo.h"
#include "view/items/ArcView.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace
{

using Core::Data::Direction;
using Core::Data::Point;
using Core::Data::PointDir;
using PlayTest::PlayScene;

// Two pushes: pull at (2,0) to the right, push it up, pull at (2,2) upwards, push it to the right.
Fixtures::LevelValues Onward()
{
    Fixtures::LevelValues values;
    values.name = "Onward";
    values.nodes = {{0, 0}, {2, 0}, {2, 2}, {4, 2}};
    // The arc reaches from (0, 0) to the next node on its right, (2, 0), two grid steps away.
    values.arcs = {{{0, 0}, Direction::Right}};
    values.startNode = {0, 0};
    values.finalNode = {4, 2};
    return values;
}

// A pull goes away from the arc: it lies to the left of (2, 0), so the swipe is to the right.
// Pushing up lays it between (2, 0) and (2, 2), below the next pull node, so that pull goes up.
const std::vector<PointDir> OnwardSolution{
    {{2, 0}, Direction::Right}, {{2, 0}, Direction::Up}, {{2, 2}, Direction::Up}, {{2, 2}, Direction::Right}};

// Takes the values by copy, so one layout can be numbered several times. The number should match
// the level's place in the list given to PlayScene.
Core::Game::Level Numbered(Fixtures::LevelValues values, int number)
{
    values.number = number;
    return Fixtures::MakeLevel(values);
}

// 0: Onward; 1: Onward with a node at (1, 2) besides; 2: Onward as a tutorial; 3: Onward starting
// with the arc held (pulled from (0, 0) to the left).
std::vector<Core::Game::Level> TestLevels()
{
    Fixtures::LevelValues extra = Onward();
    extra.name = "Extra";
    // Not on the solution's way, but one step beside (2, 2), which gives the hit tests two close
    // nodes to tell apart.
    extra.nodes.push_back({1, 2});
    Fixtures::LevelValues tutorial = Onward();
    tutorial.name = "Lesson";
    tutorial.tutorial = OnwardSolution;
    Fixtures::LevelValues held = Onward();
    held.name = "Held";
    // The arc lies to the right of the start node (0, 0), so the pull that takes it there goes to
    // the left.
    held.startPull = Direction::Left;
    return {Numbered(Onward(), 0), Numbered(extra, 1), Numbered(tutorial, 2), Numbered(held, 3)};
}

using Testing::ExpectNear;

// Looks at the Rotor, the part that turns for pulls, rolls and shakes alike, and not at the node's
// own object.
bool Turning(const View::Items::NodeView* node)
{
    Engine::TweenSystem& tweens = Engine::TweenSystem::Of(node->Owner().World());
    return tweens.IsTweening(*node->Rotor);
}

TEST(BoardInputTest, AHitOnTheBoardIsTurnedIntoTheGridPointOfItsNode)
{
    PlayScene play(TestLevels());
    play.Start(1);
    // A point of the hit box, (3.0, 2.9) in board units: corrected for the tilt, (1.396, 1.653) in
    // grid units, the node at (1, 2).
    const glm::vec3 onHitBox = play.board->TransformPoint({3.0f, 2.9f, -0.5f});
    const glm::vec2 grid = play.input->GridPoint(onHitBox);
    EXPECT_NEAR(grid.x, 1.396f, 1e-3f);
    EXPECT_NEAR(grid.y, 1.653f, 1e-3f);
    // The same point again, now through the camera and a ray. (1.396, 1.653) is nearest to (1, 2),
    // although the y value alone falls short of 2.
    EXPECT_EQ(play.input->GetNearestNode(play.ScreenOf(onHitBox)), play.NodeAt({1, 2}));

    // Every node is found where it is seen, through the ray and the tilt correction.
    for (const Point pos : std::vector<Point>{{0, 0}, {2, 0}, {2, 2}, {4, 2}, {1, 2}})
        EXPECT_EQ(play.input->GetNearestNode(play.ScreenOfNode(pos)), play.NodeAt(pos))
            << pos.x << "," << pos.y;
    // A grid point without a node finds nothing, even near nodes.
    EXPECT_EQ(play.input->GetNearestNode(play.ScreenOf(play.board->TransformPoint({0.0f, 4.0f, -0.5f}))),
              nullptr);

    // A board farther away than rays reach finds nothing.
    Engine::SceneObject& eye = play.scene.Camera->Owner();
    // Only z changes, so the camera still looks at the board along the same line. The node's
    // screen point is worked out after the move, which leaves distance as the reason for finding
    // nothing.
    eye.SetPosition({eye.Position().x, eye.Position().y, -150.0f});
    EXPECT_EQ(play.input->GetNearestNode(play.ScreenOfNode({2, 0})), nullptr);
}

TEST(BoardInputTest, ASwipeIsResolvedByItsStartPointAndByItsEndPointWhenItStartsBetweenNodes)
{
    {
        // From between (0, 0) and (2, 0) onto (2, 0): the pull at (2, 0).
        PlayScene play(TestLevels());
        play.Start(0);
        // Halfway lies over (1, 0), where this level has no node, so the start point finds nothing
        // and the end point decides.
        const glm::vec2 between = (play.ScreenOfNode({0, 0}) + play.ScreenOfNode({2, 0})) * 0.5f;
        play.SwipeFrom(between, play.ScreenOfNode({2, 0}) - between);
        EXPECT_TRUE(play.state->IsPulled());
        EXPECT_EQ(play.state->PullPosition(), (Point{2, 0}));
    }
    {
        // From (0, 0) onto (2, 0): a swipe on (0, 0) to the right, which has nothing to pull.
        PlayScene play(TestLevels());
        play.Start(0);
        // If the end point were used here, this would be the pull at (2, 0) from the block above.
        // The start point has a node, so it comes first.
        play.SwipeFrom(play.ScreenOfNode({0, 0}), play.ScreenOfNode({2, 0}) - play.ScreenOfNode({0, 0}));
        EXPECT_FALSE(play.state->IsPulled());
        // A refused swipe still counts as an action, and the node answers it with a shake.
        EXPECT_EQ(play.action->NumActions(), 1);
        EXPECT_TRUE(Turning(play.NodeAt({0, 0})));
    }
}

TEST(BoardInputTest, AColliderInFrontOrANeighbouringBoardNeverTakesTheBoardsSwipe)
{
    PlayScene play(TestLevels());
    // A neighbour to the right, playing too, and a control's collider in front of node (2, 0).
    Engine::SceneObject& neighbour =
        View::Scene::CreatePlayBoard(play.world, play.scene.Templates, "PuzzleGame (neighbour)");
    neighbour.SetLocalPosition({14.0f, 0.0f, 0.0f});
    auto* other = neighbour.GetComponent<View::Game::PuzzleState>();
    // The neighbour plays the same level, so it has a node (2, 0) with the same pull to offer and
    // would show it if it took the swipe.
    other->Init(0, 1.0f, 0.0f, false);
    play.Start(0);
    Engine::SceneObject& control = play.world.CreateObject("Control");
    // Moved 5 units along negative z, the side the camera is on, so it covers the node on the
    // screen.
    control.SetPosition(play.NodeAt({2, 0})->Owner().Position() + glm::vec3(0.0f, 0.0f, -5.0f));
    control.AddComponent<Engine::BoxCollider>(glm::vec3{0.0f}, glm::vec3{3.0f, 3.0f, 0.2f});
    Engine::RaycastHit hit;
    // Checks the set-up: an ordinary ray does stop at the control. Without this, the swipe below
    // would prove nothing about colliders in front.
    ASSERT_TRUE(play.world.RaycastFromScreen(play.ScreenOfNode({2, 0}), 100.0f, hit));
    ASSERT_EQ(&hit.Collider->Owner(), &control);

    play.Swipe({2, 0}, Direction::Right);
    EXPECT_TRUE(play.state->IsPulled());
    EXPECT_EQ(play.state->PullPosition(), (Point{2, 0}));
    EXPECT_FALSE(other->IsPulled());
    EXPECT_EQ(neighbour.GetComponent<View::Game::BoardAction>()->NumActions(), 0);
}

TEST(BoardInputTest, DiagonalShortAndDisabledSwipesDoNothing)
{
    struct Case
    {
        const char* Name;
        glm::vec2 Travel;
        bool Disable;
    };
    const std::vector<Case> cases{
        {"diagonal", {60.0f, 60.0f}, false},
        {"shorter than the least swipe distance", {20.0f, 0.0f}, false},
        {"on a disabled board", {80.0f, 0.0f}, true},
    };
    // A new scene for each case, so that a swipe let through in one cannot hide or cause a failure
    // in the next.
    for (const Case& c : cases)
    {
        PlayScene play(TestLevels());
        play.Start(0);
        play.state->SetBoardEnabled(!c.Disable);
        // Registered when the board was made, and kept while the board is off.
        EXPECT_TRUE(play.input->SwipeRecognizer()->IsRegistered()) << c.Name;
        // The swipes start at (2, 0), where a swipe to the right pulls in this level, so one that
        // slipped through would show up as an action, a held arc or a clip.
        play.SwipeFrom(play.ScreenOfNode({2, 0}), c.Travel);
        play.Run(0.5f);
        EXPECT_EQ(play.action->NumActions(), 0) << c.Name;
        EXPECT_FALSE(play.state->IsPulled()) << c.Name;
        EXPECT_TRUE(play.Clips().empty()) << c.Name << ": " << testing::PrintToString(play.Clips());
    }
}

TEST(BoardActionTest, ThreeSwipesDuringOneAnimationPlayTwoAndLoseTheThird)
{
    PlayScene play(TestLevels());
    play.Start(0);
    play.Swipe({2, 0}, Direction::Right); // the pull, animating now
    ASSERT_TRUE(play.action->ViewUpdating());
    play.Swipe({2, 0}, Direction::Up);    // queued: the push
    play.Swipe({2, 2}, Direction::Up);    // queued: the next pull
    play.Swipe({2, 2}, Direction::Right); // dropped: it would have won
    // The running pull is not part of the queue, which holds two requests at most. The third is
    // lost rather than replacing an older one.
    EXPECT_EQ(play.action->QueuedMoves(), 2u);
    EXPECT_EQ(play.state->NumMoves(), 0);

    play.Settle();
    // Pull, push and pull were played. Only the push counts as a move, so the total is 1 and the
    // arc is held again at (2, 2).
    EXPECT_EQ(play.state->NumMoves(), 1);
    EXPECT_TRUE(play.state->IsPulled());
    EXPECT_EQ(play.state->PullPosition(), (Point{2, 2}));
    EXPECT_FALSE(play.state->Win());
    // The dropped swipe is not counted: three actions for four swipes.
    EXPECT_EQ(play.action->NumActions(), 3);
}

TEST(BoardActionTest, ASwipeOnANodeStillFlyingInWaitsForTheNextViewUpdate)
{
    PlayScene play(TestLevels());
    // Init is called directly, with the camera framed by hand, to get hold of the board while its
    // nodes are still on their way.
    play.state->Init(0, 1.0f, 1.0f, false); // the nodes wait 1.25 s, then fly in
    play.FrameCamera();
    play.Run(0.1f);
    // Flying in is not a view update, so what holds the swipe back below is the node's own flight
    // and not a move being played.
    ASSERT_FALSE(play.action->ViewUpdating());
    play.Swipe({2, 0}, Direction::Right);
    EXPECT_EQ(play.action->QueuedMoves(), 1u);
    play.Run(3.0f); // landed; nothing has taken the request out of the queue
    // Landing alone does not empty the queue. It is emptied when a view update ends, so the
    // request stays until another swipe starts one.
    EXPECT_EQ(play.action->QueuedMoves(), 1u);
    EXPECT_FALSE(play.state->IsPulled());

    play.Swipe({0, 0}, Direction::Up); // a roll; when it ends, the queued pull is played
    EXPECT_FALSE(play.state->IsPulled());
    play.Settle();
    EXPECT_TRUE(play.state->IsPulled());
    EXPECT_EQ(play.state->PullPosition(), (Point{2, 0}));
}

TEST(BoardActionTest, ATutorialLevelTakesOnlyTheScriptedSwipeAndAnswersOthersWithNothing)
{
    PlayScene play(TestLevels());
    play.Start(2);
    ASSERT_TRUE(play.state->IsTutorial());
    EXPECT_EQ(play.state->TutorialMove(), OnwardSolution[0]);

    play.Swipe({0, 0}, Direction::Up); // would roll on any other level
    play.Run(0.5f);
    // Unlike a refused swipe on other levels, this one gives no action, turn, sound or queue
    // entry, so the player can go on with the scripted swipe.
    EXPECT_EQ(play.action->NumActions(), 0);
    EXPECT_EQ(play.action->QueuedMoves(), 0u);
    EXPECT_FALSE(Turning(play.NodeAt({0, 0})));
    EXPECT_TRUE(play.Clips().empty());

    for (std::size_t i = 0; i < OnwardSolution.size(); ++i)
    {
        ASSERT_TRUE(play.state->IsTutorial()) << i;
        // The expected swipe moves on after pulls and pushes alike, so the script index runs with
        // the swipes and not with the move count.
        EXPECT_EQ(play.state->TutorialMove(), OnwardSolution[i]) << i;
        play.Swipe(OnwardSolution[i].Point(), OnwardSolution[i].Direction());
        play.Settle();
    }
    EXPECT_TRUE(play.state->Win());
}

TEST(BoardActionTest, RefusedSwipesShakeAlongAnArcAndRollAcrossANode)
{
    struct Case
    {
        const char* Name;
        bool PullFirst; // at (2, 0) to the right
        PointDir Swipe;
        const char* Clip;
    };
    // The arc lies to the right of (0, 0). A swipe up crosses it and rolls the node; a swipe right
    // runs along it, but only a swipe left could pull it. In the third case the arc is held at (2,
    // 0) and there is no node below to push it towards.
    const std::vector<Case> cases{
        {"across a node with no arc on that line", false, {{0, 0}, Direction::Up}, "NodeRotate90"},
        {"along an arc that cannot be pulled that way", false, {{0, 0}, Direction::Right}, "InvalidRotate"},
        {"at the pull node, not pushing", true, {{2, 0}, Direction::Down}, "InvalidRotate"},
    };
    for (const Case& c : cases)
    {
        PlayScene play(TestLevels());
        play.Start(0);
        if (c.PullFirst)
        {
            play.Swipe({2, 0}, Direction::Right);
            play.Settle();
        }
        // Drops the clip of the preparing pull, so the refused swipe's clip must be the only one.
        play.backend.Clear();
        // Remembered because a refusal must leave the state as it was: in the third case the arc
        // has to be held still afterwards.
        const bool pulled = play.state->IsPulled();
        play.Swipe(c.Swipe.Point(), c.Swipe.Direction());
        EXPECT_TRUE(Turning(play.NodeAt(c.Swipe.Point()))) << c.Name;
        EXPECT_EQ(play.Clips(), std::vector<std::string>{c.Clip}) << c.Name;
        play.Settle();
        EXPECT_EQ(play.state->IsPulled(), pulled) << c.Name;
        EXPECT_EQ(play.state->NumMoves(), 0) << c.Name;
        EXPECT_FALSE(play.action->ViewUpdating()) << c.Name;
    }
}

TEST(BoardActionTest, TheWinShowsAfterTheFinalQuarterTurnAndTheSaveCarriesIt)
{
    PlayScene play(TestLevels());
    std::vector<bool> announcedWins;
    // Saves on each announcement and passes the win flag on, so the level read back at the end has
    // gone through the announcements alone.
    play.state->LevelStateChanged.Subscribe(
        [&](const Core::Game::Level& level, bool win)
        {
            announcedWins.push_back(win);
            Core::Game::Levels::SaveLevel(level, win);
        });
    std::vector<int> wins;
    play.action->PuzzleWin.Subscribe([&](int level) { wins.push_back(level); });
    play.Start(0);
    // Stops one short of the end: three swipes are settled here, and the winning one is made
    // separately so its stages can be checked.
    for (std::size_t i = 0; i + 1 < OnwardSolution.size(); ++i)
    {
        play.Swipe(OnwardSolution[i].Point(), OnwardSolution[i].Direction());
        play.Settle();
    }
    play.backend.Clear();
    play.Swipe(OnwardSolution.back().Point(), OnwardSolution.back().Direction());
    // Pull, push, pull, push: one announcement each. The win is known and saved with the last
    // push, before its animation has ended.
    EXPECT_EQ(announcedWins, (std::vector<bool>{false, false, false, true}));
    EXPECT_TRUE(play.state->Win());
    EXPECT_TRUE(wins.empty()); // the lay-down turn is still running
    EXPECT_TRUE(play.spawner->HasBoard());
    play.Run(0.5f);
    EXPECT_EQ(wins, std::vector<int>{0});
    // The board is taken away with the win event and not with the push, so the last turn can still
    // be seen.
    EXPECT_FALSE(play.spawner->HasBoard());
    const std::vector<std::string> clips = play.Clips();
    EXPECT_NE(std::find(clips.begin(), clips.end(), "WinBoard"), clips.end());
    EXPECT_NE(std::find(clips.begin(), clips.end(), "GameEnd"), clips.end());

    // With false the saved level is read; the restart test passes true for the built-in one.
    const std::unique_ptr<Core::Game::GameBoard> saved = Core::Game::Levels::BuildLevel(0, false);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->Metadata().WinCount(), 1);
    EXPECT_EQ(saved->Metadata().MovesBestScore(), 2);
    // The two pushes went into the best score. The running count is saved as 0, so the won level
    // starts over when it is next played.
    EXPECT_EQ(saved->Metadata().Moves(), 0);
}

TEST(PuzzleStateTest, TheStateWithAnArcHeldRebuildsTheSameHeldArc)
{
    PlayScene play(TestLevels());
    play.Start(0);
    play.Swipe({2, 0}, Direction::Right);
    play.Settle();
    // A held arc is written as a start pull: it stays listed where it lay, at (0, 0) to the right,
    // and the start node and start pull say how it was taken. Building the level repeats that
    // pull.
    const Core::Game::Level state = play.state->LevelState();
    EXPECT_EQ(state.StartPull(), Direction::Right);
    EXPECT_EQ(state.StartNode(), (Point{2, 0}));
    EXPECT_EQ(state.Arcs(), (std::vector<PointDir>{{{0, 0}, Direction::Right}}));
    Core::Game::Levels::SaveLevel(state, false);

    int announcements = 0;
    play.state->LevelStateChanged.Subscribe([&](const Core::Game::Level&, bool) { ++announcements; });
    play.Start(0);
    // The subscription is made before Start, or the announcements during the set-up would be
    // missed. A level without a start pull makes none.
    EXPECT_EQ(announcements, 2); // the set-up pull, then the set-up itself
    EXPECT_TRUE(play.state->IsPulled());
    EXPECT_EQ(play.state->PullPosition(), (Point{2, 0}));
    ASSERT_NE(play.state->PulledArcView(), nullptr);
    // The held arc still knows the field it came from, (0, 0), which the saved state needs to list
    // it there.
    EXPECT_EQ(play.state->PulledArcView()->Arc()->PrevField()->Position(), (Point{0, 0}));
    // Taking the state again without a move must give the same level, or repeated saving and
    // loading would drift.
    const Core::Game::Level rebuilt = play.state->LevelState();
    EXPECT_EQ(rebuilt.StartPull(), state.StartPull());
    EXPECT_EQ(rebuilt.StartNode(), state.StartNode());
    EXPECT_EQ(rebuilt.Arcs(), state.Arcs());
    EXPECT_EQ(rebuilt.Nodes(), state.Nodes());
    EXPECT_EQ(rebuilt.Moves(), state.Moves());

    // And it plays on from there.
    play.Swipe({2, 0}, Direction::Up);
    play.Settle();
    EXPECT_EQ(play.state->NumMoves(), 1);
    EXPECT_FALSE(play.state->IsPulled());
}

TEST(PuzzleStateTest, ALevelStartingWithAnArcHeldHasItOnTheStartNode)
{
    PlayScene play(TestLevels());
    play.Start(3);
    EXPECT_TRUE(play.state->IsPulled());
    EXPECT_EQ(play.state->PullPosition(), (Point{0, 0}));
    // The arc is in the player's hand, so it no longer counts as lying at (0, 0), although the
    // level lists it there.
    EXPECT_FALSE(play.state->HasArcAt({0, 0}, Direction::Right));
    // (2, 0) is the only node in the same row or column as (0, 0), so there is one field to push
    // into.
    EXPECT_EQ(play.state->PushFields().size(), 1u);
}

TEST(PuzzleStateTest, OutOfRangeLevelsAreRefusedAndQueuedRequestsGoWithTheBoard)
{
    PlayScene play(TestLevels());
    play.Start(0);
    Engine::LogCapture log;
    // The four levels are numbered 0 to 3, so 4 and -1 are the first values outside on either
    // side. Each logs one warning and leaves the board alone.
    play.state->Init(4, 1.0f, 1.0f, false);
    play.state->Init(-1, 1.0f, 1.0f, false);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "Requested level is outside of bounds, ignoring request"),
              2u);
    EXPECT_EQ(play.state->CurrentLevel(), 0);
    EXPECT_TRUE(play.spawner->HasBoard());

    play.Swipe({2, 0}, Direction::Right);
    play.Swipe({2, 0}, Direction::Up);
    ASSERT_EQ(play.action->QueuedMoves(), 1u);
    // Replaces the board while the pull is still animating. The waiting push was meant for the old
    // nodes, so it must go before the new board can play it.
    play.state->Init(1, 1.0f, 0.0f, false);
    EXPECT_EQ(play.action->QueuedMoves(), 0u);
    play.Run(2.0f);
    EXPECT_EQ(play.state->NumMoves(), 0);
    EXPECT_FALSE(play.state->IsPulled());
    EXPECT_EQ(play.board->Name(), "PuzzleGame (1)*");
}

TEST(PuzzleStateTest, TimeCountsFromTheRecordAndOnlyWhileTheBoardIsEnabled)
{
    Fixtures::LevelValues values = Onward();
    values.timeElapsed = 100.0;
    PlayScene play({Fixtures::MakeLevel(values)});
    // Turned off before the start, so the time that passes while the level is set up is not
    // counted and the record's 100 s can be compared exactly.
    play.state->SetBoardEnabled(false);
    play.Start(0);
    EXPECT_DOUBLE_EQ(play.state->TimeElapsed(), 100.0);
    play.state->SetBoardEnabled(true);
    play.Run(2.0f);
    // Two seconds enabled, on top of the record. The tolerance leaves room for whole frames, since
    // time is added frame by frame.
    EXPECT_NEAR(play.state->TimeElapsed(), 102.0, 0.05);
    EXPECT_NEAR(play.state->LevelState().TimeElapsed(), 102.0, 0.05);
}

TEST(PuzzleStateTest, ARestartBuildsTheBuiltInLayoutAndKeepsTheBestScoreAndTheWins)
{
    Fixtures::LevelValues values = Onward();
    values.movesBestScore = 5;
    values.winCount = 2;
    values.moves = 3;
    values.timeElapsed = 40.0;
    values.name = "First Pull";
    // The saved level 0 is another layout than the built-in one, with progress of its own.
    PlayScene play({Fixtures::MakeLevel(values)});
    play.Start(0);
    // The saved progress is loaded first; without this check, the 0 moves after the restart would
    // not show that anything was reset.
    ASSERT_EQ(play.state->NumMoves(), 3);
    play.state->RestartLevel(0.0f);
    play.Run(1.5f);
    const std::unique_ptr<Core::Game::GameBoard> builtIn = Core::Game::Levels::BuildLevel(0, true);
    ASSERT_NE(builtIn, nullptr);
    // The nodes are compared with those of the built-in level, since a restart that reused the
    // saved layout would keep the right scores and still be wrong.
    EXPECT_EQ(play.state->Metadata().Nodes(), builtIn->Metadata().Nodes());
    EXPECT_EQ(play.state->NumMoves(), 0);
    EXPECT_EQ(play.state->MovesBestScore(), 5);
    EXPECT_EQ(play.state->Metadata().WinCount(), 2);
    EXPECT_FALSE(play.state->IsTutorial()); // won before
    const Core::Game::Level state = play.state->LevelState();
    EXPECT_EQ(state.MovesBestScore(), 5);
    EXPECT_EQ(state.WinCount(), 2);
    // Starting from the recorded 40 s would give more than 40. The clock begins again and has only
    // the short run after the restart behind it.
    EXPECT_LT(state.TimeElapsed(), 5.0);
}

TEST(PuzzleInfoTest, TheTitleIsTheNumberAndTheNameInThePlayersLanguage)
{
    struct Case
    {
        const char* Language;
        bool Translated;
        const char* Title;
        bool Warned;
    };
    // An empty language and "default" take the plain name without a warning. A language without an
    // entry, or a level without texts, falls back to the plain name and warns.
    const std::vector<Case> cases{
        {"", true, "0. Onward", false},     {"default", true, "0. Onward", false},
        {"fr", true, "0. En avant", false}, {"de", true, "0. Onward", true},
        {"fr", false, "0. Onward", true},
    };
    for (const Case& c : cases)
    {
        Fixtures::LevelValues values = Onward();
        if (c.Translated)
            values.localization = Fixtures::Texts({{"fr", "En avant"}});
        // Capturing starts before the scene exists, so that warnings given while the board is
        // built are counted too.
        Engine::LogCapture log;
        PlayScene play({Fixtures::MakeLevel(values)}, c.Language);
        play.Start(0, false);
        auto* info = play.board->GetComponentInChildren<View::Game::PuzzleInfo>();
        ASSERT_NE(info, nullptr);
        ASSERT_NE(info->Text(), nullptr);
        EXPECT_EQ(info->Text()->Text(), c.Title) << c.Language;
        std::size_t warnings = 0;
        for (const Engine::LogEntry& entry : log.Entries())
        {
            // Only the start of the message is compared, so the reason after it may change.
            // Exactly one such warning is expected, not one for each time the title is set.
            if (entry.Level == Engine::LogLevel::Warning &&
                entry.Text.starts_with(std::string("Failed to apply localization for ") + c.Language +
                                       " (level 0) \n "))
                ++warnings;
        }
        EXPECT_EQ(warnings, c.Warned ? 1u : 0u) << c.Language;
        EXPECT_EQ(info->Text()->Color(), info->DisableColor);
    }
}

TEST(PuzzleInfoTest, ThePanelIsPlacedOverTheTopEdgeAndSlidesInAndOut)
{
    PlayScene play(TestLevels());
    play.Start(0, false); // a board of (4, 2) grid steps: Dimensions (8, 4)
    auto* info = play.board->GetComponentInChildren<View::Game::PuzzleInfo>();
    ASSERT_NE(info, nullptr);
    Engine::SceneObject& canvas = info->Canvas()->Owner();
    // Half the width of 8 and the full height of 4 give the offset (4, 4), the middle of the top
    // edge.
    const glm::vec3 shown = info->InitPos() + glm::vec3(4.0f, 4.0f, 0.0f);
    ExpectNear(info->ShowPos(), shown);
    ExpectNear(canvas.LocalPosition(), shown + View::Game::PuzzleInfo::HidePos);

    info->Show();
    info->Highlight(true);
    play.Run(0.1f);
    ExpectNear(canvas.LocalPosition(), shown + View::Game::PuzzleInfo::HidePos); // waits 0.2 s
    // 1.3 s after Show, so the wait of 0.2 s and the slide itself are both over.
    play.Run(1.2f);
    EXPECT_NEAR(canvas.LocalPosition().x, shown.x, 1e-4f);
    EXPECT_EQ(info->Text()->Color(), info->EnableColor);
    info->Hide();
    // The second call must change nothing. If the offset were added again, the panel would end
    // twice HidePos away from its shown place.
    info->Hide();
    play.Run(1.3f);
    EXPECT_NEAR(canvas.LocalPosition().x, shown.x + View::Game::PuzzleInfo::HidePos.x, 1e-4f);
}

} // namespace
