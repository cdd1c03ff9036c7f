/*
 * Records events as lines appended to a file. CustomEvent only stamps an event and puts it in a
 * bounded queue under _mutex; in Background mode a writer thread takes the whole queue and writes
 * it, while in AfterFrame mode that happens on the thread that calls WritePending or Flush. The
 * file is opened by the first batch and again after a failed write. The counts _sent and
 * _processed let Flush wait for the events queued before it, and the destructor has the queue
 * worked off before it closes the file.
 */
#include "view/control/LocalAnalyticsService.h"

#include "engine/Log.h"
#include "view/control/AnalyticsJson.h"

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <fmt/format.h>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace View::Control
{

namespace
{

// write(2) until all is written or it fails; returns the bytes written and sets error on failure.
std::size_t WriteAll(int fd, std::string_view text, int& error)
{
    // A write may take fewer bytes than asked: if 50 of 120 go out, the next call sends the 70
    // from offset 50.
    std::size_t written = 0;
    error = 0;
    while (written < text.size())
    {
        const ssize_t result = ::write(fd, text.data() + written, text.size() - written);
        if (result < 0)
        {
            if (errno == EINTR)
                continue;
            error = errno;
            break;
        }
        written += static_cast<std::size_t>(result);
    }
    return written;
}

std::string Reason(int error)
{
    return std::error_code(error, std::generic_category()).message();
}

} // namespace

LocalAnalyticsService::LocalAnalyticsService(std::filesystem::path folder, Clock clock, Mode mode)
    : _folder(std::move(folder)), _file(_folder / FileName), _clock(std::move(clock)), _mode(mode)
{
    if (!_clock)
        _clock = [] { return std::chrono::system_clock::now(); };
    if (_mode == Mode::Background)
        _writer = std::thread([this] { Run(); });
}

LocalAnalyticsService::~LocalAnalyticsService()
{
    if (_mode == Mode::AfterFrame)
    {
        WritePending();
    }
    else
    {
        {
            std::lock_guard lock(_mutex);
            // Set under the mutex, so the writer can't test the flag, miss the notification and
            // then wait for good. Run leaves only when the queue is empty, so join also waits for
            // the last events.
            _stopping = true;
        }
        _wake.notify_one();
        _writer.join();
    }
    if (_fd >= 0)
        ::close(_fd);
}

void LocalAnalyticsService::CustomEvent(std::string name, AnalyticsParameters parameters)
{
    Pending event{_clock(), std::move(name), std::move(parameters)};
    bool dropped = false;
    bool warn = false;
    {
        std::lock_guard lock(_mutex);
        if (_queue.size() >= MaximumQueued)
        {
            dropped = true;
            warn = !_warnedFull;
            _warnedFull = true;
        }
        else
        {
            _queue.push_back(std::move(event));
            ++_sent;
        }
    }
    if (!dropped && _mode == Mode::Background)
        _wake.notify_one();
    else if (warn)
        Engine::Log::Warning(fmt::format("Analytics: {} events are waiting to be written to \"{}\"; newer "
                                         "events are dropped until the writer catches up",
                                         MaximumQueued, _file.string()));
}

void LocalAnalyticsService::Flush()
{
    if (_mode == Mode::AfterFrame)
    {
        WritePending();
        return;
    }
    std::unique_lock lock(_mutex);
    // Events queued during the wait don't lengthen it: with _sent at 7 and _processed at 4, three
    // more are enough. Events whose writing failed count as processed too, so a full disk doesn't
    // keep the caller here.
    const std::uint64_t target = _sent;
    _done.wait(lock, [&] { return _processed >= target; });
}

std::size_t LocalAnalyticsService::WritePending()
{
    if (_mode != Mode::AfterFrame)
        return 0;
    std::unique_lock lock(_mutex);
    return WriteQueued(lock);
}

std::size_t LocalAnalyticsService::WriteQueued(std::unique_lock<std::mutex>& lock)
{
    std::vector<Pending> batch;
    // The swap leaves an empty queue behind and the lock is released during the write, so
    // CustomEvent doesn't wait for the disk. The lock must be held again on return, as Run goes on
    // to wait with it.
    batch.swap(_queue);
    if (batch.empty())
        return 0;
    lock.unlock();
    Write(batch);
    lock.lock();
    _processed += batch.size();
    // The warning is armed again only once the queue is below half, so a queue hovering at its
    // limit doesn't log over and over.
    if (_queue.size() < MaximumQueued / 2)
        _warnedFull = false;
    _done.notify_all();
    return batch.size();
}

void LocalAnalyticsService::Run()
{
    std::unique_lock lock(_mutex);
    for (;;)
    {
        _wake.wait(lock, [&] { return _stopping || !_queue.empty(); });
        if (_queue.empty())
            return; // stopping, and everything is written
        WriteQueued(lock);
    }
}

bool LocalAnalyticsService::Open()
{
    if (_fd >= 0)
        return true;
    std::error_code error;
    std::filesystem::create_directories(_folder, error);
    // Not blocking: a pipe put where the file belongs must not hang the writer (and the game's end).
    _fd = ::open(_file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
    if (_fd < 0)
    {
        ReportFailure("cannot open", Reason(errno));
        return false;
    }
    struct stat status
    {
    };
    const bool regular = ::fstat(_fd, &status) == 0 && S_ISREG(status.st_mode);
    // Takes O_NONBLOCK off again once the file is known to be a plain one; F_SETFL ignores the
    // access mode.
    if (!regular || ::fcntl(_fd, F_SETFL, O_WRONLY | O_APPEND) != 0)
    {
        ReportFailure("cannot append to", regular ? Reason(errno) : "it is not a plain file");
        ::close(_fd);
        _fd = -1;
        return false;
    }
    RepairTail();
    return true;
}

void LocalAnalyticsService::RepairTail()
{
    struct stat status
    {
    };
    if (::fstat(_fd, &status) != 0 || status.st_size == 0)
        return;
    // Opened for writing only: read through a second descriptor.
    const int reader = ::open(_file.c_str(), O_RDONLY | O_CLOEXEC);
    if (reader < 0)
        return;
    off_t end = status.st_size;
    char last = '\n';
    if (::pread(reader, &last, 1, end - 1) == 1 && last != '\n')
    {
        // Find the last line break; everything after it is the broken line.
        off_t keep = 0;
        std::array<char, 4096> chunk{};
        const auto chunkSize = static_cast<off_t>(chunk.size());
        // Searches backwards, chunk by chunk. A keep of 0 can stand for "not found yet", since a
        // line break gives at least 1. For six bytes with breaks at offsets 1 and 3, keep becomes
        // 4 and the last 2 bytes are cut off.
        for (off_t stop = end; stop > 0 && keep == 0;)
        {
            const off_t start = stop > chunkSize ? stop - chunkSize : 0;
            const ssize_t got = ::pread(reader, chunk.data(), static_cast<std::size_t>(stop - start), start);
            if (got <= 0)
                break;
            for (ssize_t i = got - 1; i >= 0; --i)
            {
                if (chunk[static_cast<std::size_t>(i)] == '\n')
                {
                    keep = start + i + 1;
                    break;
                }
            }
            stop = start;
        }
        if (::ftruncate(_fd, keep) == 0)
            Engine::Log::Warning(fmt::format("Analytics: \"{}\" ended in a broken line ({} bytes, left by an "
                                             "interrupted write); it was cut off",
                                             _file.string(), end - keep));
    }
    ::close(reader);
}

void LocalAnalyticsService::Write(const std::vector<Pending>& batch)
{
    if (!Open())
        return;
    for (const Pending& event : batch)
    {
        const std::string line = AnalyticsJson::Line(event.Time, event.Name, event.Parameters);
        int error = 0;
        const std::size_t written = WriteAll(_fd, line, error);
        if (error == 0)
            continue;
        // Take a partly written line back, so the file holds whole lines only.
        struct stat status
        {
        };
        // The partial bytes are at the file's end: if 50 bytes of a line went into a file of 1000,
        // it is cut from 1050 back to 1000.
        if (written > 0 && ::fstat(_fd, &status) == 0)
            static_cast<void>(::ftruncate(_fd, status.st_size - static_cast<off_t>(written)));
        ReportFailure("cannot write to", Reason(error));
        ::close(_fd);
        // The rest of this batch is dropped; the next batch opens the file anew, which also checks
        // its tail again.
        _fd = -1;
        return;
    }
    // One sync serves the whole batch, and only a synced batch lets a later failure be reported
    // again.
    if (::fdatasync(_fd) != 0)
        ReportFailure("cannot sync", Reason(errno));
    else
        _failureReported = false;
}

void LocalAnalyticsService::ReportFailure(std::string_view what, const std::string& reason)
{
    if (_failureReported)
        return;
    _failureReported = true;
    Engine::Log::Error(fmt::format("Analytics: {} \"{}\": {}; the events are not recorded, the game goes on",
                                   what, _file.string(), reason));
}

} // namespace View::Control
