#pragma once

#include "core/game/LevelSer.h"

#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Core::Game
{

// The background writer of level packs: one thread at a time writes the snapshots it is handed.
// Where the game may start no thread (a web page), it is made AfterFrame: then no thread runs,
// Request only keeps the snapshot, and the frame loop writes what waits with WritePending once the
// frame is over, so a write never runs inside a behaviour's update.
//
// A snapshot handed over while the thread writes waits (the newest one per target replaces an
// older one) and is written as soon as the running write ends, so the newest state always
// reaches the disk. A write that fails is logged and changes nothing on disk. The object is used
// from one thread (the game's main thread); its writer thread touches only the snapshots.
class LevelWriter
{
public:
    // Called on the writer thread before each write, with the target path.
    using Hook = std::function<void(const std::string& filePath)>;

    enum class Mode : unsigned char
    {
        Background, // a writer thread
        AfterFrame, // the caller's thread, in WritePending
    };

    explicit LevelWriter(Hook beforeWrite = nullptr, Mode mode = Mode::Background);
    explicit LevelWriter(Mode mode) : LevelWriter(nullptr, mode) {}
    LevelWriter(const LevelWriter&) = delete;
    LevelWriter& operator=(const LevelWriter&) = delete;
    // Waits for the pending writes.
    ~LevelWriter();

    // Has the snapshot written to filePath (through the temporary file beside it).
    void Request(std::string filePath, LevelPackSer snapshot);
    // Waits until every requested write has ended (AfterFrame: writes what waits, now).
    void Flush();
    // AfterFrame: writes every snapshot that waits, on this thread; returns how many were
    // written (failed ones count too: they are logged and gone). Background: does nothing, 0.
    int WritePending();

private:
    struct Job
    {
        std::string filePath;
        LevelPackSer snapshot;
    };

    void Run();
    // Writes one snapshot; a failure is logged.
    void Write(const Job& job) const;

    const Hook _beforeWrite;
    const Mode _mode;
    std::mutex _mutex;
    std::thread _thread;
    bool _running = false;
    std::vector<Job> _pending;
};

} // namespace Core::Game
