#pragma once

#include "core/game/LevelSer.h"
#include "core/game/YamlTree.h"

#include <cstddef>
#include <string>
#include <string_view>

// The YAML form of a level pack document, both ways. Reading goes through the bounded tree of
// YamlTree (LevelYamlReader.cpp); writing is LevelYamlWriter.cpp.
namespace Core::Game::LevelYaml
{

// Bounds of the reader (see YamlTree).
inline constexpr std::size_t MaxDocumentBytes = YamlTree::MaxDocumentBytes;
inline constexpr std::size_t MaxNodes = YamlTree::MaxNodes;
inline constexpr std::size_t MaxDepth = YamlTree::MaxDepth;

// Reads a document (the first one of the text). Keys are matched exactly, unknown keys are
// ignored, a missing key leaves its default, direction names are read regardless of case, and
// any YAML style is accepted. Throws LevelFormatError with the line and column of the fault.
LevelPackSer Read(std::string_view text);

// Writes the document in the game's one layout: keys in declaration order, defaults left out,
// empty lists as [] and empty mappings as {}, everything else in block form (points too, one
// number per line), a sequence under a key at the key's own indentation, mappings indented by
// two, counters in full and times in their shortest exact form. Texts that would read as
// anything else are double-quoted.
std::string Write(const LevelPackSer& pack);

} // namespace Core::Game::LevelYaml
