#pragma once

#include "core/game/LevelSer.h"

#include <cstddef>
#include <string>
#include <string_view>

// The YAML form of a level pack document, both ways.
namespace Core::Game::LevelYaml
{

// Bounds of the reader. yaml-cpp builds anchors and aliases as shared nodes without a limit, so
// a small document could stand for an enormous one; the reader counts every node as often as
// aliases repeat it and refuses documents beyond these.
inline constexpr std::size_t MaxDocumentBytes = 8u * 1024u * 1024u;
inline constexpr std::size_t MaxNodes = 1'000'000;
inline constexpr std::size_t MaxDepth = 64;

// Reads a document (the first one of the text). Keys are matched exactly, unknown keys are
// ignored, a missing key leaves its default, direction names are read regardless of case, and
// any YAML style is accepted. Throws LevelFormatError with the line and column of the fault.
LevelPackSer Read(std::string_view text);

// Writes the document: keys in declaration order, defaults left out, empty lists as [], block
// sequences and mappings, counters in full and times in their shortest exact form.
std::string Write(const LevelPackSer& pack);

} // namespace Core::Game::LevelYaml
