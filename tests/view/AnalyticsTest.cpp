// Analytics: every event is one JSON line in "analytics.jsonl", written by a thread of its own (or
// after the frame where there are no threads), whole, in order, and on disk when the service
// stops; a folder that cannot be written costs one error message and nothing else.
#include "TempFolder.h"
#include "engine/LogCapture.h"
#include "view/control/AnalyticsJson.h"
#include "view/control/AnalyticsService.h"
#include "view/control/LocalAnalyticsService.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace
{

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using View::Control::AnalyticsParameters;
using View::Control::AnalyticsValue;
using View::Control::LocalAnalyticsService;

// 4 May 2026, 12:00:00.250 UTC.
const std::chrono::system_clock::time_point SampleTime =
    std::chrono::sys_days{std::chrono::year{2026} / 5 / 4} + 12h + 250ms;

// Returns the same instant at each call, so whole lines can be compared byte for byte.
LocalAnalyticsService::Clock FixedClock()
{
    return [] { return SampleTime; };
}

// Gives each test a folder path and reads the event file back from disk. The helpers ask the file,
// not the service, so they show what has been written and not what is still waiting.
class AnalyticsTest : public testing::Test
{
protected:
    fs::path File() const { return _folder / std::string(LocalAnalyticsService::FileName); }

    // Gives an empty string while there is no file, since nothing can be read from a stream that
    // failed to open. Binary mode keeps the line ends as they were written.
    std::string Contents() const
    {
        std::ifstream in(File(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // A last line without its line break still counts as a line here, so tests that care about the
    // final break look at Contents as well.
    std::vector<std::string> Lines() const
    {
        std::vector<std::string> lines;
        std::istringstream in(Contents());
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    ViewTest::TempFolder _temp{"tarvex-analytics"};
    // Refers into _temp and must stay declared after it, because members are built in the order of
    // declaration.
    const fs::path& _folder = _temp.path;
};

// The line break at the end belongs to the event, so two events in a row are simply this text
// twice.
const std::string SampleLine =
    R"({"time":"2026-05-04T12:00:00.250Z","event":"tarvex.level.complete","parameters":{)"
    R"("level.name":"First Pull","level.moves":3,"level.movesBestScore":1,"level.timeElapsed":12.5,)"
    R"("level.winCount":2}})"
    "\n";

TEST_F(AnalyticsTest, TheLevelCompleteEventIsOneExactLine)
{
    {
        // The inner scope ends this service before the next one opens the same file.
        LocalAnalyticsService analytics(_folder, FixedClock());
        analytics.CustomEvent(std::string(View::Control::LevelCompleteEvent),
                              View::Control::LevelCompleteParameters("First Pull", 3, 1, 12.5, 2));
        // The file is read while the service still runs, so the event must be brought to disk
        // first.
        analytics.Flush();
        EXPECT_EQ(Contents(), SampleLine);
    }
    // A later run appends.
    LocalAnalyticsService again(_folder, FixedClock());
    // The name is spelled out here, which pins the text behind LevelCompleteEvent: both runs must
    // give the same line.
    again.CustomEvent("tarvex.level.complete",
                      View::Control::LevelCompleteParameters("First Pull", 3, 1, 12.5, 2));
    again.Flush();
    EXPECT_EQ(Contents(), SampleLine + SampleLine);
}

TEST(AnalyticsJson, TimestampsAreUtcToTheMillisecond)
{
    using View::Control::AnalyticsJson::Timestamp;
    EXPECT_EQ(Timestamp(SampleTime), "2026-05-04T12:00:00.250Z");
    // A default time point is the epoch; the milliseconds keep their three digits even at zero.
    EXPECT_EQ(Timestamp(std::chrono::system_clock::time_point{}), "1970-01-01T00:00:00.000Z");
    // 250 ms and 999 us make 250.999 ms, which rounding would turn into .251.
    EXPECT_EQ(Timestamp(SampleTime + 999us), "2026-05-04T12:00:00.250Z") << "cut, not rounded";
    // The last millisecond of a leap day, where a slip in the calendar or a carry would show as
    // another date.
    EXPECT_EQ(Timestamp(std::chrono::sys_days{std::chrono::year{2024} / 2 / 29} + 23h + 59min + 59s + 999ms),
              "2024-02-29T23:59:59.999Z");
}

struct JsonCase
{
    const char* name;
    // The type held decides the form: the std::int64_t 9007199254740993 is 2^53 + 1 and keeps its
    // last digit, which a double would lose, while the double 5.0 is written as 5.
    AnalyticsValue value;
    std::string json;
};

class AnalyticsJsonValue : public testing::TestWithParam<JsonCase>
{
};

TEST_P(AnalyticsJsonValue, IsWrittenAs)
{
    std::string out;
    View::Control::AnalyticsJson::AppendValue(out, GetParam().value);
    EXPECT_EQ(out, GetParam().json);
}

// JSON has no number for this or for the infinities, so the cases below expect null.
const double Nan = std::numeric_limits<double>::quiet_NaN();
const double Infinity = std::numeric_limits<double>::infinity();

// Bytes that are not valid UTF-8 become U+FFFD (ef bf bd), one for each byte: the overlong slash
// c0 af gives two, the surrogate ed a0 80 three. The literals with "cke" are split because c is a
// hex digit and would be read as part of \xbc. The zero byte is added as a string of its own,
// since a string built from a plain literal ends at the first zero. Doubles take the shortest text
// that reads back as the same value, and negative zero keeps its sign.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnalyticsJsonValue,
    testing::Values(
        JsonCase{"PlainText", std::string("First Pull"), R"("First Pull")"},
        JsonCase{"QuotesAndBackslashes", std::string(R"(say "hi" \o/)"), R"("say \"hi\" \\o/")"},
        JsonCase{"ShortEscapes", std::string("a\nb\tc\rd\be\ff"), R"("a\nb\tc\rd\be\ff")"},
        JsonCase{"OtherControlCharacters", std::string("\x01\x1f", 2) + std::string(1, '\0'),
                 R"("\u0001\u001f\u0000")"},
        JsonCase{"DeleteAndSlashAsTheyAre", std::string("\x7f/"), "\"\x7f/\""},
        JsonCase{"Utf8PassesThrough",
                 std::string("Br\xc3\xbc"
                             "cke \xe6\xa9\x8b \xf0\x9f\x8c\x89"),
                 "\"Br\xc3\xbc"
                 "cke \xe6\xa9\x8b \xf0\x9f\x8c\x89\""},
        JsonCase{"StrayContinuationByte", std::string("a\x80z"), "\"a\xef\xbf\xbdz\""},
        JsonCase{"OverlongSlash", std::string("\xc0\xaf"), "\"\xef\xbf\xbd\xef\xbf\xbd\""},
        JsonCase{"Surrogate", std::string("\xed\xa0\x80"), "\"\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\""},
        JsonCase{"AboveTheLastCodePoint", std::string("\xf4\x90\x80\x80"),
                 "\"\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\""},
        JsonCase{"CutOffSequence", std::string("\xe2\x82"), "\"\xef\xbf\xbd\xef\xbf\xbd\""},
        JsonCase{"Zero", std::int64_t{0}, "0"},
        JsonCase{"LargestInteger", std::numeric_limits<std::int64_t>::max(), "9223372036854775807"},
        JsonCase{"SmallestInteger", std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
        JsonCase{"BeyondDoublePrecision", std::int64_t{9007199254740993}, "9007199254740993"},
        JsonCase{"ShortestDouble", 0.1, "0.1"}, JsonCase{"WholeDouble", 5.0, "5"},
        JsonCase{"Third", 1.0 / 3.0, "0.3333333333333333"}, JsonCase{"HugeDouble", 1e300, "1e+300"},
        JsonCase{"TinyDouble", 5e-324, "5e-324"}, JsonCase{"NegativeZero", -0.0, "-0"},
        JsonCase{"NotANumber", Nan, "null"}, JsonCase{"Infinite", Infinity, "null"},
        JsonCase{"NegativeInfinite", -Infinity, "null"}),
    [](const testing::TestParamInfo<JsonCase>& param) { return std::string(param.param.name); });

TEST(AnalyticsJson, DoublesReadBackExactly)
{
    // 0.1 + 0.2 is not the double nearest to 0.3: it needs 17 digits, 0.30000000000000004, so a
    // writer with a fixed lower precision would fail here.
    for (const double value : {0.1 + 0.2, 12.345678901234567, 1e-7, 123456789.125, 2.0 / 3.0 * 1e22})
    {
        std::string out;
        View::Control::AnalyticsJson::AppendValue(out, value);
        EXPECT_EQ(std::stod(out), value) << out;
    }
}

TEST(AnalyticsJson, NamesAreEscapedAndParametersKeepTheirOrder)
{
    // The names are out of alphabetical order on purpose of the check: a sorted container would
    // put z last.
    const AnalyticsParameters parameters{{"z", std::int64_t{1}}, {"a\"b", 2.5}, {"m", std::string("x")}};
    EXPECT_EQ(
        View::Control::AnalyticsJson::Line(SampleTime, "odd \"event\"\n", parameters),
        R"({"time":"2026-05-04T12:00:00.250Z","event":"odd \"event\"\n","parameters":{"z":1,"a\"b":2.5,"m":"x"}})"
        "\n");
    // With no parameters the key stays and holds an empty object.
    EXPECT_EQ(View::Control::AnalyticsJson::Line(SampleTime, "empty", {}),
              R"({"time":"2026-05-04T12:00:00.250Z","event":"empty","parameters":{}})"
              "\n");
}

TEST_F(AnalyticsTest, ManyEventsWhileTheWriterRunsAreAllWholeAndInOrder)
{
    constexpr int Count = 3000;
    LocalAnalyticsService analytics(_folder, FixedClock());
    for (int i = 0; i < Count; ++i)
    {
        // The padding grows from 0 to 96 characters and starts again at i = 97, so neighbouring
        // lines mostly differ in length and a torn or mixed line cannot match.
        analytics.CustomEvent(
            "count", {{"i", std::int64_t{i}}, {"pad", std::string(static_cast<std::size_t>(i % 97), 'x')}});
        // Pauses six times, at 0, 500 and so on up to 2500; in between, events are sent faster and
        // can pile up.
        if (i % 500 == 0)
            std::this_thread::sleep_for(1ms); // let the writer catch some of them one by one
    }
    analytics.Flush();
    const std::vector<std::string> lines = Lines();
    // Stops the test on a wrong count, because the loop below indexes up to Count - 1.
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(Count));
    for (int i = 0; i < Count; ++i)
    {
        const std::string expected =
            R"({"time":"2026-05-04T12:00:00.250Z","event":"count","parameters":{"i":)" + std::to_string(i) +
            R"(,"pad":")" + std::string(static_cast<std::size_t>(i % 97), 'x') + R"("}})";
        ASSERT_EQ(lines[static_cast<std::size_t>(i)], expected);
    }
    // Splitting into lines hides a missing final line break, so the raw text is checked for it.
    EXPECT_EQ(Contents().back(), '\n');
}

TEST_F(AnalyticsTest, StoppingWritesEverythingSent)
{
    {
        // There is no Flush in this scope: the destructor at its end has to write whatever still
        // waits.
        LocalAnalyticsService analytics(_folder, FixedClock());
        for (int i = 0; i < 200; ++i)
            analytics.CustomEvent("bye", {{"i", std::int64_t{i}}});
    }
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 200u);
    EXPECT_EQ(lines.back(), R"({"time":"2026-05-04T12:00:00.250Z","event":"bye","parameters":{"i":199}})");
}

// Without a thread (the web page): sending never touches the file; the frame loop's WritePending
// writes every waiting event, whole and in order, and the end writes what is left.
TEST_F(AnalyticsTest, AfterTheFrameEventsWaitForWritePendingAndNoneIsLost)
{
    // The expected line for event i, without the line break that Lines strips.
    const auto line = [](int i)
    {
        return R"({"time":"2026-05-04T12:00:00.250Z","event":"frame","parameters":{"i":)" +
               std::to_string(i) + "}}";
    };
    {
        LocalAnalyticsService analytics(_folder, FixedClock(), LocalAnalyticsService::Mode::AfterFrame);
        // Runs on over all the frames, so the numbers in the file must have no gap and no repeat.
        int sent = 0;
        // An empty frame is among them, where WritePending must return 0. Together the frames send
        // 3 + 0 + 1 + 250 = 254 events.
        for (const int perFrame : {3, 0, 1, 250})
        {
            SCOPED_TRACE(perFrame);
            // Taken before sending, so that a write made by CustomEvent itself would show as a
            // higher count.
            const std::size_t before = Lines().size();
            for (int i = 0; i < perFrame; ++i)
                analytics.CustomEvent("frame", {{"i", std::int64_t{sent++}}});
            EXPECT_EQ(Lines().size(), before) << "written inside the frame";
            EXPECT_EQ(analytics.WritePending(), static_cast<std::size_t>(perFrame));
            // The first call took all that waited, so a second one finds nothing and must not
            // write an event twice.
            EXPECT_EQ(analytics.WritePending(), 0u);
            const std::vector<std::string> lines = Lines();
            ASSERT_EQ(lines.size(), static_cast<std::size_t>(sent));
            for (int i = 0; i < sent; ++i)
                ASSERT_EQ(lines[static_cast<std::size_t>(i)], line(i));
        }
        // Events 254 and 255 get no WritePending. The destructor writes them, which makes 256
        // lines in all.
        analytics.CustomEvent("frame", {{"i", std::int64_t{sent}}});
        analytics.CustomEvent("frame", {{"i", std::int64_t{sent + 1}}});
    }
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 256u);
    EXPECT_EQ(lines.back(), line(255));
    EXPECT_EQ(Contents().back(), '\n');
}

