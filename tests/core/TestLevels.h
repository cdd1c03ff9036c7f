#pragma once

#include "core/builders/GameBoardBuilder.h"
#include "core/data/Point.h"
#include "core/data/PointDir.h"
#include "core/game/GameBoard.h"
#include "core/game/Level.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

namespace TestLevels
{

using Core::Data::Direction;
using Core::Data::Point;
using Core::Data::PointDir;

inline Core::Game::Level MakeLevel(const std::vector<Point>& nodes, const std::vector<PointDir>& arcs, Point start,
                                   Point final, std::int64_t moves = 0, std::int64_t best = 0)
{
    return Core::Game::Level("test", "", 1, nodes, arcs, start, final, Direction::None, moves, best, 0.0, 0, nullptr,
                             nullptr);
}

// Builds the board and fails loudly when the level is invalid.
inline std::unique_ptr<Core::Game::GameBoard> MustBuild(const Core::Game::Level& level)
{
    auto board = Core::Builders::GameBoardBuilder::BuildBoard(level);
    if (board == nullptr)
        throw std::runtime_error("test level is invalid");
    return board;
}

} // namespace TestLevels
