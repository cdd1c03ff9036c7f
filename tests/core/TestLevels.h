#pragma once

#include "core/builders/GameBoardBuilder.h"
#include "core/data/Point.h"
#include "core/data/PointDir.h"
#include "core/game/GameBoard.h"
#include "core/game/Level.h"
#include "core/game/Puzzle.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <stdexcept>
#include <vector>

namespace TestLevels
{

using Core::Data::Direction;
using Core::Data::Point;
using Core::Data::PointDir;

// Short names for the directions of arcs in the test boards.
inline constexpr Direction U = Direction::Up, L = Direction::Left, R = Direction::Right;

inline Core::Game::Level MakeLevel(const std::vector<Point>& nodes, const std::vector<PointDir>& arcs,
                                   Point start, Point final, std::int64_t moves = 0, std::int64_t best = 0)
{
    return Core::Game::Level("test", "", 1, nodes, arcs, start, final, Direction::None, moves, best, 0.0, 0,
                             nullptr, nullptr);
}

// Builds the board and fails loudly when the level is invalid.
inline std::unique_ptr<Core::Game::GameBoard> MustBuild(const Core::Game::Level& level)
{
    auto board = Core::Builders::GameBoardBuilder::BuildBoard(level);
    if (board == nullptr)
        throw std::runtime_error("test level is invalid");
    return board;
}

template <typename Set> bool Disjoint(const Set& a, const Set& b)
{
    for (auto* item : a)
        if (b.contains(item))
            return false;
    return true;
}

// The derived sets split the board's items in two; the push sets do so once a move has filled
// them (before the first move both are empty).
inline void ExpectPartitions(const Core::Game::Puzzle& puzzle, bool afterMove = true)
{
    const Core::Data::PlayerState& s = puzzle.PlayerState();
    const Core::Game::GameBoard& board = puzzle.Board();
    EXPECT_TRUE(Disjoint(s.PlayerNodes(), s.NonPlayerNodes()));
    EXPECT_EQ(s.PlayerNodes().size() + s.NonPlayerNodes().size(), board.Nodes().size());
    EXPECT_TRUE(Disjoint(s.PlayerArcs(), s.NonPlayerArcs()));
    EXPECT_EQ(s.PlayerArcs().size() + s.NonPlayerArcs().size(), board.AllArcs().size());
    EXPECT_TRUE(Disjoint(s.PushFields(), s.NonPushFields()));
    EXPECT_EQ(s.PushFields().size() + s.NonPushFields().size(), afterMove ? board.Fields().size() : 0u);
    // Player nodes are exactly the nodes on the island of the node the player stands on.
    for (Core::Items::Node* node : board.Nodes())
        EXPECT_EQ(s.PlayerNodes().contains(node), s.Contains(*node));
    if (puzzle.IsPulled())
    {
        EXPECT_TRUE(s.NonPlayerArcs().contains(puzzle.PulledArc()));
    }
}

// Nodes drawn at random on a side x side box, `draws` of them, in the order drawn; a node the board
// builder refuses (a duplicate, or one inside a field) is left out.
inline std::vector<Point> RandomNodes(std::mt19937& random, int side, int draws)
{
    std::vector<Point> nodes;
    const auto range = static_cast<unsigned>(side);
    for (int i = 0; i < draws; ++i)
    {
        Point p(static_cast<int>(random() % range), static_cast<int>(random() % range));
        std::vector<Point> trial = nodes;
        trial.push_back(p);
        if (Core::Builders::GameBoardBuilder::BuildBoard(MakeLevel(trial, {}, trial.front(), {99, 99})) !=
            nullptr)
            nodes = trial;
    }
    return nodes;
}

} // namespace TestLevels
