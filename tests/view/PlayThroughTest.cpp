#include "LevelStoreFolder.h"
#include "WholeGame.h"
#include "core/game/GameBoard.h"
#include "tools/levels/Solver.h"
#include "view/control/AdService.h"
#include "view/control/LocalAdService.h"

#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace
{

using Core::Data::Direction;
using Core::Data::PointDir;
using View::Control::ButtonType;
using WholeGameTest::WholeGame;

// The swipes that win the level as the game sets it up: the tutorial's script on tutorial levels,
// else the level tool's solution without the start pull the board plays itself.
std::vector<PointDir> SwipesFor(const View::Game::PuzzleState& state, const Tools::Levels::Solution& solution)
{
    if (state.IsTutorial())
        return *state.Metadata().Tutorial();
    std::vector<PointDir> swipes = solution.swipes;
    if (state.Metadata().StartPull() != Direction::None && !swipes.empty())
        swipes.erase(swipes.begin());
    return swipes;
}

std::vector<std::string> Lines(const std::string& path)
{
    std::ifstream file(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);)
        lines.push_back(line);
    return lines;
}

// The whole game from a first start: every built-in level played in order to its win with mouse
// drags on the screen (the game moving on by itself after each win, the last one replayed), the
// level list unlocked by watching the video and browsed, a level opened from it by a tap, Escape;
// then the game started again on the same data folder keeps the progress, the best scores, the
// level opened last and the unlock.
TEST(PlayThroughTest, TheWholeGameIsPlayedBrowsedAndKeptAcrossARestart)
{
    Testing::LevelStoreFolder folder;
    const std::string path = folder.Path();
    std::vector<std::int32_t> pushes;
    int count = 0;
    int opened = -1;
    {
        WholeGame game(path);
        count = game.List().LevelCount();
        ASSERT_GT(count, 40);
        std::vector<int> wins;
        for (int level = 0; level < count; ++level)
            game.Part<View::Game::BoardAction>(level).PuzzleWin.Subscribe([&wins](int won)
                                                                          { wins.push_back(won); });

        for (int level = 0; level < count; ++level)
        {
            SCOPED_TRACE("level " + std::to_string(level));
            // The appear wave, the camera's fit, and after a win the slide to the next board.
            game.Run(3.5f);
            ASSERT_EQ(game.List().SelectedLevel(), level);
            ASSERT_EQ(game.List().HookedLevel(), level);
            ASSERT_FALSE(game.List().ScrollEnabled());
            View::Game::PuzzleState& state = game.State();
            ASSERT_TRUE(state.HasPuzzle());
            const Tools::Levels::Solution solution = Tools::Levels::Solve(state.Metadata());
            ASSERT_EQ(solution.outcome, Tools::Levels::Solution::Outcome::Solved);
            pushes.push_back(solution.pushes);
            for (const PointDir& swipe : SwipesFor(state, solution))
            {
                ASSERT_FALSE(state.Win());
                game.Swipe(swipe.Point(), swipe.Direction());
                game.Settle();
            }
            ASSERT_EQ(wins.size(), static_cast<std::size_t>(level + 1)) << "not won";
            EXPECT_EQ(wins.back(), level);
            EXPECT_EQ(state.NumMoves(), solution.pushes);
        }
        // The last level is played again.
        game.Run(3.5f);
        EXPECT_EQ(game.List().SelectedLevel(), count - 1);
        EXPECT_TRUE(game.State().HasPuzzle());
        EXPECT_EQ(game.State().NumMoves(), 0);

        // One analytics line per win, in order.
        game.analytics.Flush();
        const std::vector<std::string> lines =
            Lines(path + "/" + std::string(View::Control::LocalAnalyticsService::FileName));
        ASSERT_EQ(lines.size(), static_cast<std::size_t>(count));
        EXPECT_NE(lines.front().find("\"tarvex.level.complete\""), std::string::npos) << lines.front();
        EXPECT_NE(lines.back().find(game.State().Metadata().Name()), std::string::npos) << lines.back();

        // The level select button offers the video first; watched to its end, it opens the list.
        game.Press(ButtonType::LevelSelect);
        game.Run(0.2f);
        ASSERT_TRUE(game.shell.Offer->ActiveSelf());
        EXPECT_FALSE(game.List().ScrollEnabled());
        game.Press(ButtonType::SeeOk);
        game.Run(0.2f);
        EXPECT_FALSE(game.shell.Offer->ActiveSelf());
        ASSERT_TRUE(game.shell.Ads->IsShowing());
        game.Run(game.shell.Ads->VideoLength + 0.5f);
        EXPECT_FALSE(game.shell.Ads->IsShowing());
        EXPECT_EQ(game.preferences.GetInt(View::Control::RewardVideoKey), View::Control::RewardVideoWatched);
        game.Press(ButtonType::LevelSelect);
        game.Run(3.0f);
        ASSERT_TRUE(game.List().ScrollEnabled());

        // Browsing: dragging the list up moves the selection down the stack, one level at a time,
        // and the magnet settles it on a slot's centre.
        const float top = game.List().ListHeight();
        for (int drag = 0; drag < 4; ++drag)
            game.Drag(-1000.0f, {360.0f, 1100.0f});
        EXPECT_NEAR(game.List().ListHeight(), top - 40.0f, 1.0f) << "100 pixels move the list one unit";
        game.Run(4.0f);
        const int browsed = game.List().SelectedLevel();
        EXPECT_LT(browsed, count - 2) << "the drags crossed several slots";
        EXPECT_NEAR(game.List().ListHeight(), game.List().SlotCentre(browsed), 0.05f);
        // A tap at the centre opens it.
        game.Tap({360.0f, 640.0f});
        game.Run(2.0f);
        EXPECT_FALSE(game.List().ScrollEnabled());
        EXPECT_EQ(game.List().HookedLevel(), browsed);
        opened = browsed;

        game.world.Input().PushKey(Engine::Key::Back, true);
        game.Run(WholeGameTest::Frame);
        EXPECT_TRUE(game.world.QuitRequested());
    }

    WholeGame again(path);
    again.Run(3.5f);
    EXPECT_EQ(again.List().SelectedLevel(), opened) << "the level opened last is the current one";
    for (int level = 0; level < count; ++level)
    {
        const std::unique_ptr<Core::Game::GameBoard> saved = Core::Game::Levels::BuildLevel(level, false);
        ASSERT_NE(saved, nullptr) << level;
        EXPECT_EQ(saved->Metadata().WinCount(), 1) << level;
        EXPECT_EQ(saved->Metadata().MovesBestScore(), pushes[static_cast<std::size_t>(level)]) << level;
    }
    // The list stays unlocked: the level select button opens it at once.
    again.Press(ButtonType::LevelSelect);
    again.Run(3.0f);
    EXPECT_FALSE(again.shell.Offer->ActiveSelf());
    EXPECT_TRUE(again.List().ScrollEnabled());
}

} // namespace
