#pragma once

#include "core/data/PointDir.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Core::Game
{
class GameBoard;
class Level;
} // namespace Core::Game

namespace Tools::Levels
{

// "level 2 "Hook"".
std::string Title(const Core::Game::Level& level);
// "1 push", "3 pushes", "2 states".
std::string Plural(std::int64_t count, std::string_view word);

// "(2,0) Right".
std::string FormatSwipe(Core::Data::PointDir swipe);

// A swipe as typed in play: "2 0 Right", "(2,0) right", "2,0 r" (a direction may be shortened to
// its first letter, in any case). Nothing for anything else.
std::optional<Core::Data::PointDir> ParseSwipe(std::string_view text);

// The swipes as the tutorial key of a level in a pack file, as the pack writer writes it,
// indented to sit under "- name:" (every line starts with indent):
//     tutorial:
//     - parent: ...
//       direction: Right
std::string FormatTutorial(std::span<const Core::Data::PointDir> swipes, std::string_view indent = "  ");

// The board printer's text turned the right way up (its first line is the bottom row), with the
// row numbers along the left edge and the column numbers along the bottom.
std::string UprightDrawing(std::string_view printed);

// "start (0,0), final (3,3), 3 nodes, 1 arc", with the start pull when the level has one.
std::string BoardFacts(const Core::Game::GameBoard& board);

} // namespace Tools::Levels
