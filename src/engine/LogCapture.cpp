/*
 * Records log messages through a private sink attached to spdlog's default logger for the lifetime
 * of the capture. Logging threads append entries while readers take copies of the list, so results
 * stay stable as logging goes on.
 */
#include "engine/LogCapture.h"

#include <algorithm>
#include <mutex>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/spdlog.h>

namespace Engine
{

class LogCapture::Sink final : public spdlog::sinks::base_sink<std::mutex>
{
public:
    std::vector<LogEntry> Entries() const
    {
        std::lock_guard lock(_entriesMutex);
        return _entries;
    }

    void Clear()
    {
        std::lock_guard lock(_entriesMutex);
        _entries.clear();
    }

protected:
    void sink_it_(const spdlog::details::log_msg& message) override
    {
        LogLevel level = LogLevel::Info;
        // Levels above err, such as critical, also count as Error; trace and debug stay Info.
        if (message.level >= spdlog::level::err)
            level = LogLevel::Error;
        else if (message.level == spdlog::level::warn)
            level = LogLevel::Warning;
        std::lock_guard lock(_entriesMutex);
        // The payload is only a view, valid during this call, so the text is copied.
        _entries.push_back(LogEntry{level, std::string(message.payload.data(), message.payload.size())});
    }

    void flush_() override {}

private:
    // The base class holds its own mutex around sink_it_, but Entries and Clear do not take that
    // one, so the list needs this lock.
    mutable std::mutex _entriesMutex;
    std::vector<LogEntry> _entries;
};

LogCapture::LogCapture() : _sink(std::make_shared<Sink>())
{
    spdlog::default_logger_raw()->sinks().push_back(_sink);
}

LogCapture::~LogCapture()
{
    auto& sinks = spdlog::default_logger_raw()->sinks();
    // Removal goes by pointer, so sinks of other captures stay attached.
    std::erase(sinks, std::static_pointer_cast<spdlog::sinks::sink>(_sink));
}

std::vector<LogEntry> LogCapture::Entries() const
{
    return _sink->Entries();
}

std::size_t LogCapture::Count(LogLevel level, const std::string& text) const
{
    const auto entries = _sink->Entries();
    return static_cast<std::size_t>(std::count(entries.begin(), entries.end(), LogEntry{level, text}));
}

void LogCapture::Clear()
{
    _sink->Clear();
}

} // namespace Engine
