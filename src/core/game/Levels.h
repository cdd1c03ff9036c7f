#pragma once

#include "core/game/GameBoard.h"
#include "core/game/Level.h"
#include "core/game/LevelSer.h"

#include <memory>
#include <string>

namespace Core::Game
{

// The game's store of levels: the built-in pack and the player's saved pack, loaded on first use
// and kept for the whole run. Main thread only.
//
// The saved pack is the level list of the game; the built-in pack is consulted by number, for
// restarts and for the reset after a win. A saved pack that cannot be read at start-up is kept
// as "SavedLevels.yaml.corrupt" (with a warning in the log) and the game goes on from the
// built-in pack, whose text becomes the new saved pack.
class Levels
{
public:
    Levels() = delete;

    static int LevelCount();
    static int CurrentLevelNum();
    static const std::string& CurrentLanguage();
    // Null when the saved pack has no interface texts.
    static const PackLocalization* Localization();

    // The board of level levelNum: the built-in layout when restart is set, else the saved state.
    // Null for a number out of range, for a restart of a level the built-in pack does not have,
    // and for a layout the board builder refuses.
    static std::unique_ptr<GameBoard> BuildLevel(int levelNum, bool restart);
    // Stores the record in the saved pack, makes it the level to open next time, and has the pack
    // written in the background. A won level goes back to its built-in layout (or, when the
    // built-in pack has no such level, to the layout it had when the saved pack was read),
    // counting the win and keeping its best score.
    static void SaveLevel(const Level& level, bool win);

    // Waits until the saved pack on disk is up to date; called at shutdown.
    static void Flush();

    // Tests only: finishes pending writes and loads the store again from another data folder.
    static void ReloadForTests(const std::string& dataFolder);
};

} // namespace Core::Game
