/*
 * Turns a level pack on disk into a LoadedPack, replacing a std::exception from reading or parsing
 * with its message on one line.
 */
#include "tools/levels/PackFile.h"

#include "core/game/LevelParser.h"

#include <exception>

namespace Tools::Levels
{

LoadedPack LoadPackFile(const std::string& path)
{
    LoadedPack loaded;
    try
    {
        std::string text = Core::Game::LevelParser::ReadFile(path);
        // Assigned only once parsing has succeeded, so a throw leaves pack null.
        loaded.pack = std::make_unique<Core::Game::LevelPack>(Core::Game::LevelParser::ParseLevelPack(text));
    }
    catch (const std::exception& error)
    {
        loaded.error = error.what();
        // One line, whatever the reader said.
        for (char& c : loaded.error)
            if (c == '\n' || c == '\r')
                c = ' ';
    }
    return loaded;
}

} // namespace Tools::Levels
