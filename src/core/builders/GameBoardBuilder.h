#pragma once

#include "core/data/Point.h"
#include "core/data/PointDir.h"
#include "core/game/GameBoard.h"
#include "core/game/Level.h"

#include <memory>
#include <span>

namespace Core::Builders
{

// Turns a level record into a board and decides whether the level is valid.
class GameBoardBuilder
{
public:
    // The board of the level, or null when the level is invalid: start and final positions are
    // equal; there are no nodes; two nodes share a position; a node stands strictly inside the
    // field of two nodes listed before it (between them, at most 9 steps apart, nothing between
    // them yet); the node positions span more than 2^31 - 1 steps on an axis; an arc names a
    // position without a node or a direction without a field; two arcs name the same field (from
    // either end); or an arc crosses an arc laid before it.
    // A start or final position that matches no node picks the first or the last listed node.
    // Writes no message; callers log the failure.
    static std::unique_ptr<Game::GameBoard> BuildBoard(const Game::Level& level);

private:
    static bool BuildNodes(Game::GameBoard& gameBoard, std::span<const Data::Point> nodePositions,
                           Data::Point startNode, Data::Point finalNode);
    static bool BuildArcs(Game::GameBoard& gameBoard, std::span<const Data::PointDir> arcStates);
};

} // namespace Core::Builders
