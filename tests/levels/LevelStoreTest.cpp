#include "LevelFixtures.h"
#include "TempFolder.h"
#include "core/data/AppData.h"
#include "core/game/Levels.h"
#include "core/resources/Resources.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <mutex>
#include <optional>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>
#include <thread>

using namespace Fixtures;
using ::testing::HasSubstr;

namespace
{

const std::string BuiltInText{Core::Resources::Load("Levels/BeginnerLevels")};

// A fresh data folder with the store loaded from it, and the log captured.
class LevelStore : public ::testing::Test
{
protected:
    void SetUp() override
    {
        _previousLogger = spdlog::default_logger();
        _log = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(64);
        auto logger = std::make_shared<spdlog::logger>("levels-test", _log);
        logger->set_pattern("%l %v");
        spdlog::set_default_logger(logger);
    }

    void TearDown() override
    {
        Levels::Flush();
        LevelParser::SetWriteHookForTests(nullptr);
        spdlog::set_default_logger(_previousLogger);
    }

    void Load() { Levels::ReloadForTests(_folder.Path()); }

    std::string SavedPath() const { return _folder.File("SavedLevels.yaml"); }
    LevelPack SavedOnDisk()
    {
        Levels::Flush();
        return LevelParser::ParseLevelPack(ReadText(SavedPath()));
    }
    std::string Log() const
    {
        std::string all;
        for (const std::string& line : _log->last_formatted())
            all += line;
        return all;
    }
    static LevelPack BuiltIn() { return LevelParser::ParseLevelPack(BuiltInText); }
    // The record the store would build level n from.
    static Level Stored(int n, bool restart)
    {
        auto board = Levels::BuildLevel(n, restart);
        if (!board)
            throw std::runtime_error("level " + std::to_string(n) + " cannot be built");
        return board->Metadata();
    }

    TempFolder _folder;

private:
    std::shared_ptr<spdlog::logger> _previousLogger;
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> _log;
};

// Level n of the built-in pack with other progress and, optionally, a moved arc.
Level StateOf(const Level& base, std::int64_t moves, std::int64_t best, std::int64_t wins,
              const std::vector<PointDir>* arcs = nullptr)
{
    const std::vector<PointDir>& useArcs = arcs ? *arcs : base.Arcs();
    return Level(base.Name(), base.Description(), base.Number(), base.Nodes(), useArcs, base.StartNode(),
                 base.FinalNode(), base.StartPull(), moves, best, 17.5, wins, base.Tutorial(),
                 base.SharedLocalization());
}

} // namespace

TEST_F(LevelStore, FirstStartCopiesTheBuiltInTextAndSecondStartReadsIt)
{
    Load();
    ASSERT_TRUE(std::filesystem::exists(SavedPath()));
    EXPECT_EQ(ReadText(SavedPath()), BuiltInText);
    EXPECT_FALSE(std::filesystem::exists(_folder.File("TempLevels.yaml")));
    const LevelPack builtIn = BuiltIn();
    EXPECT_EQ(Levels::LevelCount(), static_cast<int>(builtIn.Levels().size()));
    EXPECT_EQ(Levels::CurrentLevelNum(), builtIn.CurrentLevelNum());
    EXPECT_EQ(Levels::CurrentLanguage(), builtIn.CurrentLanguage());
    ASSERT_NE(Levels::Localization(), nullptr);
    EXPECT_TRUE(*Levels::Localization() == *builtIn.Localization());

    // The second start reads the saved file, whatever it holds.
    WriteText(SavedPath(), "currentLevel: 1\ncurrentLanguage: fr\nlevels:\n"
                           "- {nodes: [[0, 0], [1, 0]], arcs: []}\n- {nodes: [[0, 0], [0, 1]], arcs: "
                           "[{parent: [0, 0], direction: Up}]}\n");
    Load();
    EXPECT_EQ(Levels::LevelCount(), 2);
    EXPECT_EQ(Levels::CurrentLevelNum(), 1);
    EXPECT_EQ(Levels::CurrentLanguage(), "fr");
    EXPECT_EQ(Levels::Localization(), nullptr);
    EXPECT_EQ(Stored(1, false).Arcs().size(), 1u);
}

TEST_F(LevelStore, BuildLevelRangesAndRestart)
{
    Load();
    const int count = Levels::LevelCount();
    ASSERT_GE(count, 3);
    EXPECT_EQ(Levels::BuildLevel(-1, false), nullptr);
    EXPECT_EQ(Levels::BuildLevel(count, false), nullptr);
    EXPECT_EQ(Levels::BuildLevel(count, true), nullptr);
    for (int n = 0; n < count; ++n)
    {
        SCOPED_TRACE(n);
        EXPECT_NE(Levels::BuildLevel(n, false), nullptr);
        EXPECT_NE(Levels::BuildLevel(n, true), nullptr);
    }

    const Level builtIn = BuiltIn().Levels()[1];
    Level progress = StateOf(builtIn, 5, 0, 0);
    Levels::SaveLevel(progress, false);
    EXPECT_TRUE(Stored(1, false) == progress);
    EXPECT_TRUE(Stored(1, true) == builtIn);
}

