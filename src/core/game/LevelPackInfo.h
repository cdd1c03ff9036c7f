#pragma once

#include <string>
#include <vector>

namespace Core::Game
{

// The header of a level pack. The game carries it from file to file unchanged and reads none of
// its values.
class LevelPackInfo
{
public:
    LevelPackInfo() = default;

    const std::string& Title() const { return _title; }
    void SetTitle(std::string value) { _title = std::move(value); }
    const std::string& Description() const { return _description; }
    void SetDescription(std::string value) { _description = std::move(value); }
    const std::string& Version() const { return _version; }
    void SetVersion(std::string value) { _version = std::move(value); }
    // Null when the header names no languages (an empty list is a list of none).
    const std::vector<std::string>* AvailableLanguages() const
    {
        return _hasAvailableLanguages ? &_availableLanguages : nullptr;
    }
    void SetAvailableLanguages(std::vector<std::string> value)
    {
        _availableLanguages = std::move(value);
        _hasAvailableLanguages = true;
    }

    friend bool operator==(const LevelPackInfo& a, const LevelPackInfo& b) = default;

private:
    std::string _title;
    std::string _description;
    std::string _version;
    std::vector<std::string> _availableLanguages;
    bool _hasAvailableLanguages = false;
};

} // namespace Core::Game
