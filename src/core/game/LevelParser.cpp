/*
 * Carries level packs between text, files and memory. Reading takes text from a file or a built-in
 * resource through LevelYaml into a LevelPack, while saving only takes a snapshot and leaves the
 * file work to the writer.
 */
#include "core/game/LevelParser.h"

#include "base/Files.h"
#include "core/game/LevelFormatError.h"
#include "core/game/LevelWriter.h"
#include "core/game/LevelYaml.h"
#include "core/resources/Resources.h"

#include <filesystem>
#include <system_error>

namespace Core::Game
{

LevelPack LevelParser::DeserializeLevelPack(const std::string& filePath, const std::string& fallbackFilePath)
{
    std::error_code error;
    // This form of exists does not throw; a check that fails counts as no file and leads to the
    // fallback.
    if (std::filesystem::exists(filePath, error))
        return ParseLevelPack(ReadFile(filePath));
    std::string_view text = Resources::Load(fallbackFilePath);
    // Written before it is parsed, so the file is there even when parsing then throws.
    WriteFile(filePath, text);
    return ParseLevelPack(text);
}

LevelPack LevelParser::DeserializeLevelPackDef(const std::string& filePath)
{
    return ParseLevelPack(Resources::Load(filePath));
}

void LevelParser::SerializeLevelPack(const LevelPack& levelPack, const std::string& filePath,
                                     LevelWriter& writer)
{
    writer.Request(filePath, LevelPackSer::Create(levelPack));
}

LevelPack LevelParser::ParseLevelPack(std::string_view text)
{
    return LevelPack(LevelYaml::Read(text));
}

std::string LevelParser::WriteLevelPack(const LevelPackSer& levelPackSer)
{
    return LevelYaml::Write(levelPackSer);
}

void LevelParser::WriteFile(const std::string& filePath, std::string_view text)
{
    // The temporary file sits in the target's folder because a rename replaces a file in one step
    // only within one file system.
    std::filesystem::path folder = std::filesystem::path(filePath).parent_path();
    Base::Files::WriteAtomically(filePath, (folder / TempFileName).string(), text);
}

std::string LevelParser::ReadFile(const std::string& filePath)
{
    try
    {
        return Base::Files::ReadBounded(filePath, LevelYaml::MaxDocumentBytes);
    }
    catch (const std::system_error& e)
    {
        // An oversized file is a fault of the document, so it is reported like text that cannot be
        // parsed. Other errors pass on unchanged.
        if (e.code() == std::errc::file_too_large)
            throw LevelFormatError(e.what());
        throw;
    }
}

} // namespace Core::Game
