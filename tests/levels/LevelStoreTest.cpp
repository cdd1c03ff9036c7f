/*
 * Runs the level store against files in a temporary folder: start-up from the built-in pack or
 * from SavedLevels.yaml, saves of won and unwon levels, unreadable files and failed writes. A
 * typical test prepares the saved file, calls Load, drives the store, then compares what Stored
 * gives from memory with what SavedOnDisk reads back. Saves are handed to a writer and reach the
 * disk later, so a test looking for one there first flushes the store, replaces it or runs the
 * pending write. The later tests cover the static Levels calls, the choice of data folder and a
 * writer without a thread.
 */
#include "core/game/LevelStore.h"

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
#include <limits>
#include <mutex>
#include <optional>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>
#include <thread>

using namespace Fixtures;
using ::testing::HasSubstr;

namespace
{

// Kept as raw text, not as a pack, because the tests compare it with the saved file character by
// character as well as parse it.
const std::string BuiltInText{Core::Resources::Load("Levels/BeginnerLevels")};

// A fresh data folder with a store of the test's own loaded from it, and the log captured.
class LevelStoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The default logger is shared by the whole process, so the one in place is kept for
        // TearDown to put back.
        _previousLogger = spdlog::default_logger();
        // Holds the last 64 messages and drops older ones; the mt sink locks, so messages may come
        // from several threads.
        _log = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(64);
        auto logger = std::make_shared<spdlog::logger>("levels-test", _log);
        // The level name comes first in each message, which lets a test look for "warning" in the
        // text.
        logger->set_pattern("%l %v");
        spdlog::set_default_logger(logger);
    }

    void TearDown() override
    {
        // The store goes before the logger is put back, so anything it logs while finishing its
        // writes still lands in the captured log.
        _store.reset();
        spdlog::set_default_logger(_previousLogger);
    }

    // Loads the store again from the folder (the one before is flushed and gone first).
    void Load(LevelWriter::Hook beforeWrite = nullptr)
    {
        // Without this reset the new store would be built, and would read the file, while the old
        // one could still have a write waiting; the assignment below destroys the old one only
        // afterwards.
        _store.reset();
        _store = std::make_unique<LevelStore>(_folder.Path(),
                                              std::make_unique<LevelWriter>(std::move(beforeWrite)));
    }
    LevelStore& Store() { return *_store; }

    std::string SavedPath() const { return _folder.File("SavedLevels.yaml"); }
    LevelPack SavedOnDisk()
    {
        // A save may still be waiting in the writer; without the flush the file could show an
        // earlier state.
        _store->Flush();
        return LevelParser::ParseLevelPack(ReadText(SavedPath()));
    }
    std::string Log() const
    {
        std::string all;
        // Reading does not empty the ring, so messages from earlier steps of the same test are
        // included.
        for (const std::string& line : _log->last_formatted())
            all += line;
        return all;
    }
    static LevelPack BuiltIn() { return LevelParser::ParseLevelPack(BuiltInText); }
    // The record the store would build level n from.
    Level Stored(int n, bool restart)
    {
        // Goes through BuildLevel, so a level the board builder refuses throws here with its
        // number instead of ending in a null dereference. The record is returned by value because
        // the board dies with this call.
        auto board = _store->BuildLevel(n, restart);
        if (!board)
            throw std::runtime_error("level " + std::to_string(n) + " cannot be built");
        return board->Metadata();
    }

    TempFolder _folder;

private:
    std::unique_ptr<LevelStore> _store;
    std::shared_ptr<spdlog::logger> _previousLogger;
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> _log;
};

// Level n of the built-in pack with other progress and, optionally, a moved arc.
Level StateOf(const Level& base, std::int64_t moves, std::int64_t best, std::int64_t wins,
              const std::vector<PointDir>* arcs = nullptr)
{
    const std::vector<PointDir>& useArcs = arcs ? *arcs : base.Arcs();
    // The number is taken from base and decides which entry SaveLevel replaces. The time is fixed
    // at 17.5, so a record that went back to its base layout can be told from one that kept the
    // played state.
    return Level(base.Name(), base.Description(), base.Number(), base.Nodes(), useArcs, base.StartNode(),
                 base.FinalNode(), base.StartPull(), moves, best, 17.5, wins, base.Tutorial(),
                 base.SharedLocalization());
}

