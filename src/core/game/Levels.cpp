/*
 * Keeps a single level store in a function-local static and forwards the game's calls to it.
 * Install fills that slot, Uninstall empties it, and the forwarding calls go through Get, which
 * throws while it is empty. Flush checks first and so is harmless without a store.
 */
#include "core/game/Levels.h"

#include "core/game/LevelStore.h"

#include <spdlog/spdlog.h>
#include <stdexcept>

namespace Core::Game
{

namespace
{

std::unique_ptr<LevelStore>& Installed()
{
    // An installed store's writer may log until the store goes at exit: the logger is made
    // first so that it is destroyed after the store.
    static spdlog::logger* const logger = spdlog::default_logger_raw();
    static std::unique_ptr<LevelStore> store;
    static_cast<void>(logger);
    return store;
}

LevelStore& Get()
{
    std::unique_ptr<LevelStore>& store = Installed();
    if (!store)
        throw std::logic_error("the level store is used before one is installed (Levels::Install)");
    return *store;
}

} // namespace

LevelStore& Levels::Install(std::unique_ptr<LevelStore> store)
{
    if (!store)
        throw std::invalid_argument("Levels::Install needs a level store");
    // Comes after the null check, so a null argument leaves the current store in place. The
    // returned store is destroyed at the end of this statement.
    Uninstall();
    Installed() = std::move(store);
    return *Installed();
}

LevelStore& Levels::Install(const std::string& dataFolder)
{
    // Must precede make_unique, so that the old store's writes are on disk before the new one
    // opens the folder.
    Uninstall();
    return Install(std::make_unique<LevelStore>(dataFolder));
}

std::unique_ptr<LevelStore> Levels::Uninstall()
{
    std::unique_ptr<LevelStore> store = std::move(Installed());
    if (store)
        store->Flush();
    return store;
}

bool Levels::IsInstalled()
{
    return Installed() != nullptr;
}

int Levels::LevelCount()
{
    return Get().LevelCount();
}

int Levels::CurrentLevelNum()
{
    return Get().CurrentLevelNum();
}

const std::string& Levels::CurrentLanguage()
{
    return Get().CurrentLanguage();
}

const PackLocalization* Levels::Localization()
{
    return Get().Localization();
}

std::unique_ptr<GameBoard> Levels::BuildLevel(int levelNum, bool restart)
{
    return Get().BuildLevel(levelNum, restart);
}

void Levels::SaveLevel(const Level& level, bool win)
{
    Get().SaveLevel(level, win);
}

void Levels::Flush()
{
    if (IsInstalled())
        Get().Flush();
}

} // namespace Core::Game
