#include "PlayScene.h"
#include "core/game/GameBoard.h"
#include "tools/levels/Solver.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace
{

using Core::Data::Direction;
using Core::Data::PointDir;

// Every level of the built-in pack, played to its win on the screen: each swipe a mouse drag from
// the node's image, through the recognizers, the camera's rays and the board's hit box, with the
// game's saves on. Tutorial levels are played by their script, the others by the level tool's
// solution; afterwards the saved pack counts one win per level with the solution's pushes as the
// best score, in memory and on disk.
TEST(PlayThroughTest, EveryBuiltInLevelIsWonThroughTheInputAndSaved)
{
    PlayTest::PlayScene play;
    play.state->LevelStateChanged.Subscribe([](const Core::Game::Level& level, bool win)
                                            { Core::Game::Levels::SaveLevel(level, win); });
    std::vector<int> wins;
    play.action->PuzzleWin.Subscribe([&](int level) { wins.push_back(level); });

    const int count = Core::Game::Levels::LevelCount();
    ASSERT_GT(count, 40);
    std::vector<std::int32_t> pushes;
    for (int level = 0; level < count; ++level)
    {
        const std::unique_ptr<Core::Game::GameBoard> builtIn = Core::Game::Levels::BuildLevel(level, true);
        ASSERT_NE(builtIn, nullptr) << level;
        const Tools::Levels::Solution solution = Tools::Levels::Solve(builtIn->Metadata());
        ASSERT_EQ(solution.outcome, Tools::Levels::Solution::Outcome::Solved) << level;
        pushes.push_back(solution.pushes);

        play.Start(level);
        std::vector<PointDir> swipes = solution.swipes;
        if (play.state->IsTutorial())
            swipes = *play.state->Metadata().Tutorial();
        else if (play.state->Metadata().StartPull() != Direction::None)
            swipes.erase(swipes.begin()); // the board plays the start pull itself
        for (const PointDir& swipe : swipes)
        {
            ASSERT_FALSE(play.state->Win()) << "level " << level;
            play.Swipe(swipe.Point(), swipe.Direction());
            play.Settle();
        }
        ASSERT_EQ(wins.size(), static_cast<std::size_t>(level + 1)) << "level " << level << " was not won";
        EXPECT_EQ(wins.back(), level);
        EXPECT_EQ(play.state->NumMoves(), solution.pushes) << "level " << level;
    }

    const auto expectSavedPack = [&](const char* where)
    {
        ASSERT_EQ(Core::Game::Levels::LevelCount(), count) << where;
        for (int level = 0; level < count; ++level)
        {
            const std::unique_ptr<Core::Game::GameBoard> saved = Core::Game::Levels::BuildLevel(level, false);
            ASSERT_NE(saved, nullptr) << where << " " << level;
            EXPECT_EQ(saved->Metadata().WinCount(), 1) << where << " " << level;
            EXPECT_EQ(saved->Metadata().MovesBestScore(), pushes[static_cast<std::size_t>(level)])
                << where << " " << level;
            EXPECT_EQ(saved->Metadata().Moves(), 0) << where << " " << level;
        }
    };
    expectSavedPack("in memory");
    Core::Game::Levels::Flush();
    Core::Game::Levels::Install(play.store.Path());
    expectSavedPack("on disk");
}

} // namespace