TEST_F(LevelStoreTest, FirstStartCopiesTheBuiltInTextAndSecondStartReadsIt)
{
    Load();
    ASSERT_TRUE(std::filesystem::exists(SavedPath()));
    // Equal to the last character: the first start copies the text itself and does not write out a
    // parsed pack.
    EXPECT_EQ(ReadText(SavedPath()), BuiltInText);
    EXPECT_FALSE(std::filesystem::exists(_folder.File("TempLevels.yaml")));
    const LevelPack builtIn = BuiltIn();
    EXPECT_EQ(Store().LevelCount(), static_cast<int>(builtIn.Levels().size()));
    EXPECT_EQ(Store().CurrentLevelNum(), builtIn.CurrentLevelNum());
    EXPECT_EQ(Store().CurrentLanguage(), builtIn.CurrentLanguage());
    ASSERT_NE(Store().Localization(), nullptr);
    EXPECT_TRUE(*Store().Localization() == *builtIn.Localization());

    // The second start reads the saved file, whatever it holds.
    WriteText(SavedPath(), "currentLevel: 1\ncurrentLanguage: fr\nlevels:\n"
                           "- {nodes: [[0, 0], [1, 0]], arcs: []}\n- {nodes: [[0, 0], [0, 1]], arcs: "
                           "[{parent: [0, 0], direction: Up}]}\n");
    Load();
    // Two levels and no texts are what the file holds; nothing is filled in from the built-in
    // pack.
    EXPECT_EQ(Store().LevelCount(), 2);
    EXPECT_EQ(Store().CurrentLevelNum(), 1);
    EXPECT_EQ(Store().CurrentLanguage(), "fr");
    EXPECT_EQ(Store().Localization(), nullptr);
    EXPECT_EQ(Stored(1, false).Arcs().size(), 1u);
}

TEST_F(LevelStoreTest, BuildLevelRangesAndRestart)
{
    Load();
    const int count = Store().LevelCount();
    ASSERT_GE(count, 3);
    EXPECT_EQ(Store().BuildLevel(-1, false), nullptr);
    // Valid numbers run from 0 to count - 1, so count is the first one refused, with or without a
    // restart.
    EXPECT_EQ(Store().BuildLevel(count, false), nullptr);
    EXPECT_EQ(Store().BuildLevel(count, true), nullptr);
    for (int n = 0; n < count; ++n)
    {
        SCOPED_TRACE(n);
        EXPECT_NE(Store().BuildLevel(n, false), nullptr);
        EXPECT_NE(Store().BuildLevel(n, true), nullptr);
    }

    const Level builtIn = BuiltIn().Levels()[1];
    Level progress = StateOf(builtIn, 5, 0, 0);
    Store().SaveLevel(progress, false);
    // After an unwon save the two flags part ways: without a restart the saved progress comes
    // back, with one the built-in record does.
    EXPECT_TRUE(Stored(1, false) == progress);
    EXPECT_TRUE(Stored(1, true) == builtIn);
}

TEST_F(LevelStoreTest, SavingUnwonLevelStoresTheRecordItself)
{
    Load();
    const Level base = BuiltIn().Levels()[2];
    Level progress = StateOf(base, 3, 8, 1);
    Store().SaveLevel(progress, false);
    // Saving a level also makes it the current one.
    EXPECT_EQ(Store().CurrentLevelNum(), 2);
    EXPECT_TRUE(Stored(2, false) == progress);
    // The stored record shares its lists with the one passed in, so a save does not copy them.
    EXPECT_TRUE(Stored(2, false).SharesListsWith(progress));

    LevelPack disk = SavedOnDisk();
    EXPECT_EQ(disk.CurrentLevelNum(), 2);
    EXPECT_TRUE(disk.Levels()[2] == progress);
    // The file holds the whole pack, and the levels that were not saved keep their built-in state.
    EXPECT_TRUE(disk.Levels()[0] == BuiltIn().Levels()[0]);
}

