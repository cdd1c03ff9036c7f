/*
 * Writes level pack snapshots to their files, either on a thread started when a request needs one
 * or on the caller's thread after a frame. Requests wait in one queue that is touched only under
 * the mutex, while the file work itself runs without it. The running flag, changed under the same
 * mutex, decides whether a request must start a thread or can rely on the one still in its loop.
 */
#include "core/game/LevelWriter.h"

#include "core/game/LevelParser.h"

#include <algorithm>
#include <spdlog/spdlog.h>
#include <utility>

namespace Core::Game
{

LevelWriter::LevelWriter(Hook beforeWrite, Mode mode) : _beforeWrite(std::move(beforeWrite)), _mode(mode)
{
    // The logger must outlive the writer, which logs from its thread until it is flushed.
    spdlog::default_logger_raw();
}

LevelWriter::~LevelWriter()
{
    Flush();
}

void LevelWriter::Request(std::string filePath, LevelPackSer snapshot)
{
    std::lock_guard lock(_mutex);
    auto same = std::find_if(_pending.begin(), _pending.end(),
                             [&](const Job& job) { return job.filePath == filePath; });
    if (same != _pending.end())
        same->snapshot = std::move(snapshot);
    else
        _pending.push_back({std::move(filePath), std::move(snapshot)});
    if (_running || _mode == Mode::AfterFrame)
        return;
    _running = true;
    // A thread that cleared _running has left its loop; joining it takes no time.
    if (_thread.joinable())
        _thread.join();
    _thread = std::thread([this] { Run(); });
}

void LevelWriter::Flush()
{
    if (_mode == Mode::AfterFrame)
    {
        WritePending();
        return;
    }
    std::thread thread;
    {
        // The handle is moved out under the lock but joined without it: Run needs the mutex to
        // take jobs and to finish, so joining while holding it would deadlock.
        std::lock_guard lock(_mutex);
        thread = std::move(_thread);
    }
    if (thread.joinable())
        thread.join();
}

void LevelWriter::Run()
{
    for (;;)
    {
        Job job;
        {
            std::lock_guard lock(_mutex);
            if (_pending.empty())
            {
                // Cleared under the same lock that found the queue empty, so a later Request sees
                // false and starts a thread, and no job is left behind.
                _running = false;
                return;
            }
            job = std::move(_pending.front());
            _pending.erase(_pending.begin());
        }
        Write(job);
    }
}

int LevelWriter::WritePending()
{
    if (_mode != Mode::AfterFrame)
        return 0;
    // Taken first: a hook that requests again is written by the next call.
    std::vector<Job> jobs;
    {
        std::lock_guard lock(_mutex);
        jobs.swap(_pending);
    }
    for (const Job& job : jobs)
        Write(job);
    return static_cast<int>(jobs.size());
}

void LevelWriter::Write(const Job& job) const
{
    if (_beforeWrite)
        _beforeWrite(job.filePath);
    try
    {
        LevelParser::WriteFile(job.filePath, LevelParser::WriteLevelPack(job.snapshot));
    }
    catch (const std::exception& e)
    {
        spdlog::error("Failed to save the level pack to {}: {}", job.filePath, e.what());
    }
}

} // namespace Core::Game
