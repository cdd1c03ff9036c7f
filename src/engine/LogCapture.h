#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace Engine
{

enum class LogLevel
{
    Info,
    Warning,
    Error,
};

struct LogEntry
{
    LogLevel Level = LogLevel::Info;
    std::string Text;

    friend bool operator==(const LogEntry&, const LogEntry&) = default;
};

// Collects what is logged while it lives: it adds a sink to spdlog's default logger and removes it
// again when destroyed. Tests create one to read the log; captures may nest. Entries may arrive
// from any thread, but make and drop a capture while no other thread logs (spdlog's list of sinks
// is not guarded).
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Everything logged since this capture began (or since Clear), oldest first.
    std::vector<LogEntry> Entries() const;
    // How many entries have this level and exactly this text.
    std::size_t Count(LogLevel level, const std::string& text) const;
    void Clear();

private:
    class Sink;
    std::shared_ptr<Sink> _sink;
};

} // namespace Engine
