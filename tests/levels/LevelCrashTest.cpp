#include "LevelFixtures.h"
#include "TempFolder.h"
#include "core/resources/Resources.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <poll.h>
#include <random>
#include <set>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

using namespace Fixtures;

namespace
{

// Starts the save loop on the data folder, waits until it saves, and kills it with SIGKILL
// after the delay.
void RunAndKill(const std::string& dataFolder, std::chrono::milliseconds delay)
{
    std::string program = TARVEX_SAVE_LOOP;
    std::string folderArgument = dataFolder;
    char* argv[] = {program.data(), folderArgument.data(), nullptr};

    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_adddup2(&actions, ready[1], STDOUT_FILENO);
    ::posix_spawn_file_actions_addclose(&actions, ready[0]);
    pid_t child = 0;
    int spawned = ::posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ);
    ::posix_spawn_file_actions_destroy(&actions);
    ::close(ready[1]);
    ASSERT_EQ(spawned, 0);

    // However slow the start (sanitizers, a loaded machine), the kill lands while it saves.
    pollfd wait{ready[0], POLLIN, 0};
    char line[16] = {};
    bool saving = ::poll(&wait, 1, 60000) == 1 && ::read(ready[0], line, sizeof line) > 0;
    ::close(ready[0]);
    if (saving)
        std::this_thread::sleep_for(delay);
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(saving) << "the save loop did not start saving";
    ASSERT_TRUE(WIFSIGNALED(status)) << "the save loop exited with " << WEXITSTATUS(status);
}

} // namespace

// The save loop writes level 0 with the moves counting up. Killed at random moments while it
// saves, it must always leave a saved pack that reads and equals one of the states it saved.
TEST(LevelCrash, KilledWhileSavingNeverLeavesACorruptPack)
{
    TempFolder folder;
    const std::string saved = folder.File("SavedLevels.yaml");
    const LevelPack builtIn = LevelParser::ParseLevelPack(Core::Resources::Load("Levels/BeginnerLevels"));
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> delayMs(0, 60);
    std::set<std::int64_t> seen;
    // Only corruption fails the test, however the kills fall.
    for (int run = 0; run < 40; ++run)
    {
        SCOPED_TRACE("run " + std::to_string(run));
        RunAndKill(folder.Path(), std::chrono::milliseconds(delayMs(random)));
        if (!std::filesystem::exists(saved))
            continue;
        LevelPack pack = [&]
        {
            try
            {
                return LevelParser::ParseLevelPack(ReadText(saved));
            }
            catch (const std::exception& e)
            {
                ADD_FAILURE() << "the saved pack does not read: " << e.what();
                throw;
            }
        }();
        ASSERT_FALSE(std::filesystem::exists(saved + ".corrupt"));
        ASSERT_FALSE(pack.Levels().empty());
        const std::int64_t moves = pack.Levels()[0].Moves();
        // The state saved with these moves: the built-in pack with level 0 at that count.
        LevelPack expected = builtIn;
        if (moves > 0)
        {
            const Level& base = builtIn.Levels()[0];
            expected.ReplaceLevel(0, Level(base.Name(), base.Description(), 0, base.Nodes(), base.Arcs(),
                                           base.StartNode(), base.FinalNode(), base.StartPull(), moves,
                                           base.MovesBestScore(), base.TimeElapsed(), base.WinCount(),
                                           base.Tutorial(), base.SharedLocalization()));
            expected.SetCurrentLevelNum(0);
        }
        EXPECT_TRUE(pack == expected) << "moves " << moves;
        seen.insert(moves);
    }
    // The loop did save: some kill found a state it wrote.
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](std::int64_t moves) { return moves > 0; }));
}
