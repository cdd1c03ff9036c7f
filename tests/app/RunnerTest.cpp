#include "app/Runner.h"

#include "app/Options.h"
#include "core/game/LevelParser.h"
#include "core/game/Levels.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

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

TEST_F(RunnerTest, ADataFolderThatCannotBeMadeEndsTheRunWithExitCodeOne)
{
    EXPECT_EQ(App::Run(Headless("/proc/no-such-place/tarvex")), 1);
}

} // namespace
} // namespace App
