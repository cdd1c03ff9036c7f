/*
 * Plays small levels in a full scene and checks what the board's views and its state do with
 * swipes and level changes. The first tests follow arc views from parent to parent while pulls and
 * pushes animate; the later ones check tutorial progress, announcements, level navigation and the
 * request queue. Each test builds its own PlayScene, so no board state passes between them. The
 * order inside a test matters: Start builds the level, Swipe sets off a change, and Run or Settle
 * lets the tweens play, so a check placed before or after them sees a different stage of the same
 * move.
 */
#include "PlayScene.h"
#include "core/game/Puzzle.h"
#include "core/items/Field.h"
#include "core/items/Node.h"
#include "engine/tween/TweenSystem.h"
#include "view/items/ArcView.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

using Core::Data::Direction;
using Core::Data::Point;
using PlayTest::PlayScene;

// 0, "Hop": the pull at (1, 0) to the left takes the arc (1,0)-(2,0) and leaves (0,0)-(1,0) on
// the pulling node's swipe side; the push from (0, 0) upwards carries the arc one hop, from (1, 0)
// to (0, 0), and wins.
// 1, "Wide": a board of another size, for the layout's slide.
// 2, "Lesson": a four-swipe tutorial on the "Onward" layout, never won; 3: the same, won once.
std::vector<Core::Game::Level> Levels()
{
    Fixtures::LevelValues hop;
    hop.name = "Hop";
    hop.nodes = {{0, 0}, {1, 0}, {2, 0}, {0, 1}};
    hop.arcs = {{{0, 0}, Direction::Right}, {{1, 0}, Direction::Right}};
    hop.startNode = {0, 0};
    hop.finalNode = {0, 1};
    // The numbers follow the positions in the returned vector, so Start(0) plays this level and
    // the win event reports 0.
    hop.number = 0;

    Fixtures::LevelValues wide;
    wide.name = "Wide";
    wide.nodes = {{0, 0}, {2, 0}, {2, 2}, {6, 2}};
    wide.arcs = {{{0, 0}, Direction::Right}};
    wide.finalNode = {6, 2};
    wide.number = 1;

    Fixtures::LevelValues lesson;
    lesson.name = "Lesson";
    lesson.nodes = {{0, 0}, {2, 0}, {2, 2}, {4, 2}};
    lesson.arcs = {{{0, 0}, Direction::Right}};
    lesson.finalNode = {4, 2};
    // Two pull and push pairs: the arc leaves (0, 0)-(2, 0), is laid between (2, 0) and (2, 2), is
    // pulled again at (2, 2) and ends between (2, 2) and (4, 2), the final node.
    lesson.tutorial = std::vector<Core::Data::PointDir>{{{2, 0}, Direction::Right},
                                                        {{2, 0}, Direction::Up},
                                                        {{2, 2}, Direction::Up},
                                                        {{2, 2}, Direction::Right}};
    lesson.number = 2;
    // The copy keeps the tutorial script, so the win count is what separates the two levels when
    // IsTutorial is checked.
    Fixtures::LevelValues learnt = lesson;
    learnt.winCount = 1;
    learnt.number = 3;
    return {Fixtures::MakeLevel(hop), Fixtures::MakeLevel(wide), Fixtures::MakeLevel(lesson),
            Fixtures::MakeLevel(learnt)};
}

bool Tweening(const Engine::SceneObject& object)
{
    return Engine::TweenSystem::Of(object.World()).IsTweening(object);
}

Engine::SceneObject* ParentOf(const View::Items::ArcView* arc)
{
    return arc->Owner().Parent();
}

// Gives nullptr when no arc lies at the position in that direction, so callers that expect one
// assert on it before using it.
View::Items::ArcView* ArcBetween(PlayScene& play, Point pos, Direction dir)
{
    const View::Data::ArcsByDirection& arcs = play.state->GetArcs(pos);
    const auto found = arcs.find(dir);
    return found == arcs.end() ? nullptr : found->second;
}

TEST(PuzzleViewTest, APullTurnsTheArcsAcrossAndHandsTheOneOnTheSwipeSideToItsFarNode)
{
    PlayScene play(Levels());
    play.Start(0);
    View::Items::NodeView* puller = play.NodeAt({1, 0});
    View::Items::NodeView* far = play.NodeAt({0, 0});
    // Both arcs are looked up before the swipe, while they still lie to the right and to the left
    // of (1, 0); afterwards the same pointers show where the views went.
    View::Items::ArcView* pulled = ArcBetween(play, {1, 0}, Direction::Right);
    View::Items::ArcView* kept = ArcBetween(play, {1, 0}, Direction::Left);
    ASSERT_NE(pulled, nullptr);
    ASSERT_NE(kept, nullptr);

    play.Swipe({1, 0}, Direction::Left);
    EXPECT_EQ(ParentOf(pulled), puller->Rotor); // stands up on the turning node
    EXPECT_EQ(ParentOf(kept), far->Rotor);      // stays in its field, on the far node
    EXPECT_TRUE(Tweening(*far->Rotor));         // which tilts slightly
    EXPECT_TRUE(Tweening(*puller->Rotor));
    EXPECT_EQ(play.Clips(), std::vector<std::string>{"MovePullHigh"});
    // Settle lets the animations end, so the far node's tilt has to be over by the next check.
    play.Settle();
    EXPECT_FALSE(Tweening(*far->Rotor));
}

