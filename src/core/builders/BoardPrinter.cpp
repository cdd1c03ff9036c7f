/*
 * Draws a board into a flat character buffer of doubled coordinates and returns it as lines of
 * text. GetBoard checks the size, then stamps nodes, arcs and the two field sets in turn; the
 * spans share one routine that leaves the end cells alone, so a node's mark isn't overwritten by a
 * field ending there. Each cell passes through one bounds check, so a stray position throws
 * instead of writing outside the buffer.
 */
#include "core/builders/BoardPrinter.h"

#include "core/data/DirectionExtensions.h"

#include <stdexcept>
#include <vector>

namespace Core::Builders
{

namespace
{

// The drawing, indexed by (column, row); row 0 is the board's row y = 0.
class CharGrid
{
public:
    CharGrid(std::int64_t columns, std::int64_t rows)
        : _columns(columns), _rows(rows),
          _cells(static_cast<std::size_t>(columns * rows), BoardPrinter::Empty)
    {
    }

    void Set(std::int64_t column, std::int64_t row, char c)
    {
        // Checked while still signed, since a negative value cast to size_t would become a huge
        // index.
        if (column < 0 || column >= _columns || row < 0 || row >= _rows)
            throw std::out_of_range("BoardPrinter: cell (" + std::to_string(column) + "," +
                                    std::to_string(row) + ") lies outside the " + std::to_string(_columns) +
                                    "x" + std::to_string(_rows) +
                                    " drawing; the board's lowest coordinates must be 0");
        // Cells lie row after row. On a board of size (3,2), 7 columns wide, point (1,2) is column
        // 2, row 4 and so index 30.
        _cells[static_cast<std::size_t>(row * _columns + column)] = c;
    }

    // Every row in order, each ended by a line feed.
    std::string BuildCharGrid() const
    {
        std::string text;
        text.reserve(static_cast<std::size_t>((_columns + 1) * _rows));
        for (std::int64_t row = 0; row < _rows; ++row)
        {
            auto begin = _cells.begin() + static_cast<std::ptrdiff_t>(row * _columns);
            text.append(begin, begin + static_cast<std::ptrdiff_t>(_columns));
            text.push_back('\n');
        }
        return text;
    }

private:
    std::int64_t _columns;
    std::int64_t _rows;
    std::vector<char> _cells;
};

// The 2L - 1 cells between the two ends of a field (or of the field an arc lies in).
void DrawSpan(CharGrid& grid, Data::Point position, Data::Direction direction, std::int32_t length, char c)
{
    // Cells are drawn towards growing x or y, so position must be the lower end. A horizontal
    // field at (1,0) of length 2 fills columns 3 to 5 and leaves columns 2 and 6 to its nodes. A
    // length of 0 draws nothing.
    std::int64_t x = 2 * std::int64_t{position.x};
    std::int64_t y = 2 * std::int64_t{position.y};
    bool horizontal = Data::DirectionExtensions::IsHorizontal(direction);
    for (std::int64_t m = 1; m <= 2 * std::int64_t{length} - 1; ++m)
        grid.Set(horizontal ? x + m : x, horizontal ? y : y + m, c);
}

} // namespace

std::string BoardPrinter::GetBoard(Data::Point size, std::span<Items::Node* const> nodes,
                                   std::span<Items::Arc* const> arcs,
                                   std::span<Items::Field* const> pullFields,
                                   std::span<Items::Field* const> pushFields)
{
    if (size.x < 0 || size.y < 0)
        throw std::length_error("BoardPrinter: negative board size " + size.ToString());
    std::int64_t columns = 2 * std::int64_t{size.x} + 1;
    std::int64_t rows = 2 * std::int64_t{size.y} + 1;
    // Each side is tested before the product, which could otherwise overflow 64 bits. Size
    // (2047,2047) gives 16769025 cells and fits; (2048,2048) gives 16785409 and is refused.
    if (columns > MaxCells || rows > MaxCells || columns * rows > MaxCells)
        throw std::length_error("BoardPrinter: a board of size " + size.ToString() +
                                " is too large to print");

    CharGrid grid(columns, rows);
    for (const Items::Node* node : nodes)
        grid.Set(2 * std::int64_t{node->Position().x}, 2 * std::int64_t{node->Position().y}, Node);
    for (const Items::Arc* arc : arcs)
        if (!arc->IsPulled())
            DrawSpan(grid, arc->Position(), arc->Direction(), arc->Length(),
                     Data::DirectionExtensions::IsHorizontal(arc->Direction()) ? ArcH : ArcV);
    for (const Items::Field* field : pullFields)
        DrawSpan(grid, field->Position(), field->Direction(), field->Length(), PullField);
    for (const Items::Field* field : pushFields)
        DrawSpan(grid, field->Position(), field->Direction(), field->Length(), PushField);
    return grid.BuildCharGrid();
}

} // namespace Core::Builders