TEST_F(LevelStoreTest, SavingWonLevelGoesBackToTheBuiltInLayout)
{
    Load();
    const Level base = BuiltIn().Levels()[3];
    // Played to the end: moves spent, arcs moved, best score 6, not won before.
    std::vector<PointDir> moved{{{0, 0}, Direction::Up}};
    Store().SaveLevel(StateOf(base, 9, 6, 0, &moved), true);

    // From the played state only the best score 6 and the win count 0 + 1 = 1 survive. The 9
    // moves, the moved arc and the 17.5 of elapsed time give way to the built-in values.
    Level expected(base);
    expected.SetWinCount(1);
    expected.SetMovesBestScore(6);
    // A win does not move on to the next level; the one just saved stays current.
    EXPECT_EQ(Store().CurrentLevelNum(), 3);
    Level stored = Stored(3, false);
    EXPECT_TRUE(stored == expected);
    EXPECT_EQ(stored.Moves(), base.Moves());
    EXPECT_EQ(stored.TimeElapsed(), base.TimeElapsed());
    EXPECT_TRUE(SavedOnDisk().Levels()[3] == expected);

    // The next start reads the same.
    Load();
    EXPECT_TRUE(Stored(3, false) == expected);
    EXPECT_EQ(Store().CurrentLevelNum(), 3);
}

TEST_F(LevelStoreTest, SaveStormEndsWithTheNewestStateOnDisk)
{
    const Level base = BuiltIn().Levels()[0];
    // The hook below refers to these locals, while the store lives until TearDown. All writes must
    // therefore be done before the test returns, which the flushes at the end see to.
    std::mutex mutex;
    std::condition_variable released;
    bool release = false;
    std::atomic<int> writes = 0;
    std::atomic<bool> writtenOnMainThread = false;
    const auto mainThread = std::this_thread::get_id();
    Load(
        [&](const std::string&)
        {
            // Once true it stays true, so a single write on the calling thread is enough to fail
            // the test.
            writtenOnMainThread = writtenOnMainThread || std::this_thread::get_id() == mainThread;
            // The first write is held until the storm is over; a stuck main thread fails below.
            if (writes++ == 0)
            {
                std::unique_lock lock(mutex);
                // The predicate covers both a false wake-up and a release that came before the
                // wait began. After 20 seconds the write goes on anyway, so the test ends instead
                // of hanging.
                released.wait_for(lock, std::chrono::seconds(20), [&] { return release; });
            }
        });
    for (int moves = 1; moves <= 200; ++moves)
        Store().SaveLevel(StateOf(base, moves, 0, 0), false);
    {
        // The flag is set under the mutex; otherwise the change could fall between the waiter's
        // check and its sleep, and the notification would be lost.
        std::lock_guard lock(mutex);
        release = true;
    }
    released.notify_all();
    Store().Flush();
    EXPECT_FALSE(writtenOnMainThread);
    // The held write and one for everything requested meanwhile.
    EXPECT_EQ(writes, 2);
    // The newest of the 200 states wins; those it replaced while the first write was held never
    // get a write of their own.
    EXPECT_EQ(SavedOnDisk().Levels()[0].Moves(), 200);
}

