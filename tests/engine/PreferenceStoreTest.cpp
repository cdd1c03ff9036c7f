/*
 * Runs the preference store against real files in a temporary folder and checks both its answers
 * and what it leaves on disk. A restart is played by making a second store on the same folder.
 * Damage is played by writing the file before the store is made. Loading happens in the
 * constructor, so a log capture has to exist before the store whose complaints it should count.
 */
#include "engine/prefs/PreferenceStore.h"

#include "engine/LogCapture.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <unistd.h>

namespace Engine
{
namespace
{

namespace fs = std::filesystem;

// A fresh application data folder per test, removed afterwards.
class PreferenceStoreTest : public ::testing::Test
{
protected:
    // The process id and the test's own name keep runs side by side out of each other's folder.
    // The folder is cleared but not created, because the first-start test checks that merely
    // opening a store does not make it.
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name =
            "tarvex-prefs-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name();
        std::replace(name.begin(), name.end(), '/', '_'); // parameterised test names hold slashes
        _folder = fs::temp_directory_path() / name;
        fs::remove_all(_folder);
    }
    void TearDown() override { fs::remove_all(_folder); }

    // Makes the folder itself, since SetUp leaves none. Binary mode keeps line ends and odd bytes
    // just as the test gives them.
    void WriteFile(const std::string& contents) const
    {
        fs::create_directories(_folder);
        std::ofstream(_folder / PreferenceStore::FileName, std::ios::binary) << contents;
    }

    // A missing file reads as an empty string, so a comparison with expected text then fails
    // without a separate check.
    std::string ReadFile() const
    {
        std::ifstream stream(_folder / PreferenceStore::FileName, std::ios::binary);
        std::stringstream contents;
        contents << stream.rdbuf();
        return contents.str();
    }

    std::size_t WarningCount(const LogCapture& log) const
    {
        std::size_t count = 0;
        for (const auto& entry : log.Entries())
            count += entry.Level == LogLevel::Warning ? 1 : 0;
        return count;
    }

