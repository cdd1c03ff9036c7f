#pragma once

#include "core/game/LevelPack.h"

#include <memory>
#include <string>

namespace Tools::Levels
{

struct LoadedPack
{
    // Null when the file could not be read.
    std::unique_ptr<Core::Game::LevelPack> pack;
    // One line: why the file could not be read.
    std::string error;
};

// Reads the level pack at path; never throws.
LoadedPack LoadPackFile(const std::string& path);

} // namespace Tools::Levels