TEST_F(LevelStore, SavingUnwonLevelStoresTheRecordItself)
{
    Load();
    const Level base = BuiltIn().Levels()[2];
    Level progress = StateOf(base, 3, 8, 1);
    Levels::SaveLevel(progress, false);
    EXPECT_EQ(Levels::CurrentLevelNum(), 2);
    EXPECT_TRUE(Stored(2, false) == progress);
    EXPECT_TRUE(Stored(2, false).SharesListsWith(progress));

    LevelPack disk = SavedOnDisk();
    EXPECT_EQ(disk.CurrentLevelNum(), 2);
    EXPECT_TRUE(disk.Levels()[2] == progress);
    EXPECT_TRUE(disk.Levels()[0] == BuiltIn().Levels()[0]);
}

TEST_F(LevelStore, SavingWonLevelGoesBackToTheBuiltInLayout)
{
    Load();
    const Level base = BuiltIn().Levels()[3];
    // Played to the end: moves spent, arcs moved, best score 6, not won before.
    std::vector<PointDir> moved{{{0, 0}, Direction::Up}};
    Levels::SaveLevel(StateOf(base, 9, 6, 0, &moved), true);

    Level expected(base);
    expected.SetWinCount(1);
    expected.SetMovesBestScore(6);
    EXPECT_EQ(Levels::CurrentLevelNum(), 3);
    Level stored = Stored(3, false);
    EXPECT_TRUE(stored == expected);
    EXPECT_EQ(stored.Moves(), base.Moves());
    EXPECT_EQ(stored.TimeElapsed(), base.TimeElapsed());
    EXPECT_TRUE(SavedOnDisk().Levels()[3] == expected);

    // The next start reads the same.
    Load();
    EXPECT_TRUE(Stored(3, false) == expected);
    EXPECT_EQ(Levels::CurrentLevelNum(), 3);
}

TEST_F(LevelStore, SaveStormEndsWithTheNewestStateOnDisk)
{
    Load();
    const Level base = BuiltIn().Levels()[0];
    std::mutex mutex;
    std::condition_variable released;
    bool release = false;
    std::atomic<int> writes = 0;
    std::atomic<bool> writtenOnMainThread = false;
    const auto mainThread = std::this_thread::get_id();
    LevelParser::SetWriteHookForTests(
        [&](const std::string&)
        {
            writtenOnMainThread = writtenOnMainThread || std::this_thread::get_id() == mainThread;
            // The first write is held until the storm is over; a stuck main thread fails below.
            if (writes++ == 0)
            {
                std::unique_lock lock(mutex);
                released.wait_for(lock, std::chrono::seconds(20), [&] { return release; });
            }
        });
    for (int moves = 1; moves <= 200; ++moves)
        Levels::SaveLevel(StateOf(base, moves, 0, 0), false);
    {
        std::lock_guard lock(mutex);
        release = true;
    }
    released.notify_all();
    Levels::Flush();
    EXPECT_FALSE(writtenOnMainThread);
    // The held write and one for everything requested meanwhile.
    EXPECT_EQ(writes, 2);
    EXPECT_EQ(SavedOnDisk().Levels()[0].Moves(), 200);
}

