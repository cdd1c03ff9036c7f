#include "app/Runner.h"

#include "app/Options.h"
#include "core/game/LevelParser.h"
#include "core/game/Levels.h"
#include "engine/prefs/PreferenceStore.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace App
{
namespace
{

// Runs the headless game with a data folder and puts TARVEX_DATA_DIR back afterwards.
class RunnerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const char* saved = std::getenv("TARVEX_DATA_DIR");
        _hadVariable = saved != nullptr;
        _saved = saved != nullptr ? saved : "";
    }
    void TearDown() override
    {
        if (_hadVariable)
        {
            setenv("TARVEX_DATA_DIR", _saved.c_str(), 1);
        }
        else
        {
            unsetenv("TARVEX_DATA_DIR");
        }
    }

    static Options Headless(std::string dataDir)
    {
        Options options;
        options.Headless = true;
        options.Frames = 3;
        options.DataDir = std::move(dataDir);
        return options;
    }

    bool _hadVariable = false;
    std::string _saved;
};

TEST_F(RunnerTest, TheDataFolderGivenIsMadeAndIsTheOneTheLevelStoreUses)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tarvex-runner-" + std::to_string(::getpid())) / "nested";
    std::filesystem::remove_all(folder.parent_path());
    unsetenv("TARVEX_DATA_DIR");
    EXPECT_EQ(App::Run(Headless(folder.string())), 0);
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    // The first start wrote the saved pack there; the folder is not handed on through the
    // environment, and the store is gone with the run.
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "SavedLevels.yaml"));
    EXPECT_EQ(std::getenv("TARVEX_DATA_DIR"), nullptr);
    EXPECT_FALSE(Core::Game::Levels::IsInstalled());

    // An unreadable saved pack is put aside at the next start and the built-in one takes over.
    {
        std::ofstream damaged(folder / "SavedLevels.yaml", std::ios::trunc);
        damaged << "levels: [{nodes: [[0, 0]\n";
    }
    EXPECT_EQ(App::Run(Headless(folder.string())), 0);
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "SavedLevels.yaml.corrupt"));
    EXPECT_NO_THROW(Core::Game::LevelParser::ParseLevelPack(
        Core::Game::LevelParser::ReadFile((folder / "SavedLevels.yaml").string())));
    std::filesystem::remove_all(folder.parent_path());
}

// The game headless, driven by scripted taps in window points from the upper left: the level
// select button at the upper right (the offer panel comes up), then the offer's "Watch" button;
// the local ad service, given its game identifier, plays its video to the end, which unlocks the
// level list in the data folder's preferences. The run ends when the game's clock reaches 10 s.
TEST_F(RunnerTest, ScriptedTapsPlayTheGameHeadlessUntilItsClockEnds)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tarvex-runner-taps-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    Options options = Headless(folder.string());
    options.Frames = 0;
    options.Seconds = 10.0;
    options.AdGameId = "1234567";
    options.Taps = {{2.0, 634, 90}, {3.0, 232, 779}};
    EXPECT_EQ(App::Run(options), 0);
    EXPECT_EQ(Engine::PreferenceStore(folder).GetInt("RewardVideoC"), 2);

    // Without a game identifier no video is ever ready: the same taps unlock nothing.
    std::filesystem::remove_all(folder);
    options.AdGameId.clear();
    EXPECT_EQ(App::Run(options), 0);
    EXPECT_NE(Engine::PreferenceStore(folder).GetInt("RewardVideoC"), 2);
    std::filesystem::remove_all(folder);
}

// Scripted drags flick the level list: with the list unlocked, the level select button opens it,
// two flicks up carry the stack on through the levels, and a tap at the middle once it has settled
// plays the level shown there, which the saved pack then names as current. Without the flicks the
// same tap plays level 0 again.
TEST_F(RunnerTest, ScriptedDragsFlickThroughTheLevelList)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tarvex-runner-drags-" + std::to_string(::getpid()));
    const auto currentAfter = [&](const std::vector<ScriptedDrag>& drags)
    {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        Engine::PreferenceStore(folder).SetInt("RewardVideoC", 2);
        Options options = Headless(folder.string());
        options.Frames = 0;
        options.Seconds = 9.0;
        options.Taps = {{1.0, 634, 90}, {8.0, 360, 640}};
        options.Drags = drags;
        EXPECT_EQ(App::Run(options), 0);
        Core::Game::Levels::Install(folder.string());
        const int current = Core::Game::Levels::CurrentLevelNum();
        Core::Game::Levels::Uninstall();
        return current;
    };
    EXPECT_EQ(currentAfter({}), 0);
    EXPECT_GT(currentAfter({{2.5, 360, 900, 360, 500}, {3.0, 360, 900, 360, 500}}), 0);
    std::filesystem::remove_all(folder);
}

TEST_F(RunnerTest, ADataFolderThatCannotBeMadeEndsTheRunWithExitCodeOne)
{
    EXPECT_EQ(App::Run(Headless("/proc/no-such-place/tarvex")), 1);
}

} // namespace
} // namespace App
