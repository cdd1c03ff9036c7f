#include "platform/FrameClock.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

namespace Platform
{
namespace
{

// The whole of a short file under /proc; empty when it cannot be read.
std::string ReadSmallFile(const char* path)
{
    std::string text;
    if (std::FILE* file = std::fopen(path, "r"))
    {
        char buffer[1024];
        std::size_t read = 0;
        while ((read = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        {
            text.append(buffer, read);
        }
        std::fclose(file);
    }
    return text;
}

} // namespace

FrameClock::FrameClock(double rateHz, std::size_t keptFrames)
    : _milliseconds(std::max<std::size_t>(keptFrames, 1), 0.0f)
{
    if (rateHz > 0.0)
    {
        _period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rateHz));
    }
}

double FrameClock::BeginFrame()
{
    _frameStart = Clock::now();
    double delta = 0.0;
    if (_started)
    {
        delta = std::chrono::duration<double>(_frameStart - _previousStart).count();
    }
    else
    {
        _nextDue = _frameStart;
        _started = true;
    }
    _previousStart = _frameStart;
    return delta;
}

void FrameClock::EndFrame()
{
    const auto work = std::chrono::duration<float, std::milli>(Clock::now() - _frameStart).count();
    _milliseconds[_recorded % _milliseconds.size()] = work;
    ++_recorded;
}

void FrameClock::Wait()
{
    if (_period == Clock::duration::zero())
    {
        return;
    }
    _nextDue += _period;
    const auto now = Clock::now();
    if (_nextDue < now)
    {
        // Late (a slow frame or a stall): start the next period from now instead of rushing.
        _nextDue = now;
        return;
    }
    std::this_thread::sleep_until(_nextDue);
}

FrameClock::Summary FrameClock::Summarise(std::size_t skip) const
{
    const std::size_t kept = std::min(_recorded, _milliseconds.size());
    const std::size_t oldest = _recorded - kept;
    const std::size_t from = std::max(oldest, std::min(skip, _recorded));
    std::vector<float> values;
    values.reserve(_recorded - from);
    for (std::size_t frame = from; frame < _recorded; ++frame)
    {
        values.push_back(_milliseconds[frame % _milliseconds.size()]);
    }
    Summary summary;
    summary.Frames = values.size();
    if (values.empty())
    {
        return summary;
    }
    summary.MaxMs = *std::max_element(values.begin(), values.end());
    summary.MedianMs = Quantile(values, 0.5);
    summary.P99Ms = Quantile(std::move(values), 0.99);
    return summary;
}

double Quantile(std::vector<float> values, double q)
{
    if (values.empty())
    {
        return 0.0;
    }
    q = std::clamp(q, 0.0, 1.0);
    // Nearest rank: the smallest value with at least q of all values at or below it.
    const auto rank = static_cast<std::size_t>(std::ceil(q * static_cast<double>(values.size())));
    const std::size_t index = rank == 0 ? 0 : rank - 1;
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(index), values.end());
    return values[index];
}

std::uint64_t PeakResidentBytes()
{
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0)
    {
        return 0;
    }
    return static_cast<std::uint64_t>(usage.ru_maxrss) * 1024U; // Linux reports kilobytes
}

ResidentMemory CurrentResidentMemory()
{
    ResidentMemory memory;
    const std::string status = ReadSmallFile("/proc/self/status");
    const auto field = [&status](const char* name) -> std::uint64_t
    {
        const auto at = status.find(name);
        return at == std::string::npos
                   ? 0
                   : std::strtoull(status.c_str() + at + std::strlen(name), nullptr, 10) * 1024U;
    };
    memory.PrivateBytes = field("RssAnon:") + field("RssShmem:");
    memory.FileBytes = field("RssFile:");
    return memory;
}

double SecondsSinceProcessStart()
{
    // Field 22 of /proc/self/stat: start time in clock ticks after boot; /proc/uptime: seconds since
    // boot. Both count from the same moment, so their difference is the process's age (to a tick).
    const std::string stat = ReadSmallFile("/proc/self/stat");
    const std::string uptimeText = ReadSmallFile("/proc/uptime");
    if (stat.empty() || uptimeText.empty())
    {
        return -1.0;
    }
    const double uptime = std::strtod(uptimeText.c_str(), nullptr);
    // The command name (field 2) may hold spaces; count fields after its closing parenthesis.
    const auto close = stat.rfind(')');
    if (close == std::string::npos)
    {
        return -1.0;
    }
    std::size_t position = close + 2;
    for (int field = 3; field < 22 && position < stat.size(); ++field)
    {
        position = stat.find(' ', position);
        if (position == std::string::npos)
        {
            return -1.0;
        }
        ++position;
    }
    const double ticks = std::strtod(stat.c_str() + position, nullptr);
    const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    if (ticksPerSecond <= 0)
    {
        return -1.0;
    }
    return uptime - ticks / static_cast<double>(ticksPerSecond);
}

} // namespace Platform
