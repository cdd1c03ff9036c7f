#pragma once

#include "core/data/Direction.h"
#include "core/data/Point.h"
#include "core/data/PointDir.h"

namespace Core::Game
{
class Puzzle;
}

namespace Tools::Levels
{

// What a swipe did to a puzzle.
enum class SwipeResult
{
    Pulled,
    Pushed,
    Refused,
};

// Plays one swipe the way the board does in play: with a free hand the swipe on a node pulls the
// arc lying behind it (on the side opposite the swipe); with an arc held it pushes the arc into
// the field that leaves the node in the swipe's direction, provided the node is on the player's
// island. A refused swipe changes nothing.
SwipeResult PlaySwipe(Core::Game::Puzzle& puzzle, Core::Data::PointDir swipe);

// The node at pos is on the player's island.
bool OnPlayerIsland(const Core::Game::Puzzle& puzzle, Core::Data::Point pos);

} // namespace Tools::Levels
