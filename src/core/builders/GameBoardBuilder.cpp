/*
 * Turns a level's node and arc lists into a board in two passes, nodes first and arcs second,
 * since an arc is named by a node position and a direction and needs the field found there. Each
 * pass stops at its first refusal and returns false; the partly filled board is then destroyed and
 * the caller gets null.
 */
#include "core/builders/GameBoardBuilder.h"

#include "core/items/Node.h"

#include <algorithm>
#include <vector>

namespace Core::Builders
{

std::unique_ptr<Game::GameBoard> GameBoardBuilder::BuildBoard(const Game::Level& level)
{
    auto board = std::make_unique<Game::GameBoard>(level);
    bool nodesBuilt = BuildNodes(*board, level.Nodes(), level.StartNode(), level.FinalNode());
    // The arcs are laid also when a node failed; the level is invalid either way.
    bool arcsBuilt = BuildArcs(*board, level.Arcs());
    if (!nodesBuilt || !arcsBuilt)
        return nullptr;
    return board;
}

bool GameBoardBuilder::BuildNodes(Game::GameBoard& gameBoard, std::span<const Data::Point> nodePositions,
                                  Data::Point startNode, Data::Point finalNode)
{
    // Refusing an empty list here also keeps nodePositions.size() - 1 below from wrapping around.
    if (startNode == finalNode || nodePositions.empty())
        return false;

    auto start = std::find(nodePositions.begin(), nodePositions.end(), startNode);
    auto final = std::find(nodePositions.begin(), nodePositions.end(), finalNode);
    std::size_t startIndex =
        start != nodePositions.end() ? static_cast<std::size_t>(start - nodePositions.begin()) : 0;
    // With nodes (0,0), (2,0), (4,0), a start of (9,9) matches nothing and gives index 0, while a
    // final of (2,0) gives 1.
    std::size_t finalIndex = final != nodePositions.end()
                                 ? static_cast<std::size_t>(final - nodePositions.begin())
                                 : nodePositions.size() - 1;

    for (std::size_t i = 0; i < nodePositions.size(); ++i)
    {
        auto node = std::make_unique<Items::Node>(nodePositions[i], i == finalIndex);
        // Taken before the move, which leaves node null.
        Items::Node* placed = node.get();
        if (!gameBoard.PlaceNode(std::move(node)))
            return false;
        // The start node is set once it stands on the board.
        if (i == startIndex)
            gameBoard.SetStartNode(placed);
    }
    return true;
}

bool GameBoardBuilder::BuildArcs(Game::GameBoard& gameBoard, std::span<const Data::PointDir> arcStates)
{
    for (const Data::PointDir& arc : arcStates)
        if (!gameBoard.CreateArc(arc.Point(), arc.Direction()))
            return false;
    return true;
}

} // namespace Core::Builders
