#pragma once

#include "core/game/Level.h"
#include "core/game/LevelPackInfo.h"
#include "core/game/LevelSer.h"

#include <memory>
#include <string>
#include <vector>

namespace Core::Game
{

// An ordered list of level records with a header, the level to open at start, the language in
// use and the pack's interface texts per language.
class LevelPack
{
public:
    // Builds a record for each serialised level, numbered by position. Throws LevelFormatError
    // for a pack without levels and for any level that cannot be built (see Level).
    explicit LevelPack(const LevelPackSer& levelPackSer);

    // Null when the document had no header.
    const LevelPackInfo* PackInfo() const { return _packInfo.get(); }
    const std::shared_ptr<const LevelPackInfo>& SharedPackInfo() const { return _packInfo; }
    int CurrentLevelNum() const { return _currentLevelNum; }
    void SetCurrentLevelNum(int value) { _currentLevelNum = value; }
    // "default" means untranslated texts; empty when the document names no language.
    const std::string& CurrentLanguage() const { return _currentLanguage; }
    // Null when the document had no interface texts.
    const PackLocalization* Localization() const { return _localization.get(); }
    const std::shared_ptr<const PackLocalization>& SharedLocalization() const { return _localization; }

    // The levels in order. The list keeps its length; only its elements are replaced.
    const std::vector<Level>& Levels() const { return _levels; }
    // Replaces the record at index (0 <= index < Levels().size(), else std::out_of_range).
    void ReplaceLevel(int index, Level level);

    // Same header, counters, language, texts and levels (compared by value).
    friend bool operator==(const LevelPack& a, const LevelPack& b);

private:
    std::shared_ptr<const LevelPackInfo> _packInfo;
    int _currentLevelNum = 0;
    std::string _currentLanguage;
    std::shared_ptr<const PackLocalization> _localization;
    std::vector<Level> _levels;
};

} // namespace Core::Game
