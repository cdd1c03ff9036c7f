#include "core/game/RecordLevel.h"

#include <vector>

namespace Core::Game
{

namespace
{

bool OnPlayerIsland(const Puzzle& puzzle, Data::Point position)
{
    for (const Items::Node* node : puzzle.PlayerState().PlayerNodes())
    {
        if (node->Position() == position)
            return true;
    }
    return false;
}

Data::Point RecordedStartNode(const Puzzle& puzzle, std::optional<Data::Point> lastPullNode)
{
    const Data::Point playerNode = puzzle.PlayerState().PullPosition();
    if (puzzle.IsPulled() || !lastPullNode || !OnPlayerIsland(puzzle, *lastPullNode))
        return playerNode;
    return *lastPullNode;
}

} // namespace

Level RecordLevel(const Puzzle& puzzle, int number, double timeElapsed,
                  std::optional<Data::Point> lastPullNode)
{
    const GameBoard& board = puzzle.Board();
    const Level& source = puzzle.Metadata();

    std::vector<Data::Point> nodes;
    nodes.reserve(board.Nodes().size());
    Data::Point finalNode = source.FinalNode();
    bool finalFound = false;
    for (const Items::Node* node : board.Nodes())
    {
        nodes.push_back(node->Position());
        if (!finalFound && node->Final())
        {
            finalNode = node->Position();
            finalFound = true;
        }
    }

    std::vector<Data::PointDir> arcs;
    arcs.reserve(board.AllArcs().size());
    for (const Items::Arc* arc : board.Arcs())
        arcs.push_back(arc->Field()->PointDir());
    Data::Direction startPull = Data::Direction::None;
    Data::Point startNode = RecordedStartNode(puzzle, lastPullNode);
    if (const Items::Arc* held = puzzle.PulledArc(); held != nullptr && held->PrevField() != nullptr)
    {
        const Items::Field& from = *held->PrevField();
        arcs.push_back(from.PointDir());
        startPull = puzzle.PulledDirection();
        // Only a won puzzle puts the player on the final node, and a record may not start there
        // (the board builder refuses it). An arc pulled onto the final node is laid back into its
        // field, whose other end then stands on the same, winning, island.
        if (startNode == finalNode)
        {
            startPull = Data::Direction::None;
            startNode = from.Position() == finalNode ? from.ConnectedPosition() : from.Position();
        }
    }
    else if (startNode == finalNode)
    {
        // Won with a free hand: any other node of the player's island (a push always leaves two).
        for (const Items::Node* node : puzzle.PlayerState().PlayerNodes())
        {
            if (node->Position() != finalNode)
            {
                startNode = node->Position();
                break;
            }
        }
    }

    return Level(source.Name(), source.Description(), number, nodes, arcs, startNode, finalNode, startPull,
                 puzzle.NumMoves(), puzzle.MovesBestScore(), timeElapsed, source.WinCount(),
                 source.Tutorial(), source.SharedLocalization());
}

} // namespace Core::Game
