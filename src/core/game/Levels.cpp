#include "core/game/Levels.h"

#include "core/builders/GameBoardBuilder.h"
#include "core/data/AppData.h"
#include "core/game/LevelPack.h"
#include "core/game/LevelParser.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <spdlog/spdlog.h>

namespace Core::Game
{

namespace
{

constexpr const char* BeginnerLevels = "Levels/BeginnerLevels";

// The built-in pack itself, from the text that is part of the game.
LevelPack BuiltIn()
{
    return LevelParser::DeserializeLevelPackDef(BeginnerLevels);
}

// The saved pack; a file that cannot be read is put aside and replaced by the built-in text.
LevelPack LoadSaved(const std::string& savedLevels)
{
    try
    {
        return LevelParser::DeserializeLevelPack(savedLevels, BeginnerLevels);
    }
    catch (const std::exception& e)
    {
        std::error_code error;
        if (!std::filesystem::exists(savedLevels, error))
        {
            spdlog::error("Cannot create the saved level pack {}: {}", savedLevels, e.what());
            return BuiltIn();
        }
        std::string corrupt = savedLevels + ".corrupt";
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
    try
    {
        return LevelParser::DeserializeLevelPack(savedLevels, BeginnerLevels);
    }
    catch (const std::exception& e)
    {
        spdlog::error("Cannot create the saved level pack {}: {}", savedLevels, e.what());
        return BuiltIn();
    }
}

struct Store
{
    std::string savedLevels;
    LevelPack originalLevels;
    LevelPack currentLevels;
    // The saved records beyond the built-in ones, as read at start-up: the layout a won level of
    // that kind goes back to.
    std::vector<Level> savedOnlyLevels;

    explicit Store(const std::string& dataFolder)
        : savedLevels(dataFolder + "/SavedLevels.yaml"), originalLevels(BuiltIn()),
          currentLevels(LoadSaved(savedLevels))
    {
        const std::vector<Level>& saved = currentLevels.Levels();
        for (std::size_t i = originalLevels.Levels().size(); i < saved.size(); ++i)
            savedOnlyLevels.push_back(saved[i]);
    }

    // The record a won level goes back to, or null.
    const Level* BaseOf(int number) const
    {
        auto index = static_cast<std::size_t>(number);
        std::size_t builtIn = originalLevels.Levels().size();
        if (index < builtIn)
            return &originalLevels.Levels()[index];
        if (index - builtIn < savedOnlyLevels.size())
            return &savedOnlyLevels[index - builtIn];
        return nullptr;
    }
};

std::unique_ptr<Store>& Instance()
{
    static std::unique_ptr<Store> store;
    return store;
}

Store& Get()
{
    std::unique_ptr<Store>& store = Instance();
    if (!store)
        store = std::make_unique<Store>(Data::AppData::DataFolder());
    return *store;
}

} // namespace

int Levels::LevelCount()
{
    return static_cast<int>(Get().currentLevels.Levels().size());
}

int Levels::CurrentLevelNum()
{
    return Get().currentLevels.CurrentLevelNum();
}

const std::string& Levels::CurrentLanguage()
{
    return Get().currentLevels.CurrentLanguage();
}

const PackLocalization* Levels::Localization()
{
    return Get().currentLevels.Localization();
}

std::unique_ptr<GameBoard> Levels::BuildLevel(int levelNum, bool restart)
{
    Store& store = Get();
    if (levelNum < 0 || levelNum >= LevelCount())
        return nullptr;
    const std::vector<Level>& pack = (restart ? store.originalLevels : store.currentLevels).Levels();
    auto index = static_cast<std::size_t>(levelNum);
    if (index >= pack.size())
        return nullptr;
    return Builders::GameBoardBuilder::BuildBoard(pack[index]);
}

void Levels::SaveLevel(const Level& level, bool win)
{
    Store& store = Get();
    int number = level.Number();
    if (number < 0 || number >= LevelCount())
    {
        spdlog::error("Level {} is not in the saved level pack, not saving it", number);
        return;
    }
    std::optional<Level> won;
    if (win)
    {
        const Level* base = store.BaseOf(number);
        won.emplace(base ? *base : level);
        won->SetWinCount(level.WinCount() + 1);
        won->SetMovesBestScore(level.MovesBestScore());
    }
    store.currentLevels.SetCurrentLevelNum(number);
    store.currentLevels.ReplaceLevel(number, won ? std::move(*won) : level);
    LevelParser::SerializeLevelPack(store.currentLevels, store.savedLevels);
}

void Levels::Flush()
{
    LevelParser::Flush();
}

void Levels::ReloadForTests(const std::string& dataFolder)
{
    LevelParser::Flush();
    Instance() = std::make_unique<Store>(dataFolder);
}

} // namespace Core::Game
