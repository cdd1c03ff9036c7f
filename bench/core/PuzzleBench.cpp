// Cost of the rules on a board of 50 nodes: one pull and one push through the puzzle (what a
// swipe pair costs the game), the same pair on the bare board, and building the board.
#include "core/builders/GameBoardBuilder.h"
#include "core/game/GameBoard.h"
#include "core/game/Level.h"
#include "core/game/Puzzle.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <stdexcept>
#include <vector>

namespace
{

using Core::Data::Direction;
using Core::Data::Point;
using Core::Data::PointDir;

// 10 x 5 nodes two steps apart. Every row is a chain of arcs and column 0 joins the rows, except
// that the last node, the final one, is left off: one island of 49 nodes and 48 arcs.
Core::Game::Level FiftyNodeLevel()
{
    std::vector<Point> nodes;
    std::vector<PointDir> arcs;
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 10; ++x)
        {
            nodes.push_back({2 * x, 2 * y});
            if (x > 0 && !(x == 9 && y == 4))
                arcs.push_back({{2 * x - 2, 2 * y}, Direction::Right});
            if (x == 0 && y > 0)
                arcs.push_back({{0, 2 * y - 2}, Direction::Up});
        }
    return Core::Game::Level("bench", "", 1, nodes, arcs, {0, 0}, {18, 8}, Direction::None, 0, 0, 0.0, 0,
                             nullptr, nullptr);
}

std::unique_ptr<Core::Game::Puzzle> NewPuzzle(const Core::Game::Level& level)
{
    auto board = Core::Builders::GameBoardBuilder::BuildBoard(level);
    if (board == nullptr)
        throw std::logic_error("the benchmark level is invalid");
    return std::make_unique<Core::Game::Puzzle>(std::move(board));
}

// The arc joining rows 0 and 1 moves between column 0 and column 9: each pull splits the island
// into row 0 and the other 39 nodes, each push joins them again.
void PuzzlePullPush(benchmark::State& state)
{
    const Core::Game::Level level = FiftyNodeLevel();
    auto puzzle = NewPuzzle(level);
    Point left{0, 0}, right{18, 0};
    std::int64_t pairs = 0;
    for (auto _ : state)
    {
        // The move record grows with every move; start afresh now and then, off the clock.
        if (++pairs % 8192 == 0)
        {
            state.PauseTiming();
            puzzle = NewPuzzle(level);
            left = {0, 0};
            right = {18, 0};
            state.ResumeTiming();
        }
        bool pulled = puzzle->PullArc(left, Direction::Down);
        bool pushed = puzzle->PushArc(right, Direction::Up);
        if (!pulled || !pushed)
        {
            state.SkipWithError("a move was refused");
            break;
        }
        std::swap(left, right);
    }
    state.counters["time_per_move"] =
        benchmark::Counter(static_cast<double>(2 * state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(PuzzlePullPush);

// The same pair on the bare board, as a solver walking board states would play it.
void BoardPullPush(benchmark::State& state)
{
    auto board = Core::Builders::GameBoardBuilder::BuildBoard(FiftyNodeLevel());
    Core::Items::Field* fields[] = {board->GetFieldAt({0, 0}, Direction::Up),
                                    board->GetFieldAt({18, 0}, Direction::Up)};
    Core::Items::Arc* arc = fields[0]->Arc();
    int at = 0;
    for (auto _ : state)
    {
        bool pulled = board->Pull(*arc);
        bool pushed = board->Push(*arc, *fields[1 - at]);
        if (!pulled || !pushed)
        {
            state.SkipWithError("a move was refused");
            break;
        }
        at = 1 - at;
    }
    state.counters["time_per_move"] =
        benchmark::Counter(static_cast<double>(2 * state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BoardPullPush);

void BuildBoard(benchmark::State& state)
{
    const Core::Game::Level level = FiftyNodeLevel();
    for (auto _ : state)
        benchmark::DoNotOptimize(Core::Builders::GameBoardBuilder::BuildBoard(level));
}
BENCHMARK(BuildBoard);

} // namespace
