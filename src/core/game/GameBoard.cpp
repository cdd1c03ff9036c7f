/*
 * Keeps the grid, the arcs and the island set of a board in step. PlaceNode adds a node to the
 * grid and then gives it an island; CreateArc makes an arc and lays it through Push. Push and Pull
 * make their checks before changing anything, then update the arc, the set of lying arcs and the
 * islands together.
 */
#include "core/game/GameBoard.h"

#include "core/builders/BoardPrinter.h"

#include <stdexcept>

namespace Core::Game
{

// The grid is declared before _size, so it exists when its size is read here. Destruction runs in
// reverse, so the arcs go before the grid.
GameBoard::GameBoard(Level metadata)
    : _grid(std::make_unique<Grid>()), _islandSet(std::make_unique<Data::IslandSet>()), _size(_grid->Size()),
      _metadata(std::move(metadata))
{
}

void GameBoard::SetStartNode(Items::Node* node)
{
    if (node != nullptr && !Nodes().contains(node))
        throw std::invalid_argument("GameBoard: start node " + node->ToString() + " is not on this board");
    _startNode = node;
}

const Data::Island& GameBoard::StartIsland() const
{
    if (_startNode == nullptr)
        throw std::out_of_range("GameBoard: the board has no start node");
    return _islandSet->Get(*_startNode);
}

bool GameBoard::PlaceNode(std::unique_ptr<Items::Node> node)
{
    Items::Node* placed = node.get();
    bool added = _grid->AddNode(std::move(node));
    _size = _grid->Size();
    // A refused node is already destroyed by now, so placed may be used only on success.
    if (added)
        _islandSet->Add(*placed);
    return added;
}

bool GameBoard::CreateArc(Data::Point pos, Data::Direction dir)
{
    Items::Node* node = _grid->NodeAt(pos);
    if (node == nullptr)
        return false;
    Items::Field* field = nullptr;
    if (!node->GetField(pos, dir, field) || field->HasArc())
        return false;
    Items::Arc& created = *_ownedArcs.emplace_back(std::make_unique<Items::Arc>(*field));
    // Push accepts only arcs found in this set, so the arc is registered before it is laid.
    _allArcs.insert(&created);
    if (Push(created, *field))
        return true;
    // A crossing field holds an arc: the new arc is not kept.
    _allArcs.erase(&created);
    // Destroys the arc, so its pointer had to leave the set first.
    _ownedArcs.pop_back();
    return false;
}

bool GameBoard::Push(Items::Arc& arc, Items::Field& field)
{
    if (!arc.IsPulled() || !OwnsArc(arc) || !OwnsField(field) || !field.ValidPlacement(arc))
        return false;
    arc.Push(field);
    _arcs.insert(&arc);
    _islandSet->Connect(field);
    return true;
}

bool GameBoard::Pull(Items::Arc& arc)
{
    if (arc.IsPulled() || !OwnsArc(arc))
        return false;
    // Taken before the pull, because Disconnect needs the field the arc lay in.
    Items::Field& field = *arc.Field();
    _arcs.erase(&arc);
    arc.Pull();
    _islandSet->Disconnect(field);
    return true;
}

bool GameBoard::IsConnected(const Items::Node& start, const Items::Node& end) const
{
    return _islandSet->IsConnected(start, end);
}

std::string GameBoard::GetBoard(std::span<Items::Field* const> pullFields,
                                std::span<Items::Field* const> pushFields) const
{
    return Builders::BoardPrinter::GetBoard(_size, Nodes().values_container(), _arcs.values_container(),
                                            pullFields, pushFields);
}

} // namespace Core::Game
