#pragma once

#include "core/game/LevelPack.h"
#include "core/game/LevelSer.h"

#include <string>
#include <string_view>

namespace Core::Game
{

class LevelWriter;

// Reads level packs from the built-in resources and from files, and writes them to files through
// a background writer (LevelWriter).
//
// A write goes to "TempLevels.yaml" beside the target, is flushed to the disk and then renamed
// over the target, so the target always holds a whole pack, the old one or the new one.
class LevelParser
{
public:
    LevelParser() = delete;

    static constexpr std::string_view TempFileName = "TempLevels.yaml";

    // The saved pack at filePath. When there is no file yet, the built-in text resource at
    // fallbackFilePath is first written there unchanged. Throws LevelFormatError for a document
    // that cannot be read and std::system_error when the file cannot be read or written.
    static LevelPack DeserializeLevelPack(const std::string& filePath, const std::string& fallbackFilePath);
    // The pack in the built-in text resource at filePath (std::out_of_range when there is none).
    static LevelPack DeserializeLevelPackDef(const std::string& filePath);
    // Takes a snapshot of the pack and has the writer write it to filePath in the background.
    static void SerializeLevelPack(const LevelPack& levelPack, const std::string& filePath,
                                   LevelWriter& writer);

    // The document text of a pack, both ways (LevelFormatError when it cannot be read).
    static LevelPack ParseLevelPack(std::string_view text);
    static std::string WriteLevelPack(const LevelPackSer& levelPackSer);

    // Replaces the contents of filePath by text through the temporary file, as the writer thread
    // does (std::system_error on failure). Runs on the calling thread.
    static void WriteFile(const std::string& filePath, std::string_view text);
    // The whole file (std::system_error when it cannot be read, LevelFormatError when it is
    // larger than a pack document may be).
    static std::string ReadFile(const std::string& filePath);
};

} // namespace Core::Game
