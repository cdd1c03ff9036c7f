#pragma once

#include "core/data/Point.h"
#include "core/items/Arc.h"
#include "core/items/Field.h"
#include "core/items/Node.h"

#include <cstdint>
#include <span>
#include <string>

namespace Core::Builders
{

// Renders a board as plain text, for logs and tests: nodes, the arcs lying in fields, and two
// sets of fields marked as pull and push candidates.
//
// The grid point (x, y) is the character (2x, 2y), so a field of length L covers the 2L - 1
// characters between its nodes. The text has 2 * size.y + 1 lines of 2 * size.x + 1 characters,
// each ended by a line feed; the first line is the row y = 0 (the board shows upside down).
// Later layers overwrite earlier ones: arcs, then pull fields, then push fields.
class BoardPrinter
{
public:
    static constexpr char Node = 'O';
    static constexpr char ArcH = '-';
    static constexpr char ArcV = '|';
    static constexpr char Empty = ' ';
    static constexpr char PullField = '*';
    static constexpr char PushField = '#';
    // The largest drawing the printer makes, in characters.
    static constexpr std::int64_t MaxCells = std::int64_t{1} << 24;

    // Positions must run from 0 to size on both axes (the board's lowest coordinates are 0).
    // Throws std::out_of_range when a node or field falls outside that drawing, and
    // std::length_error when size is negative or the drawing would exceed MaxCells characters.
    // Held arcs are skipped.
    static std::string GetBoard(Data::Point size, std::span<Items::Node* const> nodes,
                                std::span<Items::Arc* const> arcs, std::span<Items::Field* const> pullFields,
                                std::span<Items::Field* const> pushFields);
};

} // namespace Core::Builders
