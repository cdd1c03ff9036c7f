// What belongs to the played board alone: the tutorial's hand shows only while its level is played
// (not while the list is browsed, not on previews, not before the board has landed), and a swipe reaches a
// board only in play mode with nothing over the game. A flick through the whole list pulls nothing but the
// set-up pulls of the previews it builds.
#include "LevelStoreFolder.h"
#include "WholeGame.h"
#include "engine/LogCapture.h"
#include "engine/render/SpriteRenderer.h"
#include "view/control/LocalAdService.h"
#include "view/game/CursorSwipe.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace
{

using Core::Data::Direction;
using View::Control::ButtonType;
using WholeGameTest::Frame;
using WholeGameTest::WholeGame;

// The most opaque any tutorial hand of the game gets over these seconds.
float BrightestHand(WholeGame& game, float seconds)
{
    float brightest = 0.0f;
    for (float t = 0.0f; t < seconds; t += Frame)
    {
        game.world.Advance(Frame);
        for (int level = 0; level < game.List().LevelCount(); ++level)
        {
            for (const auto* cursor : game.Board(level).GetComponentsInChildren<View::Game::CursorSwipe>())
            {
                const auto* sprite = cursor->Owner().GetComponent<Engine::SpriteRenderer>();
                brightest = std::max(brightest, sprite->Color().a);
            }
        }
    }
    return brightest;
}

TEST(PlayModeOnly, TheTutorialsHandLeavesWithPlayModeAndComesBackWithIt)
{
    Testing::LevelStoreFolder folder;
    WholeGame game(folder.Path());
    game.preferences.SetInt(View::Control::RewardVideoKey, View::Control::RewardVideoWatched);
    ASSERT_TRUE(game.State().IsTutorial()) << "the game opens on a tutorial level";
    // The hand waits for the board to land (2.35 s), then fades in.
    EXPECT_EQ(BrightestHand(game, 2.3f), 0.0f);
    EXPECT_GT(BrightestHand(game, 2.0f), 0.5f);

    // Browsing: the played level's hand fades out, and the previews (tutorials too) show none.
    game.Press(ButtonType::LevelSelect);
    game.Run(0.5f);
    ASSERT_TRUE(game.List().ScrollEnabled());
    EXPECT_TRUE(game.Part<View::Game::PuzzleState>(1).IsTutorial()) << "the next level has a hand too";
    EXPECT_EQ(BrightestHand(game, 4.0f), 0.0f);

    // Back on the level: its hand glides again.
    game.Tap({360.0f, 640.0f});
    game.Run(0.2f);
    ASSERT_FALSE(game.List().ScrollEnabled());
    EXPECT_GT(BrightestHand(game, 4.0f), 0.5f);
}

// What stands between the player and the game when the tutorial's first swipe is made on the board
// shown at the centre.
struct CoverCase
{
    std::string name;
    std::function<void(WholeGame&)> cover;
    bool reachesBoard;
    friend void PrintTo(const CoverCase& c, std::ostream* os) { *os << c.name; }
};

class PlayModeOnlySwipe : public testing::TestWithParam<CoverCase>
{
protected:
    Testing::LevelStoreFolder _folder;
};

TEST_P(PlayModeOnlySwipe, ReachesTheBoardOnlyInPlayModeWithNothingOverIt)
{
    const CoverCase& c = GetParam();
    WholeGame game(_folder.Path());
    game.Run(3.5f);
    c.cover(game);
    Engine::LogCapture log;
    const int level = game.List().SelectedLevel();
    const Core::Data::PointDir swipe = game.Part<View::Game::PuzzleState>(level).TutorialMove();
    game.Swipe(swipe.Point(), swipe.Direction());
    game.Run(1.0f);
    EXPECT_EQ(game.Part<View::Game::PuzzleState>(level).IsPulled(), c.reachesBoard);
    EXPECT_EQ(log.Count(Engine::LogLevel::Info, "Pull"), c.reachesBoard ? 1u : 0u);
}

void Unlock(WholeGame& game)
{
    game.preferences.SetInt(View::Control::RewardVideoKey, View::Control::RewardVideoWatched);
}

INSTANTIATE_TEST_SUITE_P(Covers, PlayModeOnlySwipe,
                         testing::Values(CoverCase{"PlayMode", [](WholeGame&) {}, true},
                                         CoverCase{"ListMode",
                                                   [](WholeGame& game)
                                                   {
                                                       Unlock(game);
                                                       game.Press(ButtonType::LevelSelect);
                                                       game.Run(2.5f);
                                                   },
                                                   false},
                                         CoverCase{"OfferPanel",
                                                   [](WholeGame& game)
                                                   {
                                                       game.Press(ButtonType::LevelSelect);
                                                       game.Run(0.5f);
                                                   },
                                                   false},
                                         CoverCase{"AdVideo",
                                                   [](WholeGame& game)
                                                   {
                                                       game.Press(ButtonType::LevelSelect);
                                                       game.Run(0.5f);
                                                       game.Press(ButtonType::SeeOk);
                                                       game.Run(0.5f);
                                                   },
                                                   false}),
                         [](const testing::TestParamInfo<CoverCase>& param) { return param.param.name; });

TEST(PlayModeOnly, FlickingThroughTheListPullsOnlyThePreviewsSetUpPulls)
{
    Testing::LevelStoreFolder folder;
    WholeGame game(folder.Path());
    Unlock(game);
    game.Run(1.0f);
    Engine::LogCapture log;
    game.Press(ButtonType::LevelSelect);
    game.Run(1.5f);
    ASSERT_TRUE(game.List().ScrollEnabled());

    // Flicks across the middle of the window, where the boards are, to the end of the list and back.
    const auto flick = [&game](float from, float to)
    {
        game.Pointer(Engine::PointerPhase::Down, {360.0f, from});
        game.Pointer(Engine::PointerPhase::Move, {360.0f, (from + to) / 2.0f});
        game.Pointer(Engine::PointerPhase::Up, {360.0f, to});
        game.Run(0.3f);
    };
    const int last = game.List().LevelCount() - 1;
    for (int i = 0; i < 200 && game.List().SelectedLevel() < last; ++i)
        flick(380.0f, 900.0f);
    ASSERT_EQ(game.List().SelectedLevel(), last);
    for (int i = 0; i < 200 && game.List().SelectedLevel() > 0; ++i)
        flick(900.0f, 380.0f);
    ASSERT_EQ(game.List().SelectedLevel(), 0);

    std::size_t setUpPulls = 0;
    for (int level = 0; level <= last; ++level)
    {
        const auto& state = game.Part<View::Game::PuzzleState>(level);
        if (!state.HasPuzzle())
            continue;
        SCOPED_TRACE("level " + std::to_string(level));
        const bool startPull = state.Metadata().StartPull() != Direction::None;
        setUpPulls += startPull ? 1u : 0u;
        EXPECT_EQ(state.IsPulled(), startPull) << "a board was swiped";
        EXPECT_EQ(state.NumMoves(), 0);
    }
    EXPECT_GT(setUpPulls, 1u) << "the flicks built previews with a set-up pull";
    EXPECT_EQ(log.Count(Engine::LogLevel::Info, "Pull"), setUpPulls);
    EXPECT_EQ(log.Count(Engine::LogLevel::Info, "Push"), 0u);
}

} // namespace
