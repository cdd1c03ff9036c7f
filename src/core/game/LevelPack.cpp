/*
 * Builds the level records of a pack from its parsed document and later swaps single records.
 * Construction is all or nothing: one level that cannot be built throws, and no pack results. The
 * header and the interface texts are held through shared pointers.
 */
#include "core/game/LevelPack.h"

#include "core/game/LevelFormatError.h"
#include "core/game/SameContent.h"

#include <stdexcept>

namespace Core::Game
{

LevelPack::LevelPack(const LevelPackSer& levelPackSer)
    : _packInfo(levelPackSer.Info()), _currentLevelNum(levelPackSer.CurrentLevel()),
      _currentLanguage(levelPackSer.CurrentLanguage()), _localization(levelPackSer.Localization())
{
    if (!levelPackSer.Levels())
        throw LevelFormatError("the pack has no levels");
    const std::vector<LevelSer>& levels = *levelPackSer.Levels();
    _levels.reserve(levels.size());
    for (std::size_t i = 0; i < levels.size(); ++i)
        _levels.emplace_back(levels[i], static_cast<int>(i));
}

// The record's own Number() is not compared with index. Callers have to keep the two equal,
// because LevelStore finds the slot to replace by that number.
void LevelPack::ReplaceLevel(int index, Level level)
{
    if (index < 0 || static_cast<std::size_t>(index) >= _levels.size())
        throw std::out_of_range("level " + std::to_string(index) + " is not in the pack");
    _levels[static_cast<std::size_t>(index)] = std::move(level);
}

bool operator==(const LevelPack& a, const LevelPack& b)
{
    return SameContent(a._packInfo, b._packInfo) && a._currentLevelNum == b._currentLevelNum &&
           a._currentLanguage == b._currentLanguage && SameContent(a._localization, b._localization) &&
           a._levels == b._levels;
}

} // namespace Core::Game
