/*
 * Makes a uniquely named temporary folder, writes the saved pack into it if there is any text, and
 * only then points the level store at it.
 */
#include "LevelStoreFolder.h"

#include "core/game/Levels.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace Testing
{

LevelStoreFolder::LevelStoreFolder(const std::string& savedPackText)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "tarvex-store-XXXXXX").string();
    // mkdtemp fills in the X's in the buffer itself, so pattern holds the real path afterwards.
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot create a temporary folder");
    _path = pattern;
    if (!savedPackText.empty())
    {
        std::ofstream out(std::filesystem::path(_path) / "SavedLevels.yaml", std::ios::binary);
        out << savedPackText;
        if (!out)
            throw std::runtime_error("cannot write the saved pack in " + _path);
    }
    Core::Game::Levels::ReloadForTests(_path);
}

LevelStoreFolder::~LevelStoreFolder()
{
    // Flushed before the removal, while the folder still exists to be written to.
    Core::Game::Levels::Flush();
    std::error_code error;
    std::filesystem::remove_all(_path, error);
}

} // namespace Testing
