#pragma once

#include "core/data/Direction.h"
#include "core/data/Point.h"
#include "core/data/PointDir.h"

#include <memory>

namespace Core::Game
{
class Level;
class Puzzle;
} // namespace Core::Game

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

// The level as the game sets it up before the player's first swipe: the board built from the
// record and, when the record names a start pull, that pull played from the start node (a swipe
// in the start pull's direction, which takes the arc lying behind the node). Null when the board
// does not build. A start pull that finds no arc leaves the hand free, as in the game.
std::unique_ptr<Core::Game::Puzzle> SetUpPuzzle(const Core::Game::Level& level);

// The node at pos is on the player's island.
bool OnPlayerIsland(const Core::Game::Puzzle& puzzle, Core::Data::Point pos);

} // namespace Tools::Levels
