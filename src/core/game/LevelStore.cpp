/*
 * Keeps two packs: the built-in levels, which stay as loaded, and the saved ones with the player's
 * progress. Boards are built from the saved pack, or from the built-in one on a restart. SaveLevel
 * changes the saved pack in memory first and then requests a background write of the whole pack. A
 * saved file that cannot be used is put aside, and the game starts from the built-in levels
 * instead of failing.
 */
#include "core/game/LevelStore.h"

#include "core/builders/GameBoardBuilder.h"
#include "core/game/LevelFormatError.h"
#include "core/game/LevelParser.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <optional>
#include <spdlog/spdlog.h>
#include <stdexcept>

namespace Core::Game
{

namespace
{

const std::string BeginnerLevels{LevelStore::BeginnerLevels};

LevelPack BuiltIn()
{
    return LevelParser::DeserializeLevelPackDef(BeginnerLevels);
}

// The saved pack as it stands in the file (made from the built-in text on the first start). A
// pack without a single level leaves the game nothing to play: it counts as unreadable.
LevelPack ReadSaved(const std::string& savedLevels)
{
    LevelPack pack = LevelParser::DeserializeLevelPack(savedLevels, BeginnerLevels);
    // Throwing here sends an empty pack down the same recovery path in LoadSaved as a document
    // that cannot be parsed.
    if (pack.Levels().empty())
        throw LevelFormatError("the pack holds no levels");
    return pack;
}

// The saved pack; a file that cannot be read is put aside and replaced by the built-in text.
LevelPack LoadSaved(const std::string& savedLevels)
{
    try
    {
        return ReadSaved(savedLevels);
    }
    catch (const std::exception& e)
    {
        std::error_code error;
        // With no file after the failure, there is nothing to put aside: the first write of the
        // built-in text did not succeed. The game then runs from memory.
        if (!std::filesystem::exists(savedLevels, error))
        {
            spdlog::error("Cannot create the saved level pack {}: {}", savedLevels, e.what());
            return BuiltIn();
        }
        std::string corrupt = savedLevels + ".corrupt";
        // Renaming keeps the player's file for a later look and clears the path. If it fails, the
        // unreadable file stays where it is and the built-in levels are used for this run.
        if (std::rename(savedLevels.c_str(), corrupt.c_str()) != 0)
        {
            spdlog::error(
                "The saved level pack {} cannot be read ({}) nor be put aside ({}); the game goes on "
                "from the built-in levels",
                savedLevels, e.what(), std::strerror(errno));
            return BuiltIn();
        }
        spdlog::warn(
            "The saved level pack {} cannot be read ({}); it is kept as {} and the game goes on from the "
            "built-in levels",
            savedLevels, e.what(), corrupt);
    }
    // The path is free now, so this second read writes the built-in text there and parses it.
    // Another failure ends in the in-memory pack rather than a further try.
    try
    {
        return ReadSaved(savedLevels);
    }
    catch (const std::exception& e)
    {
        spdlog::error("Cannot create the saved level pack {}: {}", savedLevels, e.what());
        return BuiltIn();
    }
}

// Runs in the constructor's initialiser list, so a null writer stops construction and SaveLevel
// and Flush can dereference _writer unchecked.
std::unique_ptr<LevelWriter> Required(std::unique_ptr<LevelWriter> writer)
{
    if (!writer)
        throw std::invalid_argument("a level store needs a writer");
    return writer;
}

// Stops at the largest value, where adding one would be signed overflow, which is undefined: 4
// gives 5, the maximum stays.
std::int64_t OneMore(std::int64_t count)
{
    return count < std::numeric_limits<std::int64_t>::max() ? count + 1 : count;
}

} // namespace

LevelStore::LevelStore(const std::string& dataFolder, std::unique_ptr<LevelWriter> writer)
    : _savedLevels((std::filesystem::path(dataFolder) / SavedLevelsName).string()),
      _writer(Required(std::move(writer))), _originalLevels(BuiltIn()),
      _currentLevels(LoadSaved(_savedLevels))
{
    // Levels beyond the built-in ones have no original to return to after a win, so their state at
    // load is kept, before SaveLevel can replace it. With 20 built-in and 23 saved levels, those
    // at positions 20 to 22 are copied.
    const std::vector<Level>& saved = _currentLevels.Levels();
    for (std::size_t i = _originalLevels.Levels().size(); i < saved.size(); ++i)
        _savedOnlyLevels.push_back(saved[i]);
}

LevelStore::LevelStore(const std::string& dataFolder)
    : LevelStore(dataFolder, std::make_unique<LevelWriter>())
{
}

LevelStore::~LevelStore()
{
    // Runs while _writer still exists, since members are destroyed only after this body.
    Flush();
}

int LevelStore::LevelCount() const
{
    return static_cast<int>(_currentLevels.Levels().size());
}

int LevelStore::CurrentLevelNum() const
{
    return _currentLevels.CurrentLevelNum();
}

const std::string& LevelStore::CurrentLanguage() const
{
    return _currentLevels.CurrentLanguage();
}

const PackLocalization* LevelStore::Localization() const
{
    return _currentLevels.Localization();
}

// The state a won level goes back to. With 20 built-in and 3 saved-only levels, 21 gives the
// second saved-only record and 23 gives null. The pointer leads into this store's own lists, so a
// caller that wants to change the record has to copy it.
const Level* LevelStore::BaseOf(int number) const
{
    auto index = static_cast<std::size_t>(number);
    std::size_t builtIn = _originalLevels.Levels().size();
    if (index < builtIn)
        return &_originalLevels.Levels()[index];
    if (index - builtIn < _savedOnlyLevels.size())
        return &_savedOnlyLevels[index - builtIn];
    return nullptr;
}

std::unique_ptr<GameBoard> LevelStore::BuildLevel(int levelNum, bool restart) const
{
    if (levelNum < 0 || levelNum >= LevelCount())
        return nullptr;
    const std::vector<Level>& pack = (restart ? _originalLevels : _currentLevels).Levels();
    auto index = static_cast<std::size_t>(levelNum);
    // The check above uses the saved pack's length, but a restart reads the built-in one, which
    // may be shorter. A level found only in the saved pack therefore gives null on a restart.
    if (index >= pack.size())
        return nullptr;
    return Builders::GameBoardBuilder::BuildBoard(pack[index]);
}

void LevelStore::SaveLevel(const Level& level, bool win)
{
    int number = level.Number();
    // Checked up front so that ReplaceLevel cannot throw and a rejected level leaves the pack and
    // the file as they were.
    if (number < 0 || number >= LevelCount())
    {
        spdlog::error("Level {} is not in the saved level pack, not saving it", number);
        return;
    }
    std::optional<Level> won;
    if (win)
    {
        const Level* base = BaseOf(number);
        // A win stores the level in its starting state, ready to be played again, and carries over
        // only the raised win count and the best score. The score is taken as it stands in level,
        // so the caller has to have updated it. Without a win, the state in play is stored
        // unchanged.
        won.emplace(base ? *base : level);
        won->SetWinCount(OneMore(level.WinCount()));
        won->SetMovesBestScore(level.MovesBestScore());
    }
    _currentLevels.SetCurrentLevelNum(number);
    _currentLevels.ReplaceLevel(number, won ? std::move(*won) : level);
    // Comes last because the snapshot is taken during this call and has to include both the new
    // record and the current level number.
    LevelParser::SerializeLevelPack(_currentLevels, _savedLevels, *_writer);
}

void LevelStore::Flush()
{
    _writer->Flush();
}

} // namespace Core::Game
