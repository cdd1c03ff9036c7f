#pragma once

#include "core/game/GameBoard.h"
#include "core/game/Level.h"
#include "core/game/LevelSer.h"
#include "core/game/LevelStore.h"

#include <memory>
#include <string>

namespace Core::Game
{

// The game's way to its level store: the calls the game's code makes, on the store that the
// application installed at start-up (see LevelStore for what each does). Main thread only.
//
// Every call but Flush and Uninstall throws std::logic_error when no store is installed.
class Levels
{
public:
    Levels() = delete;

    // Makes store the one the game uses. A store installed before is flushed (its pending writes
    // reach the disk) and destroyed first. Returns the store now installed.
    // A store meant for the folder of the installed one must be made after that one is gone
    // (Uninstall, or the overload below), so that it reads what the other wrote.
    static LevelStore& Install(std::unique_ptr<LevelStore> store);
    // Flushes and removes the installed store, then makes one on dataFolder and installs it.
    static LevelStore& Install(const std::string& dataFolder);
    // Takes the installed store away, flushed; null when there is none.
    static std::unique_ptr<LevelStore> Uninstall();
    static bool IsInstalled();

    static int LevelCount();
    static int CurrentLevelNum();
    static const std::string& CurrentLanguage();
    // Null when the saved pack has no interface texts.
    static const PackLocalization* Localization();

    static std::unique_ptr<GameBoard> BuildLevel(int levelNum, bool restart);
    static void SaveLevel(const Level& level, bool win);

    // Waits until the saved pack on disk is up to date; called at shutdown. Does nothing when no
    // store is installed.
    static void Flush();
};

} // namespace Core::Game