TEST_F(LevelStoreTest, UnreadableSavedPackIsKeptAsideAndBuiltInTakesOver)
{
    struct Case
    {
        const char* what;
        std::string text;
        const char* error;
    };
    // Each error is a fragment expected in the log. The oversized text has an empty level list
    // too, yet its message must be about the size. The cut text ends in an unclosed bracket, so it
    // is malformed wherever the middle happens to fall.
    const Case cases[] = {
        {"malformed", "levels: [{nodes: [[0, 0]\n", "line"},
        {"wrong type", "levels: [{nodes: [[0, 0]], arcs: [], moves: many}]\n", "'moves' must be an integer"},
        {"no levels", "currentLevel: 2\n", "the pack has no levels"},
        {"an empty level list", "currentLevel: 0\nlevels: []\n", "the pack holds no levels"},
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
        // The unreadable text is kept unchanged under the new name, and each round replaces the
        // file kept by the round before. The built-in text then takes the old name, so the game
        // starts with a readable pack.
        EXPECT_EQ(ReadText(SavedPath() + ".corrupt"), c.text);
        EXPECT_EQ(ReadText(SavedPath()), BuiltInText);
        EXPECT_EQ(Store().LevelCount(), static_cast<int>(BuiltIn().Levels().size()));
        EXPECT_THAT(Log(), HasSubstr("warning"));
        EXPECT_THAT(Log(), HasSubstr(SavedPath()));
        EXPECT_THAT(Log(), HasSubstr(c.error));
    }
}

TEST_F(LevelStoreTest, SavedPackLongerThanBuiltInNeverIndexesOutOfRange)
{
    const LevelPack builtIn = BuiltIn();
    const int builtInCount = static_cast<int>(builtIn.Levels().size());
    std::vector<Level> levels = builtIn.Levels();
    // Two more levels than the game has, the last one in progress.
    levels.push_back(StateOf(builtIn.Levels()[0], 0, 0, 0));
    levels.push_back(StateOf(builtIn.Levels()[1], 2, 5, 4));
    WriteText(SavedPath(), Write(PackOf(levels)));
    Load();
    // With ten built-in levels, say, the pack would hold 12 and last would be 11, an index the
    // built-in list does not have.
    const int last = builtInCount + 1;
    ASSERT_EQ(Store().LevelCount(), builtInCount + 2);
    // Read back from the store rather than built by hand: SaveLevel goes by the record's number,
    // and StateOf passes this record's number on.
    const Level loaded = Stored(last, false);

    // A restart needs the built-in layout, which this level lacks, so null comes back; going on
    // with the saved state still works.
    EXPECT_EQ(Store().BuildLevel(last, true), nullptr);
    EXPECT_NE(Store().BuildLevel(last, false), nullptr);

    // Won after further play: the layout read at start-up, the win counted, the best score kept.
    std::vector<PointDir> moved{{{0, 0}, Direction::Up}};
    Store().SaveLevel(StateOf(loaded, 7, 3, 4, &moved), false);
    Store().SaveLevel(StateOf(loaded, 8, 3, 4, &moved), true);
    // The file had 2 moves, best score 5 and 4 wins. After the win the moves are 2 again, not 7 or
    // 8, the wins are 4 + 1 = 5 and the best score is the 3 passed in. The unwon save in between
    // must not become the layout returned to.
    Level expected(loaded);
    expected.SetWinCount(5);
    expected.SetMovesBestScore(3);
    EXPECT_TRUE(Stored(last, false) == expected);
    EXPECT_TRUE(SavedOnDisk().Levels()[static_cast<std::size_t>(last)] == expected);
}

TEST_F(LevelStoreTest, SavedPackShorterThanBuiltInIsTheLevelList)
{
    std::vector<Level> levels{BuiltIn().Levels()[0], BuiltIn().Levels()[1]};
    WriteText(SavedPath(), Write(PackOf(levels)));
    Load();
    EXPECT_EQ(Store().LevelCount(), 2);
    // The saved list sets the range for both flags, so level 2 is refused even for a restart,
    // although the built-in pack has one.
    EXPECT_EQ(Store().BuildLevel(2, false), nullptr);
    EXPECT_EQ(Store().BuildLevel(2, true), nullptr);
    EXPECT_NE(Store().BuildLevel(1, true), nullptr);
}

