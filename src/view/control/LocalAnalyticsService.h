#pragma once

#include "view/control/AnalyticsService.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace View::Control
{

// The analytics service of this game: it keeps every event on the player's machine, as one JSON
// line (see AnalyticsJson::Line) appended to "analytics.jsonl" in the data folder. Nothing goes
// over the network.
//
// CustomEvent only stamps the event with the time and hands it to a writer thread, so sending
// never waits for the disk. Where the game may start no thread (a web page) the service is made
// AfterFrame: then CustomEvent only keeps the event, and the frame loop writes what waits with
// WritePending once the frame is over, so a write never runs inside a behaviour's update. The writer appends
// each line with one write(2) on a file opened with O_APPEND, so every line reaches the kernel whole, and
// syncs the file to the disk whenever it has written all it was given. A write that fails half way is taken
// back, and a broken last line left by a power cut is cut off before the first new line, so the file only
// ever holds whole lines.
//
// A folder or file that cannot be written is logged once as an error; the events are then lost and
// the game goes on. At most MaximumQueued events wait for the writer; beyond that new events are
// dropped (with one warning). The destructor writes what is waiting and stops the thread.
class LocalAnalyticsService final : public AnalyticsService
{
public:
    static constexpr std::string_view FileName = "analytics.jsonl";
    static constexpr std::size_t MaximumQueued = 4096;

    using Clock = std::function<std::chrono::system_clock::time_point()>;

    enum class Mode : unsigned char
    {
        Background, // a writer thread
        AfterFrame, // the caller's thread, in WritePending
    };

    // Writes into folder (made when missing); clock stamps the events (the system clock when empty).
    explicit LocalAnalyticsService(std::filesystem::path folder, Clock clock = {},
                                   Mode mode = Mode::Background);
    ~LocalAnalyticsService() override;

    void CustomEvent(std::string name, AnalyticsParameters parameters) override;

    // Waits until every event sent before the call is written (or lost to an error); AfterFrame:
    // writes what waits, now.
    void Flush();
    // AfterFrame: writes every waiting event on this thread and returns how many there were
    // (written, or lost to an error that is logged). Background: does nothing, 0.
    std::size_t WritePending();

    const std::filesystem::path& FilePath() const { return _file; }

private:
    struct Pending
    {
        std::chrono::system_clock::time_point Time;
        std::string Name;
        AnalyticsParameters Parameters;
    };

    void Run();
    // Takes the waiting events, writes them and counts them done.
    std::size_t WriteQueued(std::unique_lock<std::mutex>& lock);
    // Writer thread: opens the file when it is not open; false when that fails.
    bool Open();
    void Write(const std::vector<Pending>& batch);
    // Writer thread: cuts off a last line without its line break.
    void RepairTail();
    // Logs the first failure of a run of failures.
    void ReportFailure(std::string_view what, const std::string& reason);

    std::filesystem::path _folder;
    std::filesystem::path _file;
    Clock _clock;
    Mode _mode;

    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _done;
    std::vector<Pending> _queue;
    std::uint64_t _sent = 0;      // events accepted so far
    std::uint64_t _processed = 0; // of those, written or lost
    bool _stopping = false;
    bool _warnedFull = false;

    // The writer's (the thread's, or WritePending's caller's).
    int _fd = -1;
    bool _failureReported = false;

    std::thread _writer;
};

} // namespace View::Control
