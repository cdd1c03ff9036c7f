#pragma once

#include "core/data/PointDir.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Tools::Levels
{

// "(2,0) Right".
std::string FormatSwipe(Core::Data::PointDir swipe);

// A swipe as typed in play: "2 0 Right", "(2,0) right", "2,0 r" (a direction may be shortened to
// its first letter, in any case). Nothing for anything else.
std::optional<Core::Data::PointDir> ParseSwipe(std::string_view text);

// The swipes as the tutorial key of a level in a pack file, indented to sit under "- name:":
//     tutorial:
//     - parent: [2, 0]
//       direction: Right
std::string FormatTutorial(std::span<const Core::Data::PointDir> swipes, std::string_view indent = "  ");

} // namespace Tools::Levels