TEST_F(LevelStoreTest, RecordOutsideThePackIsRefusedWithAMessage)
{
    Load();
    const Level base = BuiltIn().Levels()[0];
    // The nearest numbers outside the range on either side; each is tried unwon and won, as the
    // two kinds of save treat the record differently.
    for (int number : {-1, Store().LevelCount()})
    {
        Level stray(base.Name(), "", number, base.Nodes(), base.Arcs(), base.StartNode(), base.FinalNode(),
                    Direction::None, 1, 0, 0.0, 0, nullptr, nullptr);
        Store().SaveLevel(stray, false);
        Store().SaveLevel(stray, true);
    }
    EXPECT_THAT(Log(), HasSubstr("is not in the saved level pack"));
    // A refused record changes neither the current level nor the file.
    EXPECT_EQ(Store().CurrentLevelNum(), 0);
    EXPECT_EQ(ReadText(SavedPath()), BuiltInText);
}

TEST_F(LevelStoreTest, FailedWriteIsLoggedAndLeavesTheMemoryPackCorrect)
{
    Load();
    // With its folder gone the writer has nowhere to put the file, which makes the write fail.
    std::filesystem::remove_all(_folder.Path());
    const Level progress = StateOf(BuiltIn().Levels()[1], 4, 0, 0);
    // Neither the save nor the flush may throw here: the failure shows up in the log alone, and
    // the state in memory stays usable.
    Store().SaveLevel(progress, false);
    Store().Flush();
    EXPECT_THAT(Log(), HasSubstr("Failed to save the level pack to " + SavedPath()));
    EXPECT_TRUE(Stored(1, false) == progress);

    // Once the folder is back, the next save writes the whole pack.
    std::filesystem::create_directories(_folder.Path());
    Store().SaveLevel(StateOf(BuiltIn().Levels()[2], 1, 0, 0), false);
    LevelPack disk = SavedOnDisk();
    EXPECT_TRUE(disk.Levels()[1] == progress);
    EXPECT_EQ(disk.Levels()[2].Moves(), 1);
}

TEST_F(LevelStoreTest, WinCountStopsAtTheLargestCount)
{
    Load();
    const Level base = BuiltIn().Levels()[1];
    constexpr std::int64_t most = std::numeric_limits<std::int64_t>::max();
    // The first value still has room for one more win and reaches the maximum; the second is
    // already there and must stay, since adding one would overflow a signed integer, which is
    // undefined behaviour.
    for (std::int64_t wins : {most - 1, most})
    {
        SCOPED_TRACE(wins);
        Store().SaveLevel(StateOf(base, 2, 2, wins), true);
        EXPECT_EQ(Stored(1, false).WinCount(), most);
    }
    // The largest 64-bit value also has to survive being written as text and parsed again.
    EXPECT_EQ(SavedOnDisk().Levels()[1].WinCount(), most);
}

TEST_F(LevelStoreTest, SavedPackWhoseLevelsDoNotBuildIsUsedAsItIs)
{
    // Start and final node are the same: the level reads but the board builder refuses it.
    const std::string text =
        "levels:\n- {nodes: [[0, 0], [2, 0]], arcs: [], startNode: [0, 0], finalNode: [0, 0]}\n";
    WriteText(SavedPath(), text);
    Load();
    EXPECT_EQ(Store().LevelCount(), 1);
    EXPECT_EQ(Store().BuildLevel(0, false), nullptr);
    // A restart takes level 0 from the built-in pack, so it builds although the saved one does
    // not.
    EXPECT_NE(Store().BuildLevel(0, true), nullptr);
    // Only a file that cannot be read as a pack is set aside; a level the board builder refuses
    // does not count as that, and the text stays as it was.
    EXPECT_FALSE(std::filesystem::exists(SavedPath() + ".corrupt"));
    EXPECT_EQ(ReadText(SavedPath()), text);
}

// The game's static calls, on a store installed for them.
class InstalledLevels : public ::testing::Test
{
protected:
    // The installed store outlives a test unless it is removed. Uninstall hands over ownership,
    // and dropping the result here destroys the store.
    void TearDown() override { Levels::Uninstall(); }
};

