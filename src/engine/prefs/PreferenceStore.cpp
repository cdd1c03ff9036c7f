/*
 * Keeps integer settings in memory and mirrors them in a text file of key=value lines. The
 * constructor loads the file once, reads are answered from _values, and each change or deletion
 * rewrites the whole file through Save. A system error while reading is logged and leaves the
 * store empty; one while writing is logged and returned as false, with the change kept in memory.
 */
#include "engine/prefs/PreferenceStore.h"

#include "base/Files.h"
#include "engine/Log.h"

#include <charconv>
#include <fmt/format.h>
#include <fmt/std.h>
#include <system_error>

namespace Engine
{
namespace
{

// A settings file is a few lines; anything much bigger is not ours.
constexpr std::size_t MaximumFileSize = 1u << 20;

// Refuses keys that would break the line format, both when setting and when loading. The explicit
// length 4 is needed because the set contains a null character, where a plain literal would end.
bool IsStorableKey(std::string_view key)
{
    return !key.empty() && key.find_first_of(std::string_view("=\n\r\0", 4)) == std::string_view::npos;
}

// Keys are kept exactly as given, spaces and all; only a line end written by another system goes.
std::string_view WithoutCarriageReturn(std::string_view line)
{
    // A carriage return left in place would make "volume=5" fail the check that the digits are
    // used up to the end.
    return !line.empty() && line.back() == '\r' ? line.substr(0, line.size() - 1) : line;
}

} // namespace

// _file is built from the member _folder because the parameter has already been moved from, so
// _folder must be declared before _file.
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
        // An unchanged value costs no file write.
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

// False means either that the key was unknown or that saving failed; in the second case the key is
// already gone from memory.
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
    // A folder that already exists is not an error, so this can run on every save.
    std::filesystem::create_directories(_folder, error);
    if (error)
    {
        Log::Warning(fmt::format("Preference file {} could not be written: {}", _file, error.message()));
        return false;
    }
    try
    {
        Base::Files::WriteAtomically(_file.string(), (_folder / TempFileName).string(), text);
    }
    catch (const std::system_error& failure)
    {
        Log::Warning(
            fmt::format("Preference file {} could not be written: {}", _file, failure.code().message()));
        return false;
    }
    return true;
}

void PreferenceStore::Load()
{
    std::error_code error;
    if (!std::filesystem::exists(_file, error))
        return; // first start: no settings yet
    std::string text;
    try
    {
        text = Base::Files::ReadBounded(_file.string(), MaximumFileSize);
    }
    catch (const std::system_error& failure)
    {
        Log::Warning(fmt::format("Preference file {} could not be read ({}); using default settings", _file,
                                 failure.what()));
        return;
    }

    std::string_view rest = text;
    int lineNumber = 0;
    while (!rest.empty())
    {
        // A last line without a line end is read as well: end is then npos and substr takes the
        // whole remainder.
        const auto end = rest.find('\n');
        const std::string_view line = WithoutCarriageReturn(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        // Empty lines are counted too, so the number in a warning matches the file.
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
        // The number must fill the rest of the line: "12" passes, while "12abc", " 12" and a value
        // too large for int are skipped. A skipped line never enters _values, so the next Save
        // drops it from the file.
        if (!IsStorableKey(key) || digits.empty() || parseError != std::errc{} ||
            next != digits.data() + digits.size())
        {
            Log::Warning(fmt::format(
                "Preference file {}, line {}: not a key=value pair with an integer value; skipped", _file,
                lineNumber));
            continue;
        }
        // When a key appears twice, the later line wins.
        _values.insert_or_assign(std::string(key), value);
    }
}

} // namespace Engine