TEST_F(AnalyticsTest, TheFolderIsMadeWhenMissingAndEventsAreStampedWhenSent)
{
    // Two missing levels, so making the last folder alone would not do.
    const fs::path nested = _folder / "deeper" / "still";
    auto now = SampleTime;
    {
        LocalAnalyticsService analytics(nested, [&now] { return now; });
        analytics.CustomEvent("first", {});
        // The clock moves between the two sends. Both events may reach the file only when the
        // service stops, and a stamp taken at that point would give them the same time,
        // 12:00:01.750.
        now += 1500ms;
        analytics.CustomEvent("second", {});
    }
    std::ifstream in(nested / "analytics.jsonl");
    std::string first;
    std::string second;
    std::getline(in, first);
    std::getline(in, second);
    EXPECT_EQ(first, R"({"time":"2026-05-04T12:00:00.250Z","event":"first","parameters":{}})");
    EXPECT_EQ(second, R"({"time":"2026-05-04T12:00:01.750Z","event":"second","parameters":{}})");
}

TEST_F(AnalyticsTest, AFolderThatCannotBeWrittenIsOneErrorAndTheGameGoesOn)
{
    // A plain file where the folder should be: no one can write below it, root included.
    fs::create_directories(_folder);
    const fs::path blocked = _folder / "not-a-folder";
    // The unnamed stream closes at the end of the statement, so the file is complete before the
    // service starts.
    std::ofstream(blocked) << "x";

    // Outlives the service below, so messages logged while it stops are caught too.
    Engine::LogCapture log;
    {
        LocalAnalyticsService analytics(blocked, FixedClock());
        for (int i = 0; i < 20; ++i)
        {
            analytics.CustomEvent("lost", {{"i", std::int64_t{i}}});
            // Has to return even though nothing can be written. Flushing after each event gives
            // the service twenty separate occasions to complain, of which it may use one.
            analytics.Flush();
        }
    }
    std::vector<Engine::LogEntry> errors = log.Entries();
    // Entries of other levels are dropped; the test counts errors alone.
    std::erase_if(errors,
                  [](const Engine::LogEntry& entry) { return entry.Level != Engine::LogLevel::Error; });
    ASSERT_EQ(errors.size(), 1u) << "one message, not one per event";
    EXPECT_NE(errors[0].Text.find((blocked / "analytics.jsonl").string()), std::string::npos)
        << errors[0].Text;
    // This is the system's own text for ENOTDIR, so the message must carry the cause and not just
    // the path.
    EXPECT_NE(errors[0].Text.find("Not a directory"), std::string::npos) << errors[0].Text;
    EXPECT_NE(errors[0].Text.find("the game goes on"), std::string::npos) << errors[0].Text;
}