TEST_F(InstalledLevels, UseBeforeInstallingFailsClearly)
{
    // Clears anything installed earlier in the process. TearDown calls it again with nothing
    // installed, so it has to accept that as well.
    Levels::Uninstall();
    EXPECT_FALSE(Levels::IsInstalled());
    // A call that returns normally is reported by ADD_FAILURE; an exception of another type is not
    // caught and fails the test by itself.
    auto expectRefused = [](auto call)
    {
        try
        {
            call();
            ADD_FAILURE() << "no error";
        }
        catch (const std::logic_error& e)
        {
            EXPECT_THAT(e.what(), HasSubstr("before one is installed"));
        }
    };
    expectRefused([] { Levels::LevelCount(); });
    expectRefused([] { Levels::CurrentLevelNum(); });
    expectRefused([] { Levels::CurrentLanguage(); });
    expectRefused([] { Levels::Localization(); });
    expectRefused([] { Levels::BuildLevel(0, false); });
    // Parsed from the text, because there is no store to ask for a level.
    const Level level = LevelParser::ParseLevelPack(BuiltInText).Levels()[0];
    expectRefused([&] { Levels::SaveLevel(level, false); });
    // Flushing without a store is allowed, unlike the calls above: there is nothing to write.
    EXPECT_NO_THROW(Levels::Flush());
    EXPECT_THROW(Levels::Install(std::unique_ptr<LevelStore>()), std::invalid_argument);
}

TEST_F(InstalledLevels, ReplacingAStoreFirstFinishesItsWrites)
{
    TempFolder first;
    TempFolder second;
    const LevelPack builtIn = LevelParser::ParseLevelPack(BuiltInText);
    // Every write of the first store is slow, so it is still writing when the second comes.
    auto slow = std::make_unique<LevelWriter>(
        [](const std::string&) { std::this_thread::sleep_for(std::chrono::milliseconds(100)); });
    Levels::Install(std::make_unique<LevelStore>(first.Path(), std::move(slow)));
    Levels::SaveLevel(StateOf(builtIn.Levels()[2], 7, 0, 0), false);
    EXPECT_EQ(Levels::CurrentLevelNum(), 2);

    // Install has to wait for the slow write and end the first store before it returns, which is
    // why the file can be read below without a flush.
    LevelStore& installed = Levels::Install(second.Path());
    // The first store's save is on disk, and the game now talks to the second store.
    LevelPack firstOnDisk = LevelParser::ParseLevelPack(ReadText(first.File("SavedLevels.yaml")));
    EXPECT_EQ(firstOnDisk.Levels()[2].Moves(), 7);
    EXPECT_FALSE(std::filesystem::exists(first.File("TempLevels.yaml")));
    EXPECT_EQ(installed.SavedLevelsPath(), second.File("SavedLevels.yaml"));
    // Back to the built-in pack's current level; the 2 set through the first store does not carry
    // over.
    EXPECT_EQ(Levels::CurrentLevelNum(), builtIn.CurrentLevelNum());
    EXPECT_EQ(Levels::LevelCount(), static_cast<int>(builtIn.Levels().size()));
    EXPECT_EQ(ReadText(second.File("SavedLevels.yaml")), BuiltInText);

    // A store for the same folder, made once the one before is gone, reads what it wrote.
    Levels::SaveLevel(StateOf(builtIn.Levels()[4], 3, 0, 0), false);
    // The order matters most for a shared folder: a new store made before the old one had finished
    // could read the file without level 4's progress.
    Levels::Install(second.Path());
    EXPECT_EQ(Levels::CurrentLevelNum(), 4);
    auto board = Levels::BuildLevel(4, false);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->Metadata().Moves(), 3);
    // Declared after the folders and so destroyed before them, which means the store ends while
    // its folder still exists.
    std::unique_ptr<LevelStore> taken = Levels::Uninstall();
    EXPECT_NE(taken, nullptr);
    EXPECT_FALSE(Levels::IsInstalled());
}

