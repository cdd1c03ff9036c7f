#include "core/game/LevelParser.h"

#include "core/data/Files.h"
#include "core/game/LevelFormatError.h"
#include "core/game/LevelYaml.h"
#include "core/resources/Resources.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <spdlog/spdlog.h>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <utility>

namespace Core::Game
{

namespace
{

using Data::Files::FileDescriptor;
using Data::Files::ThrowErrno;

std::string TempPathFor(const std::string& filePath)
{
    std::filesystem::path folder = std::filesystem::path(filePath).parent_path();
    return (folder / LevelParser::TempFileName).string();
}

// One writer thread at a time. The main thread hands it snapshots; a snapshot that arrives while
// the thread writes waits in _pending (the newest per target) and is written next.
class Writer
{
public:
    static Writer& Get()
    {
        static Writer writer;
        return writer;
    }

    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;
    ~Writer() { Flush(); }

    void Request(std::string filePath, LevelPackSer snapshot)
    {
        std::lock_guard lock(_mutex);
        auto same = std::find_if(_pending.begin(), _pending.end(),
                                 [&](const Job& job) { return job.filePath == filePath; });
        if (same != _pending.end())
            same->snapshot = std::move(snapshot);
        else
            _pending.push_back({std::move(filePath), std::move(snapshot)});
        if (_running)
            return;
        _running = true;
        // A thread that cleared _running has left its loop; joining it takes no time.
        if (_thread.joinable())
            _thread.join();
        _thread = std::thread([this] { Run(); });
    }

    void Flush()
    {
        std::thread thread;
        {
            std::lock_guard lock(_mutex);
            thread = std::move(_thread);
        }
        if (thread.joinable())
            thread.join();
    }

    void SetHook(std::function<void(const std::string&)> hook)
    {
        std::lock_guard lock(_mutex);
        _hook = std::move(hook);
    }

private:
    struct Job
    {
        std::string filePath;
        LevelPackSer snapshot;
    };

    Writer()
    {
        // The logger must outlive the writer, which logs from its thread until it is flushed.
        spdlog::default_logger_raw();
    }

    void Run()
    {
        for (;;)
        {
            Job job;
            std::function<void(const std::string&)> hook;
            {
                std::lock_guard lock(_mutex);
                if (_pending.empty())
                {
                    _running = false;
                    return;
                }
                job = std::move(_pending.front());
                _pending.erase(_pending.begin());
                hook = _hook;
            }
            if (hook)
                hook(job.filePath);
            try
            {
                LevelParser::WriteFile(job.filePath, LevelParser::WriteLevelPack(job.snapshot));
            }
            catch (const std::exception& e)
            {
                spdlog::error("Failed to save the level pack to {}: {}", job.filePath, e.what());
            }
        }
    }

    std::mutex _mutex;
    std::thread _thread;
    bool _running = false;
    std::vector<Job> _pending;
    std::function<void(const std::string&)> _hook;
};

} // namespace

LevelPack LevelParser::DeserializeLevelPack(const std::string& filePath, const std::string& fallbackFilePath)
{
    std::error_code error;
    if (std::filesystem::exists(filePath, error))
        return ParseLevelPack(ReadFile(filePath));
    std::string_view text = Resources::Load(fallbackFilePath);
    WriteFile(filePath, text);
    return ParseLevelPack(text);
}

LevelPack LevelParser::DeserializeLevelPackDef(const std::string& filePath)
{
    return ParseLevelPack(Resources::Load(filePath));
}

void LevelParser::SerializeLevelPack(const LevelPack& levelPack, const std::string& filePath)
{
    Writer::Get().Request(filePath, LevelPackSer::Create(levelPack));
}

void LevelParser::Flush()
{
    Writer::Get().Flush();
}

LevelPack LevelParser::ParseLevelPack(std::string_view text)
{
    return LevelPack(LevelYaml::Read(text));
}

std::string LevelParser::WriteLevelPack(const LevelPackSer& levelPackSer)
{
    return LevelYaml::Write(levelPackSer);
}

void LevelParser::WriteFile(const std::string& filePath, std::string_view text)
{
    Data::Files::WriteAtomically(filePath, TempPathFor(filePath), text);
}

std::string LevelParser::ReadFile(const std::string& filePath)
{
    FileDescriptor file(::open(filePath.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.Get() < 0)
        ThrowErrno("cannot open", filePath);
    struct stat info
    {
    };
    if (::fstat(file.Get(), &info) != 0)
        ThrowErrno("cannot read", filePath);
    if (!S_ISREG(info.st_mode))
        throw std::system_error(std::make_error_code(std::errc::invalid_argument),
                                filePath + " is not a file");
    auto tooLarge = [&]
    {
        return LevelFormatError(filePath + " is larger than " + std::to_string(LevelYaml::MaxDocumentBytes) +
                                " bytes");
    };
    if (static_cast<std::uintmax_t>(info.st_size) > LevelYaml::MaxDocumentBytes)
        throw tooLarge();
    std::string text;
    std::array<char, 65536> buffer{};
    for (;;)
    {
        ssize_t got = ::read(file.Get(), buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            ThrowErrno("cannot read", filePath);
        if (got == 0)
            break;
        text.append(buffer.data(), static_cast<std::size_t>(got));
        // The file may have grown since it was measured.
        if (text.size() > LevelYaml::MaxDocumentBytes)
            throw tooLarge();
    }
    return text;
}

void LevelParser::SetWriteHookForTests(std::function<void(const std::string&)> hook)
{
    Writer::Get().SetHook(std::move(hook));
}

} // namespace Core::Game