TEST(PuzzleViewTest, APushCarriesTheArcAlongThePathAndLaysItDownWithTheLastNodesTurn)
{
    PlayScene play(Levels());
    std::vector<int> wins;
    play.action->PuzzleWin.Subscribe([&](int level) { wins.push_back(level); });
    play.Start(0);
    play.Swipe({1, 0}, Direction::Left);
    play.Settle();
    // Fetched while the arc is held, so the same view can be followed through the push.
    View::Items::ArcView* arc = play.state->PulledArcView();
    ASSERT_NE(arc, nullptr);
    // Forgets the pull's sound, so that the lists below hold the push's clips alone.
    play.backend.Clear();

    play.Swipe({0, 0}, Direction::Up);
    // The path starts at the pull node and ends at the node that was swiped. Two nodes make one
    // hop, hence one ArcMoveHigh.
    const std::vector<View::Items::NodeView*> path{play.NodeAt({1, 0}), play.NodeAt({0, 0})};
    EXPECT_EQ(play.state->PushNodePath(), path);
    EXPECT_EQ(play.Clips(), std::vector<std::string>{"ArcMoveHigh"}); // the one hop
    // During the hop the arc hangs on the node's own object; it moves to the Rotor when the hop
    // ends, so that the last node's turn carries it down.
    EXPECT_EQ(ParentOf(arc), &play.NodeAt({0, 0})->Owner());
    play.Run(0.25f); // the hop (0.2 s) is over: the push sound and the lay-down turn
    EXPECT_EQ(play.Clips(), (std::vector<std::string>{"ArcMoveHigh", "MovePushHigh"}));
    EXPECT_EQ(ParentOf(arc), play.NodeAt({0, 0})->Rotor);
    // The winning push is already made, but the event waits for the lay-down turn. At 0.25 s that
    // turn is still running; at 0.55 s it is done.
    EXPECT_TRUE(wins.empty());
    play.Run(0.3f);
    EXPECT_EQ(wins, std::vector<int>{0});
}

TEST(PuzzleViewTest, APushFromThePullNodeHasNoHop)
{
    PlayScene play(Levels());
    play.Start(2 + 1); // the "Lesson" layout, won before: no tutorial
    play.Swipe({2, 0}, Direction::Right);
    play.Settle();
    play.backend.Clear();
    play.Swipe({2, 0}, Direction::Up);
    // The swiped node is the pull node itself, so the path has a single entry. With nothing to hop
    // over, the push sound comes at once and no ArcMoveHigh precedes it.
    EXPECT_EQ(play.state->PushNodePath(), std::vector<View::Items::NodeView*>{play.NodeAt({2, 0})});
    EXPECT_EQ(play.Clips(), std::vector<std::string>{"MovePushMid"});
}

TEST(PuzzleViewTest, ConnectArcsAttachesTheNodesArcsAndReturnsTheConnectionAddedLast)
{
    PlayScene play(Levels());
    play.Start(0);
    View::Items::NodeView* node = play.NodeAt({1, 0});
    // The order of the connections matters here: the returned view is compared with the last
    // entry, through the model arc that both refer to.
    const std::vector<Core::Items::Field*> connections = node->Node()->Connections();
    ASSERT_EQ(connections.size(), 2u);
    View::Items::ArcView* last = play.view->ConnectArcs(*node);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->Arc(), connections.back()->Arc());
    // Both arcs of (1, 0) must hang on its Rotor, not just the returned one, or one would stay
    // behind when the node turns.
    EXPECT_EQ(ParentOf(ArcBetween(play, {1, 0}, Direction::Left)), node->Rotor);
    EXPECT_EQ(ParentOf(ArcBetween(play, {1, 0}, Direction::Right)), node->Rotor);
    // No arc touches (0, 1), so there is no last connection to return.
    EXPECT_EQ(play.view->ConnectArcs(*play.NodeAt({0, 1})), nullptr);
}

TEST(PuzzleViewTest, TheBoardNudgeStopsTheLayoutSlideWhereItStands)
{
    PlayScene play(Levels());
    play.Start(0);
    play.state->Init(1, 1.0f, 0.0f, false); // another size: the board slides for 1 s
    play.Run(0.3f);
    ASSERT_TRUE(Tweening(*play.board));
    // The place reached 0.3 s into the slide, copied because the board moves on. The nudge must
    // bring the board back here, not to the end of the slide.
    const glm::vec3 there = play.board->LocalPosition();
    play.view->Shake(Direction::Up);
    play.Run(0.1f);
    EXPECT_GT(play.board->LocalPosition().y, there.y);
    // Long enough for the 1 s slide to have finished too. Had it gone on beneath the nudge, the
    // board would now stand somewhere else.
    play.Run(1.5f);
    const glm::vec3 after = play.board->LocalPosition();
    EXPECT_NEAR(after.x, there.x, 1e-5f);
    EXPECT_NEAR(after.y, there.y, 1e-5f);
}