TEST(DataFolder, ChosenFromTheEnvironmentAndCreated)
{
    TempFolder root;
    const char* homeNow = std::getenv("HOME");
    // Copied at once, because the setenv calls below may invalidate the pointer that getenv
    // returned.
    const std::string savedHome = homeNow ? homeNow : "";
    struct Case
    {
        // Null stands for a variable that is not set, and "" for one that is set but empty.
        const char* dataDir;
        const char* xdg;
        const char* home;
        std::string expected;
    };
    // The first row shows the given folder winning and losing its trailing slash. In the third the
    // empty folder is passed over, and so is "relative", as it is not an absolute path, which
    // leaves HOME with .local/share/tarvex.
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
        // Absolute paths are moved under the temporary root, so "/xdg" becomes root + "/xdg" and
        // no folder is created outside it. Empty and relative values pass unchanged, since they
        // are cases of their own.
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
        // DataFolder must create the folder as well as name it, parents included: nothing here
        // makes them beforehand.
        EXPECT_TRUE(std::filesystem::is_directory(folder));
    }
    ::unsetenv("TARVEX_DATA_DIR");
    ::unsetenv("XDG_DATA_HOME");
    ::setenv("HOME", savedHome.c_str(), 1);
}

// Without a writer thread (the web page): a save waits for the frame loop, the newest state of
// several saves in one frame is what reaches the disk, it is written on the loop's own thread,
// and a store that goes away writes what still waits.
TEST_F(LevelStoreTest, AfterFrameWriterWritesTheNewestSaveWhenTheFrameLoopAsks)
{
    // Needs no lock, because in this mode the hook runs on the thread that calls WritePending or
    // destroys the store.
    std::vector<std::thread::id> writers;
    auto writer = std::make_unique<LevelWriter>([&](const std::string&)
                                                { writers.push_back(std::this_thread::get_id()); },
                                                LevelWriter::Mode::AfterFrame);
    // Moving the unique_ptr does not move the writer itself, so this reference stays valid until
    // the store is reset.
    LevelWriter& loop = *writer;
    auto store = std::make_unique<LevelStore>(_folder.Path(), std::move(writer));
    const LevelPack builtIn = BuiltIn();
    store->SaveLevel(StateOf(builtIn.Levels()[3], 1, 0, 0), false);
    store->SaveLevel(StateOf(builtIn.Levels()[3], 2, 0, 0), false);
    EXPECT_EQ(ReadText(SavedPath()), BuiltInText) << "nothing is written inside the frame";
    EXPECT_TRUE(writers.empty());

    // Two saves leave one pending state, so one write is reported, and it holds the second save's
    // 2 moves.
    EXPECT_EQ(loop.WritePending(), 1);
    EXPECT_EQ(LevelParser::ParseLevelPack(ReadText(SavedPath())).Levels()[3].Moves(), 2);
    ASSERT_EQ(writers.size(), 1U);
    EXPECT_EQ(writers[0], std::this_thread::get_id());
    EXPECT_EQ(loop.WritePending(), 0) << "a written state is not written again";
    EXPECT_FALSE(std::filesystem::exists(_folder.File("TempLevels.yaml")));

    store->SaveLevel(StateOf(builtIn.Levels()[5], 4, 0, 0), false);
    // No WritePending call comes before this, so the store's end has to write the waiting save.
    // After it, loop must not be used.
    store.reset();
    const LevelPack onDisk = LevelParser::ParseLevelPack(ReadText(SavedPath()));
    EXPECT_EQ(onDisk.Levels()[5].Moves(), 4);
    EXPECT_EQ(onDisk.CurrentLevelNum(), 5);
    // One write asked for by the loop and one from the store's end; the start-up copy does not
    // pass through the hook.
    EXPECT_EQ(writers.size(), 2U);
}

} // namespace
