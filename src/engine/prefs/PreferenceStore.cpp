#include "engine/prefs/PreferenceStore.h"

#include "engine/Log.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fcntl.h>
#include <fmt/format.h>
#include <fmt/std.h>
#include <fstream>
#include <sstream>
#include <system_error>
#include <unistd.h>

namespace Engine
{
namespace
{

// A settings file is a few lines; anything much bigger is not ours.
constexpr std::uintmax_t MaximumFileSize = 1u << 20;

bool IsStorableKey(std::string_view key)
{
    return !key.empty() && key.find_first_of(std::string_view("=\n\r\0", 4)) == std::string_view::npos;
}

// Keys are kept exactly as given, spaces and all; only a line end written by another system goes.
std::string_view WithoutCarriageReturn(std::string_view line)
{
    return !line.empty() && line.back() == '\r' ? line.substr(0, line.size() - 1) : line;
}

std::string ErrnoText(int error)
{
    return std::error_code(error, std::generic_category()).message();
}

// Writes text to path through temp: write, flush to the disk, rename over path, then flush the folder
// so that the rename itself survives a power cut. Returns an empty string or what went wrong.
std::string WriteAtomically(const std::filesystem::path& folder, const std::filesystem::path& temp,
                            const std::filesystem::path& path, std::string_view text)
{
    const int file = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (file < 0)
        return ErrnoText(errno);
    std::string failure;
    std::size_t written = 0;
    while (written < text.size() && failure.empty())
    {
        const ssize_t count = ::write(file, text.data() + written, text.size() - written);
        if (count < 0 && errno != EINTR)
            failure = ErrnoText(errno);
        else if (count > 0)
            written += static_cast<std::size_t>(count);
    }
    if (failure.empty() && ::fsync(file) != 0)
        failure = ErrnoText(errno);
    if (::close(file) != 0 && failure.empty())
        failure = ErrnoText(errno);
    if (failure.empty() && std::rename(temp.c_str(), path.c_str()) != 0)
        failure = ErrnoText(errno);
    if (!failure.empty())
    {
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        return failure;
    }
    const int directory = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory >= 0)
    {
        // The new file is in place already; a folder that cannot be flushed is not worth a warning.
        (void)::fsync(directory);
        ::close(directory);
    }
    return {};
}

} // namespace

PreferenceStore::PreferenceStore(std::filesystem::path folder)
    : _folder(std::move(folder)), _file(_folder / FileName)
{
    Load();
}

bool PreferenceStore::HasKey(std::string_view key) const
{
    return _values.find(key) != _values.end();
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const
{
    const auto found = _values.find(key);
    return found != _values.end() ? found->second : defaultValue;
}

bool PreferenceStore::SetInt(std::string_view key, int value)
{
    if (!IsStorableKey(key))
    {
        Log::Warning(fmt::format("Preference key \"{}\" cannot be stored; ignored", key));
        return false;
    }
    const auto found = _values.find(key);
    if (found != _values.end())
    {
        if (found->second == value)
            return true;
        found->second = value;
    }
    else
    {
        _values.emplace(std::string(key), value);
    }
    return Save();
}

bool PreferenceStore::DeleteKey(std::string_view key)
{
    const auto found = _values.find(key);
    if (found == _values.end())
        return false;
    _values.erase(found);
    return Save();
}

bool PreferenceStore::Save() const
{
    std::string text;
    for (const auto& [key, value] : _values)
        text += fmt::format("{}={}\n", key, value);

    std::error_code error;
    std::filesystem::create_directories(_folder, error);
    if (error)
    {
        Log::Warning(fmt::format("Preference file {} could not be written: {}", _file, error.message()));
        return false;
    }
    const std::string failure = WriteAtomically(_folder, _folder / TempFileName, _file, text);
    if (!failure.empty())
    {
        Log::Warning(fmt::format("Preference file {} could not be written: {}", _file, failure));
        return false;
    }
    return true;
}

void PreferenceStore::Load()
{
    std::error_code error;
    if (!std::filesystem::exists(_file, error))
        return; // first start: no settings yet
    const std::uintmax_t size = std::filesystem::file_size(_file, error);
    if (error || size > MaximumFileSize)
    {
        Log::Warning(fmt::format("Preference file {} could not be read; using default settings", _file));
        return;
    }
    std::ifstream stream(_file, std::ios::binary);
    std::stringstream contents;
    contents << stream.rdbuf();
    if (!stream.good() && !stream.eof())
    {
        Log::Warning(fmt::format("Preference file {} could not be read; using default settings", _file));
        return;
    }

    const std::string text = contents.str();
    std::string_view rest = text;
    int lineNumber = 0;
    while (!rest.empty())
    {
        const auto end = rest.find('\n');
        const std::string_view line = WithoutCarriageReturn(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        ++lineNumber;
        if (line.empty())
            continue;

        const auto equals = line.rfind('=');
        const std::string_view key =
            equals == std::string_view::npos ? std::string_view{} : line.substr(0, equals);
        const std::string_view digits =
            equals == std::string_view::npos ? std::string_view{} : line.substr(equals + 1);
        int value = 0;
        const auto [next, parseError] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (!IsStorableKey(key) || digits.empty() || parseError != std::errc{} ||
            next != digits.data() + digits.size())
        {
            Log::Warning(fmt::format(
                "Preference file {}, line {}: not a key=value pair with an integer value; skipped", _file,
                lineNumber));
            continue;
        }
        _values.insert_or_assign(std::string(key), value);
    }
}

} // namespace Engine