TEST(PuzzleStateTest, TheTutorialHoldsWhileScriptedSwipesAreLeftOnALevelNeverWon)
{
    PlayScene play(Levels());
    play.Start(3);
    EXPECT_FALSE(play.state->IsTutorial()); // won before
    play.Start(2);
    // A copy of the script, so the loop does not depend on what the swipes do to the board's own
    // data.
    const std::vector<Core::Data::PointDir> script = *play.state->Metadata().Tutorial();
    for (const Core::Data::PointDir& swipe : script)
    {
        EXPECT_TRUE(play.state->IsTutorial()) << play.state->NumMoves();
        play.Swipe(swipe.Point(), swipe.Direction());
        play.Settle();
    }
    // Four swipes give two moves, since a pull is not counted and a push is. The tutorial ends
    // because the script is used up.
    EXPECT_EQ(play.state->NumMoves(), 2);
    EXPECT_FALSE(play.state->IsTutorial());
}

TEST(PuzzleStateTest, APullAndAPushAreAnnouncedOnceEachWithTheMovesCounted)
{
    PlayScene play(Levels());
    std::vector<std::int64_t> moves;
    // Moves() is read from the announced level itself, which shows whether the announcement comes
    // before or after the count changes.
    play.state->LevelStateChanged.Subscribe([&](const Core::Game::Level& level, bool)
                                            { moves.push_back(level.Moves()); });
    play.Start(3);
    EXPECT_TRUE(moves.empty());        // no start pull, no announcement
    play.Swipe({0, 0}, Direction::Up); // refused: not announced
    play.Settle();
    play.Swipe({2, 0}, Direction::Right);
    play.Settle();
    play.Swipe({2, 0}, Direction::Up);
    play.Settle();
    // The pull is announced with 0 moves and the push with 1, so the push is counted before it is
    // announced.
    EXPECT_EQ(moves, (std::vector<std::int64_t>{0, 1}));
}

TEST(PuzzleStateTest, NavigationStaysInsideThePackAndInitSavedBuildsOnlyOnce)
{
    PlayScene play(Levels());
    play.Start(3);
    play.state->NextLevel(0.0f);
    EXPECT_EQ(play.state->CurrentLevel(), 3); // the last one rebuilds itself
    play.state->PrevLevel(0.0f);
    EXPECT_EQ(play.state->CurrentLevel(), 2);
    // The lower end of the pack behaves like the upper one: stepping back from level 0 stays on
    // level 0.
    play.state->Init(0, 1.0f, 0.0f, false);
    play.state->PrevLevel(0.0f);
    EXPECT_EQ(play.state->CurrentLevel(), 0);

    play.state->DestroyBoard(false);
    EXPECT_FALSE(play.state->State().Started);
    // Save records a level and its animation speed without building it. InitSaved builds it
    // afterwards, which needs the board to be gone, as it is after DestroyBoard.
    play.state->Save(1, 0.4f, 0.0f);
    const View::Game::PuzzleState::SaveState saved = play.state->State();
    EXPECT_EQ(saved.Level, 1);
    EXPECT_FLOAT_EQ(saved.AnimationSpeed, 0.4f);
    play.state->InitSaved();
    EXPECT_EQ(play.state->CurrentLevel(), 1);
    EXPECT_TRUE(play.state->State().Started);
    play.state->Save(2, 0.4f, 0.0f);
    play.state->Init(0, 1.0f, 0.0f, false);
    play.state->InitSaved(); // a board is built: nothing happens
    EXPECT_EQ(play.state->CurrentLevel(), 0);
}

TEST(PuzzleStateTest, RequestsQueuedWhenTheBoardIsTakenAwayAreDropped)
{
    PlayScene play(Levels());
    play.Start(3);
    play.Swipe({2, 0}, Direction::Right);
    play.Swipe({2, 0}, Direction::Up);
    // The pull is animating, so the push waits in the queue. This makes sure there is a request
    // for DestroyBoard to drop.
    ASSERT_EQ(play.action->QueuedMoves(), 1u);
    play.state->DestroyBoard(true);
    EXPECT_EQ(play.action->QueuedMoves(), 0u);
    EXPECT_FALSE(play.spawner->HasBoard());
    play.Run(4.0f); // the old views are gone; nothing was played against them
    // Had the queued push been played after all, the count would be 1.
    EXPECT_EQ(play.state->NumMoves(), 0);
}

} // namespace
