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

    explicit LevelWriter(Hook beforeWrite = nullptr);
    LevelWriter(const LevelWriter&) = delete;
    LevelWriter& operator=(const LevelWriter&) = delete;
    // Waits for the pending writes.
    ~LevelWriter();

    // Has the snapshot written to filePath (through the temporary file beside it).
    void Request(std::string filePath, LevelPackSer snapshot);
    // Waits until every requested write has ended.
    void Flush();

private:
    struct Job
    {
        std::string filePath;
        LevelPackSer snapshot;
    };

    void Run();

    const Hook _beforeWrite;
    std::mutex _mutex;
    std::thread _thread;
    bool _running = false;
    std::vector<Job> _pending;
};

} // namespace Core::Game