TEST_F(AnalyticsTest, SomethingElseThanAFileInItsPlaceIsAnErrorNotAHang)
{
    for (const bool pipe : {true, false})
    {
        SCOPED_TRACE(pipe ? "a pipe nobody reads" : "a folder");
        // Clears away the pipe of the first round, whose name the folder of the second round
        // needs.
        fs::remove_all(_folder);
        fs::create_directories(_folder);
        // Opening a pipe for writing normally blocks until someone opens it for reading. Nobody
        // does here, so a plain open would never return.
        if (pipe)
            ASSERT_EQ(::mkfifo(File().c_str(), 0644), 0);
        else
            fs::create_directories(File());
        Engine::LogCapture log;
        {
            LocalAnalyticsService analytics(_folder, FixedClock());
            analytics.CustomEvent("lost", {});
            analytics.Flush();
        }
        const std::vector<Engine::LogEntry> entries = log.Entries();
        // Entries of each level count here, unlike in the test above: the error must be the sole
        // message.
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].Level, Engine::LogLevel::Error);
        EXPECT_NE(entries[0].Text.find("analytics.jsonl"), std::string::npos) << entries[0].Text;
    }
}

TEST_F(AnalyticsTest, ABrokenLastLineIsCutOffBeforeNewLinesFollow)
{
    const std::string whole = R"({"time":"2026-05-04T11:00:00.000Z","event":"old","parameters":{}})"
                              "\n";
    // The empty second case is the control: a file that ends with a whole line must be kept as it
    // is, with nothing logged.
    for (const std::string& broken : {std::string(R"({"time":"2026-05-04T11:30:00.0)"), std::string()})
    {
        SCOPED_TRACE(broken.empty() ? "nothing broken" : "a broken line");
        fs::create_directories(_folder);
        // Truncates, so the second round does not see what the first one left.
        std::ofstream(File(), std::ios::binary | std::ios::trunc) << whole << broken;
        Engine::LogCapture log;
        {
            LocalAnalyticsService analytics(_folder, FixedClock());
            analytics.CustomEvent("new", {});
        }
        EXPECT_EQ(Contents(), whole + R"({"time":"2026-05-04T12:00:00.250Z","event":"new","parameters":{}})"
                                      "\n");
        // Cutting off a broken line leaves one entry in the log.
        EXPECT_EQ(log.Entries().size(), broken.empty() ? 0u : 1u);
    }
    // A file that is one broken line and nothing else.
    std::ofstream(File(), std::ios::binary | std::ios::trunc) << "{\"ti";
    {
        // There is no earlier line break to cut back to, so the file has to be emptied before the
        // new event is written.
        LocalAnalyticsService analytics(_folder, FixedClock());
        analytics.CustomEvent("new", {});
    }
    EXPECT_EQ(Contents(), R"({"time":"2026-05-04T12:00:00.250Z","event":"new","parameters":{}})"
                          "\n");
}

} // namespace
