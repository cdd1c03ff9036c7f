#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace Engine
{

// The player's settings: integers by key that survive restarts. They live in one small text file,
// "Preferences.txt" in the folder given (the application data folder), one "key=value" line each.
//
// Every change is written at once, crash-safely: the new contents go to "Preferences.txt.tmp",
// which is flushed to the disk and then renamed over the old file, so after a crash the file holds
// either the old or the new values, never a mix. A missing file means no values yet; a damaged file
// or line is reported as a warning in the log and skipped, so the game starts with the defaults for
// whatever was lost. A folder that cannot be written is reported too; the values then still hold for
// the rest of the run.
class PreferenceStore
{
public:
    static constexpr std::string_view FileName = "Preferences.txt";
    static constexpr std::string_view TempFileName = "Preferences.txt.tmp";

    // Reads the file in folder, if there is one.
    explicit PreferenceStore(std::filesystem::path folder);

    bool HasKey(std::string_view key) const;
    // The stored value, or defaultValue when the key holds none.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    // Stores the value and writes the file (unless the key already held exactly this value). A key
    // that cannot be stored in the file (empty, or with '=', a line break or a NUL in it) is refused
    // with a warning. Returns false when the value is refused or the file could not be written.
    bool SetInt(std::string_view key, int value);
    // Removes the key and writes the file; false when the key was not there or writing failed.
    bool DeleteKey(std::string_view key);

    // Writes all values now; false (with a warning in the log) when that fails.
    bool Save() const;

    const std::filesystem::path& FilePath() const { return _file; }
    std::size_t Count() const { return _values.size(); }

private:
    void Load();

    std::filesystem::path _folder;
    std::filesystem::path _file;
    std::map<std::string, int, std::less<>> _values;
};

} // namespace Engine