TEST_F(LevelStore, UnreadableSavedPackIsKeptAsideAndBuiltInTakesOver)
{
    struct Case
    {
        const char* what;
        std::string text;
        const char* error;
    };
    const Case cases[] = {
        {"malformed", "levels: [{nodes: [[0, 0]\n", "line"},
        {"wrong type", "levels: [{nodes: [[0, 0]], arcs: [], moves: many}]\n", "'moves' must be an integer"},
        {"no levels", "currentLevel: 2\n", "the pack has no levels"},
        {"a short point", "levels: [{nodes: [[0]], arcs: []}]\n", "fewer than two numbers"},
        {"too large", "levels: []\n" + std::string(9 * 1024 * 1024, ' '), "larger than"},
        {"cut off in the middle", BuiltInText.substr(0, BuiltInText.size() / 2) + "\n  - [", "line"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        WriteText(SavedPath(), c.text);
        Load();
        ASSERT_TRUE(std::filesystem::exists(SavedPath() + ".corrupt"));
        EXPECT_EQ(ReadText(SavedPath() + ".corrupt"), c.text);
        EXPECT_EQ(ReadText(SavedPath()), BuiltInText);
        EXPECT_EQ(Levels::LevelCount(), static_cast<int>(BuiltIn().Levels().size()));
        EXPECT_THAT(Log(), HasSubstr("warning"));
        EXPECT_THAT(Log(), HasSubstr(SavedPath()));
        EXPECT_THAT(Log(), HasSubstr(c.error));
    }
}

TEST_F(LevelStore, SavedPackLongerThanBuiltInNeverIndexesOutOfRange)
{
    const LevelPack builtIn = BuiltIn();
    const int builtInCount = static_cast<int>(builtIn.Levels().size());
    std::vector<Level> levels = builtIn.Levels();
    // Two more levels than the game has, the last one in progress.
    levels.push_back(StateOf(builtIn.Levels()[0], 0, 0, 0));
    levels.push_back(StateOf(builtIn.Levels()[1], 2, 5, 4));
    WriteText(SavedPath(), Write(PackOf(levels)));
    Load();
    const int last = builtInCount + 1;
    ASSERT_EQ(Levels::LevelCount(), builtInCount + 2);
    const Level loaded = Stored(last, false);

    EXPECT_EQ(Levels::BuildLevel(last, true), nullptr);
    EXPECT_NE(Levels::BuildLevel(last, false), nullptr);

    // Won after further play: the layout read at start-up, the win counted, the best score kept.
    std::vector<PointDir> moved{{{0, 0}, Direction::Up}};
    Levels::SaveLevel(StateOf(loaded, 7, 3, 4, &moved), false);
    Levels::SaveLevel(StateOf(loaded, 8, 3, 4, &moved), true);
    Level expected(loaded);
    expected.SetWinCount(5);
    expected.SetMovesBestScore(3);
    EXPECT_TRUE(Stored(last, false) == expected);
    EXPECT_TRUE(SavedOnDisk().Levels()[static_cast<std::size_t>(last)] == expected);
}

TEST_F(LevelStore, SavedPackShorterThanBuiltInIsTheLevelList)
{
    std::vector<Level> levels{BuiltIn().Levels()[0], BuiltIn().Levels()[1]};
    WriteText(SavedPath(), Write(PackOf(levels)));
    Load();
    EXPECT_EQ(Levels::LevelCount(), 2);
    EXPECT_EQ(Levels::BuildLevel(2, false), nullptr);
    EXPECT_EQ(Levels::BuildLevel(2, true), nullptr);
    EXPECT_NE(Levels::BuildLevel(1, true), nullptr);
}

TEST_F(LevelStore, RecordOutsideThePackIsRefusedWithAMessage)
{
    Load();
    const Level base = BuiltIn().Levels()[0];
    for (int number : {-1, Levels::LevelCount()})
    {
        Level stray(base.Name(), "", number, base.Nodes(), base.Arcs(), base.StartNode(), base.FinalNode(),
                    Direction::None, 1, 0, 0.0, 0, nullptr, nullptr);
        Levels::SaveLevel(stray, false);
        Levels::SaveLevel(stray, true);
    }
    EXPECT_THAT(Log(), HasSubstr("is not in the saved level pack"));
    EXPECT_EQ(Levels::CurrentLevelNum(), 0);
    EXPECT_EQ(ReadText(SavedPath()), BuiltInText);
}

TEST_F(LevelStore, FailedWriteIsLoggedAndLeavesTheMemoryPackCorrect)
{
    Load();
    std::filesystem::remove_all(_folder.Path());
    const Level progress = StateOf(BuiltIn().Levels()[1], 4, 0, 0);
    Levels::SaveLevel(progress, false);
    Levels::Flush();
    EXPECT_THAT(Log(), HasSubstr("Failed to save the level pack to " + SavedPath()));
    EXPECT_TRUE(Stored(1, false) == progress);

    // Once the folder is back, the next save writes the whole pack.
    std::filesystem::create_directories(_folder.Path());
    Levels::SaveLevel(StateOf(BuiltIn().Levels()[2], 1, 0, 0), false);
    LevelPack disk = SavedOnDisk();
    EXPECT_TRUE(disk.Levels()[1] == progress);
    EXPECT_EQ(disk.Levels()[2].Moves(), 1);
}

TEST(DataFolder, ChosenFromTheEnvironmentAndCreated)
{
    TempFolder root;
    const char* homeNow = std::getenv("HOME");
    const std::string savedHome = homeNow ? homeNow : "";
    struct Case
    {
        const char* dataDir;
        const char* xdg;
        const char* home;
        std::string expected;
    };
    const Case cases[] = {
        {"/given/dir/", "/xdg", "/home", "/given/dir"},
        {nullptr, "/xdg", "/home", "/xdg/tarvex"},
        {"", "relative", "/home", "/home/.local/share/tarvex"},
        {nullptr, nullptr, "/home", "/home/.local/share/tarvex"},
    };
    auto setOrClear = [](const char* name, const char* value)
    {
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.expected);
        auto rooted = [&](const char* v) -> std::optional<std::string>
        {
            if (!v)
                return std::nullopt;
            return std::string(v).starts_with('/') ? root.Path() + v : std::string(v);
        };
        auto dataDir = rooted(c.dataDir);
        auto xdg = rooted(c.xdg);
        auto home = rooted(c.home);
        setOrClear("TARVEX_DATA_DIR", dataDir ? dataDir->c_str() : nullptr);
        setOrClear("XDG_DATA_HOME", xdg ? xdg->c_str() : nullptr);
        setOrClear("HOME", home ? home->c_str() : nullptr);
        std::string folder = Core::Data::AppData::DataFolder();
        EXPECT_EQ(folder, root.Path() + c.expected);
        EXPECT_TRUE(std::filesystem::is_directory(folder));
    }
    ::unsetenv("TARVEX_DATA_DIR");
    ::unsetenv("XDG_DATA_HOME");
    ::setenv("HOME", savedHome.c_str(), 1);
}
