#pragma once

#include "core/data/Direction.h"
#include "core/data/IslandSet.h"
#include "core/data/Point.h"
#include "core/game/Grid.h"
#include "core/game/Level.h"
#include "core/items/Arc.h"
#include "core/items/Field.h"
#include "core/items/Node.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Core::Game
{

// The board of one level in play: its nodes, the fields between them, the arcs lying in the
// fields, the start node and the island set that tells which nodes the arcs connect.
//
// Ownership: the board owns its grid (nodes and, through the field builder, fields), every arc
// of the level (also while one is held by the player), its island set and its own copy of the
// level record. Everything else refers to them without owning, so nothing of a board may be used
// after the board is gone. A board may be destroyed in any state, an arc held or not.
//
// The node, field and arc sets enumerate in the order their members were added and are keyed by
// identity (see Items::ItemSet). Arcs() holds exactly the arcs that lie in fields.
class GameBoard
{
public:
    explicit GameBoard(Level metadata);
    GameBoard(const GameBoard&) = delete;
    GameBoard& operator=(const GameBoard&) = delete;

    const Items::NodeSet& Nodes() const { return _grid->Nodes(); }
    const Items::FieldSet& Fields() const { return _grid->Fields(); }
    // The arcs lying in fields.
    const Items::ArcSet& Arcs() const { return _arcs; }
    // Every arc of the level in the order it was created, lying or held.
    const Items::ArcSet& AllArcs() const { return _allArcs; }
    Items::Node* StartNode() const { return _startNode; }
    // Null, or a node of this board; throws std::invalid_argument for any other node.
    void SetStartNode(Items::Node* node);
    Data::IslandSet& IslandSet() { return *_islandSet; }
    const Data::IslandSet& IslandSet() const { return *_islandSet; }
    // Extent of the node positions, (0, 0) for none or one node; always fits 32 bits.
    Data::Point Size() const { return _size; }
    const Level& Metadata() const { return _metadata; }
    // The start node's island (throws std::out_of_range when there is no start node).
    const Data::Island& StartIsland() const;

    // Places the node (building its fields) and puts it on an island of its own. Fails, dropping
    // the node, when the grid refuses it (see Grid::AddNode).
    bool PlaceNode(std::unique_ptr<Items::Node> node);
    // Creates an arc in the field that leaves the node at pos in dir (either end of a field names
    // it) and lays it down. Fails when there is no node or field, the field holds an arc, or a
    // crossing field does; then no arc is created.
    bool CreateArc(Data::Point pos, Data::Direction dir);

    Items::Arc* GetArcAt(Data::Point arcPos, Data::Direction arcDir) const
    {
        return _grid->GetArcAt(arcPos, arcDir);
    }
    Items::Field* GetFieldAt(Data::Point fieldPos, Data::Direction fieldDir) const
    {
        return _grid->GetFieldAt(fieldPos, fieldDir);
    }

    // Lays a held arc of this board into a field of this board and joins the islands at it.
    // Fails, changing nothing, when the placement is not valid, when the arc is not held (a lying
    // arc must be pulled first), or when arc or field belong to another board.
    bool Push(Items::Arc& arc, Items::Field& field);
    // Takes a lying arc of this board out of its field and splits the island there if nothing
    // else joins the two nodes. Fails, changing nothing, for a held arc or an arc of another
    // board.
    bool Pull(Items::Arc& arc);
    // Both nodes are on one island.
    bool IsConnected(const Items::Node& start, const Items::Node& end) const;
    bool OwnsArc(const Items::Arc& arc) const { return _allArcs.contains(&arc); }
    bool OwnsField(const Items::Field& field) const { return Fields().contains(&field); }

    // The board as text (see Builders::BoardPrinter), with the given fields marked.
    std::string GetBoard(std::span<Items::Field* const> pullFields,
                         std::span<Items::Field* const> pushFields) const;

private:
    std::unique_ptr<Grid> _grid;
    Items::ArcSet _arcs;
    Items::Node* _startNode = nullptr;
    std::unique_ptr<Data::IslandSet> _islandSet;
    Data::Point _size;
    Level _metadata;
    // Every arc of the level, lying or held, and their owner.
    Items::ArcSet _allArcs;
    std::vector<std::unique_ptr<Items::Arc>> _ownedArcs;
};

} // namespace Core::Game