    fs::path _folder;
};

TEST_F(PreferenceStoreTest, ValuesSurviveARestart)
{
    const std::pair<std::string, int> values[] = {
        {"music.status", 1},       {"sfx.status", 0}, {"RewardVideoC", 2},
        {"a key with spaces", -7}, {"min", INT_MIN},  {"max", INT_MAX},
    };
    {
        // Neither folder exists yet, so storing the first value has to create both levels.
        PreferenceStore store(_folder / "nested" / "deeper");
        for (const auto& [key, value] : values)
            EXPECT_TRUE(store.SetInt(key, value));
        EXPECT_TRUE(store.SetInt("music.status", 0)); // overwritten before the restart
    }
    LogCapture log;
    const PreferenceStore restarted(_folder / "nested" / "deeper");
    // Overwriting "music.status" replaces its value and adds no second entry, so the count stays
    // at six.
    EXPECT_EQ(restarted.Count(), std::size(values));
    // The fallback of 99 is none of the stored values, so a lost key cannot pass for a found one.
    for (const auto& [key, value] : values)
        EXPECT_EQ(restarted.GetInt(key, 99), key == "music.status" ? 0 : value) << key;
    EXPECT_TRUE(log.Entries().empty());
    // No temporary file may remain once a write has finished.
    EXPECT_FALSE(fs::exists(_folder / "nested" / "deeper" / PreferenceStore::TempFileName));
}

TEST_F(PreferenceStoreTest, FirstStartHasNoValuesAndNoComplaints)
{
    LogCapture log;
    const PreferenceStore store(_folder);
    EXPECT_FALSE(store.HasKey("music.status"));
    EXPECT_EQ(store.GetInt("music.status"), 0);
    EXPECT_EQ(store.GetInt("music.status", 5), 5);
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_FALSE(fs::exists(_folder)); // nothing is written until something is stored
}

TEST_F(PreferenceStoreTest, DeletedKeysStayDeleted)
{
    {
        PreferenceStore store(_folder);
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        EXPECT_TRUE(store.DeleteKey("a"));
        // The result tells whether there was something to delete, so a repeat gives false.
        EXPECT_FALSE(store.DeleteKey("a"));
    }
    const PreferenceStore restarted(_folder);
    EXPECT_FALSE(restarted.HasKey("a"));
    EXPECT_EQ(restarted.GetInt("b"), 2);
}

struct DamagedFile
{
    const char* Name;
    // A string and not a plain character pointer, because one case holds a zero byte that would
    // end the text early.
    std::string Contents;
    // One warning is expected for each bad line, not one for the whole file.
    std::size_t Warnings;
    std::size_t GoodValues; // "good=1" and "other=2" lines that survive
};

class PreferenceStoreDamageTest : public PreferenceStoreTest,
                                  public ::testing::WithParamInterface<DamagedFile>
{
};

TEST_P(PreferenceStoreDamageTest, BadLinesAreReportedAndSkipped)
{
    WriteFile(GetParam().Contents);
    LogCapture log;
    PreferenceStore store(_folder);
    EXPECT_EQ(WarningCount(log), GetParam().Warnings);
    EXPECT_EQ(store.Count(), GetParam().GoodValues);
    if (GetParam().GoodValues > 0)
    {
        EXPECT_EQ(store.GetInt("good"), 1);
    }
    // The store goes on working and writes a clean file.
    EXPECT_TRUE(store.SetInt("after", 3));
    // Drops the warnings of the first load so that only the second one is judged. SetInt has
    // rewritten the file from the good values by then, so the bad lines are gone.
    log.Clear();
    const PreferenceStore restarted(_folder);
    EXPECT_EQ(WarningCount(log), 0u);
    EXPECT_EQ(restarted.GetInt("after"), 3);
}

// In "NotAnInteger" the values one, 1.5 and the empty one each cost a warning, which makes three.
// 2147483648 is one more than a 32-bit int can hold. "EmptyKey" ends without a line break and its
// last value still counts, whereas the cut-off "mus" has no equals sign and is reported. "Binary"
// passes its length, 11, since the zero byte would otherwise cut it short.
INSTANTIATE_TEST_SUITE_P(
    Files, PreferenceStoreDamageTest,
    ::testing::Values(DamagedFile{"Empty", "", 0, 0},
                      DamagedFile{"WindowsLineEnds", "good=1\r\nother=2\r\n", 0, 2},
                      DamagedFile{"NoEquals", "good=1\njunk\nother=2\n", 1, 2},
                      DamagedFile{"NotAnInteger", "good=1\nx=one\ny=1.5\nz=\nother=2\n", 3, 2},
                      DamagedFile{"OutOfRange", "good=1\nbig=2147483648\nother=2\n", 1, 2},
                      DamagedFile{"EmptyKey", "=4\ngood=1\nother=2", 1, 2},
                      DamagedFile{"Binary", std::string("\x7f\x45\x4c\x46\x00\x01\xff\n\xfe=\x01", 11), 2, 0},
                      DamagedFile{"CutOffMidLine", "good=1\nother=2\nmus", 1, 2}),
    [](const ::testing::TestParamInfo<DamagedFile>& file) { return std::string(file.param.Name); });

TEST_F(PreferenceStoreTest, AHugeFileIsNotRead)
{
    // 2u << 20 is 2,097,152 characters, all on one line.
    WriteFile(std::string(2u << 20, 'x'));
    LogCapture log;
    const PreferenceStore store(_folder);
    EXPECT_EQ(WarningCount(log), 1u);
    EXPECT_EQ(store.Count(), 0u);
}

TEST_F(PreferenceStoreTest, ATempFileLeftByACrashIsIgnoredAndReplaced)
{
    WriteFile("good=1\n");
    // The unnamed stream closes at the end of this statement, so the half-written text is on disk
    // before the store opens.
    std::ofstream(_folder / PreferenceStore::TempFileName) << "good=half-writ";
    LogCapture log;
    PreferenceStore store(_folder);
    EXPECT_EQ(store.GetInt("good"), 1);
    EXPECT_TRUE(store.SetInt("good", 2));
    // The file is replaced as a whole: the old "good=1" line is gone, not followed by a newer one.
    EXPECT_EQ(ReadFile(), "good=2\n");
    EXPECT_FALSE(fs::exists(_folder / PreferenceStore::TempFileName));
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(PreferenceStoreTest, KeysThatCannotBeStoredAreRefused)
{
    LogCapture log;
    PreferenceStore store(_folder);
    // In the file an equals sign ends the key and a line break ends the entry, so a key holding
    // either could not be read back. The explicit length of 3 keeps the zero byte inside the last
    // key.
    for (const std::string& key :
         {std::string(), std::string("a=b"), std::string("a\nb"), std::string("a\0b", 3)})
        EXPECT_FALSE(store.SetInt(key, 1));
    EXPECT_EQ(WarningCount(log), 4u);
    EXPECT_EQ(store.Count(), 0u);
}

TEST_F(PreferenceStoreTest, AnUnwritableFolderIsReportedAndTheValueHoldsForTheRun)
{
    // A plain file where the folder should be.
    std::ofstream(_folder) << "not a folder";
    LogCapture log;
    PreferenceStore store(_folder);
    // False means the value did not reach the disk; it is still kept in memory, as the read below
    // shows.
    EXPECT_FALSE(store.SetInt("music.status", 1));
    EXPECT_EQ(WarningCount(log), 1u);
    EXPECT_EQ(store.GetInt("music.status"), 1);
    fs::remove(_folder);
}

} // namespace
} // namespace Engine
