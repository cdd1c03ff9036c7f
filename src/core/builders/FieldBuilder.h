#pragma once

#include "core/data/Direction.h"
#include "core/data/Point.h"
#include "core/data/PointDir.h"
#include "core/items/Field.h"
#include "core/items/Node.h"

#include <memory>
#include <unordered_map>

namespace Core::Builders
{

// Computes a board's fields from where its nodes stand: each placed node gets a field towards
// the nearest node in each direction, at most MaxLength - 1 steps away. It records which grid
// points lie inside which field, so that crossing fields become each other's Overlap, and finds
// a field from either of its ends.
//
// The builder owns the fields. Fields point at the nodes, so the nodes must outlive the builder
// (the grid declares its node map before its builder). Fields never reach across the edge of
// the 32-bit coordinate range.
class FieldBuilder
{
public:
    FieldBuilder() = default;
    FieldBuilder(const FieldBuilder&) = delete;
    FieldBuilder& operator=(const FieldBuilder&) = delete;

    // Every field of the board, in the order they were built.
    const Items::FieldSet& Fields() const { return _fields; }

    // Builds the fields of a node just added to nodeMap, in the order Up, Down, Left, Right.
    // The node must not stand strictly inside an existing field (see IsInsideField): its outer
    // neighbours would need two fields in one direction. Grid::AddNode refuses such nodes.
    void BuildFields(Items::Node& node, const Items::NodeMap& nodeMap);
    // Removes every field of the node. Its former neighbours are not joined by a new field.
    void DestroyFields(Items::Node& node);
    // The field found from either end, with the direction pointing along it from that end:
    // ((0,0), Right) and ((3,0), Left) both find the field from (0,0) to (3,0). Null if none.
    Items::Field* GetFieldAt(Data::Point fieldPos, Data::Direction fieldDir) const;
    // The point lies strictly between the two nodes of some field.
    bool IsInsideField(Data::Point pos) const { return _occupiedFields.contains(pos); }

private:
    void AddField(Items::Node& node, Data::Direction dir, const Items::NodeMap& nodeMap);
    // The first node 1 to MaxLength - 1 steps from start in dir; null when none. Never probes
    // past the edge of the coordinate range.
    static Items::Node* NearestNode(const Items::Node& start, Data::Direction dir,
                                    const Items::NodeMap& nodeMap);
    void RemoveField(Items::Field* field);
    void AddOccupied(Items::Field& field);
    void RemoveOccupied(Items::Field& field);
    static void AddOverlap(Items::Field& f1, Items::Field& f2);
    static void RemoveOverlap(Items::Field& field);

    // Every field under its PointDir and under its ConnectedPointDir.
    std::unordered_map<Data::PointDir, Items::Field*, Data::PointDirHash> _fieldMap;
    // Each grid point strictly inside at least one field, with the first field that covered it
    // (of those still standing).
    std::unordered_map<Data::Point, Items::Field*, Data::PointHash> _occupiedFields;
    Items::FieldSet _fields;
    // Owner of the fields.
    std::unordered_map<const Items::Field*, std::unique_ptr<Items::Field>> _ownedFields;
};

} // namespace Core::Builders
