#pragma once

#include "core/game/GameBoard.h"
#include "core/game/Level.h"
#include "core/game/LevelPack.h"
#include "core/game/LevelSer.h"
#include "core/game/LevelWriter.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Core::Game
{

// The game's store of levels: the built-in pack and the player's saved pack in one data folder,
// both loaded when the store is made and kept for its life. Used from one thread (the game's
// main thread); saves are written by its writer in the background.
//
// The saved pack is the level list of the game; the built-in pack is consulted by number, for
// restarts and for the reset after a win. On the first start (no "SavedLevels.yaml" in the
// folder) the built-in text is written there unchanged. A saved pack that cannot be read, or
// that holds no levels at all, is kept as "SavedLevels.yaml.corrupt" (with a warning in the log)
// and the game goes on from the built-in pack, whose text becomes the new saved pack. A saved
// pack with levels is used as it is, even when some of them do not build.
class LevelStore
{
public:
    static constexpr std::string_view BeginnerLevels = "Levels/BeginnerLevels";
    static constexpr std::string_view SavedLevelsName = "SavedLevels.yaml";

    // Loads the packs; saves go through writer.
    LevelStore(const std::string& dataFolder, std::unique_ptr<LevelWriter> writer);
    // With a writer of its own.
    explicit LevelStore(const std::string& dataFolder);
    LevelStore(const LevelStore&) = delete;
    LevelStore& operator=(const LevelStore&) = delete;
    // Waits for the pending writes.
    ~LevelStore();

    int LevelCount() const;
    int CurrentLevelNum() const;
    const std::string& CurrentLanguage() const;
    // Null when the saved pack has no interface texts.
    const PackLocalization* Localization() const;

    // The board of level levelNum: the built-in layout when restart is set, else the saved state.
    // Null for a number out of range, for a restart of a level the built-in pack does not have,
    // and for a layout the board builder refuses.
    std::unique_ptr<GameBoard> BuildLevel(int levelNum, bool restart) const;
    // Stores the record in the saved pack, makes it the level to open next time, and has the pack
    // written in the background. A won level goes back to its built-in layout (or, when the
    // built-in pack has no such level, to the layout it had when the saved pack was read),
    // counting the win (up to the largest count, where it stays) and keeping its best score.
    // A record whose number is outside the saved pack is refused with an error in the log.
    void SaveLevel(const Level& level, bool win);

    // Waits until the saved pack on disk is up to date.
    void Flush();

    const std::string& SavedLevelsPath() const { return _savedLevels; }

private:
    // The record a won level goes back to, or null.
    const Level* BaseOf(int number) const;

    std::string _savedLevels;
    std::unique_ptr<LevelWriter> _writer;
    LevelPack _originalLevels;
    LevelPack _currentLevels;
    // The saved records beyond the built-in ones, as read at start-up: the layout a won level of
    // that kind goes back to.
    std::vector<Level> _savedOnlyLevels;
};

} // namespace Core::Game
