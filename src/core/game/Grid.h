#pragma once

#include "core/builders/FieldBuilder.h"
#include "core/data/Direction.h"
#include "core/data/Point.h"
#include "core/items/Arc.h"
#include "core/items/Field.h"
#include "core/items/Node.h"

#include <cstdint>
#include <memory>

namespace Core::Game
{

// The nodes of a board by position, with the field builder that keeps their fields.
//
// The grid owns its nodes (in the map) and its field builder, which owns the fields. The node
// map is declared first so that the nodes outlive the fields that point at them.
class Grid
{
public:
    Grid();
    Grid(const Grid&) = delete;
    Grid& operator=(const Grid&) = delete;

    // The extent of the node positions, (0, 0) for none or one node. Exact: AddNode keeps the
    // extent within 32 bits.
    Data::Point Size() const;
    const Items::NodeSet& Nodes() const { return _nodes; }
    const Items::FieldSet& Fields() const { return _fieldBuilder->Fields(); }

    Items::Node* NodeAt(Data::Point pos) const { return NodeAt(pos, _nodeMap); }
    static Items::Node* NodeAt(Data::Point pos, const Items::NodeMap& nodeMap);
    bool HasNodeAt(Data::Point pos) const { return _nodeMap.contains(pos); }

    // Adds the node and builds its fields. Fails (and the node is dropped) when a node already
    // stands there, when the position lies strictly inside an existing field (its two nodes would
    // need a second field in one direction each), or when the node positions would span more
    // than 2^31 - 1 steps on an axis.
    bool AddNode(std::unique_ptr<Items::Node> node);
    // Removes the node and its fields. Fails when no node stands there, and also when one of its
    // fields holds an arc (the arc would be left in a field that no longer exists); the game never
    // removes nodes.
    bool RemoveNode(Data::Point pos);

    // The field found from either end (see FieldBuilder::GetFieldAt), or null.
    Items::Field* GetFieldAt(Data::Point fieldPos, Data::Direction fieldDir) const;
    // The arc of that field, or null when there is no field or it is empty.
    Items::Arc* GetArcAt(Data::Point arcPos, Data::Direction arcDir) const;

private:
    // The lowest and highest coordinates of the node positions (empty when there are none).
    struct Bounds
    {
        std::int64_t minX = 0, maxX = -1, minY = 0, maxY = -1;
        bool Empty() const { return maxX < minX; }
        Bounds With(Data::Point p) const;
        bool FitsExtent() const;
    };
    void RecomputeBounds();

    Items::NodeMap _nodeMap;
    std::unique_ptr<Builders::FieldBuilder> _fieldBuilder;
    Items::NodeSet _nodes;
    Bounds _bounds;
};

} // namespace Core::Game
