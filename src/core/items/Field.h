#pragma once

#include "core/data/Direction.h"
#include "core/data/Point.h"
#include "core/data/PointDir.h"
#include "core/items/IBoardItem.h"
#include "core/items/ItemSet.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Core::Builders
{
class FieldBuilder;
}

namespace Core::Items
{

class Arc;
class Field;
class Node;

// Fields in the order they were added, keyed by identity. Within one board no two fields share
// a PointDir, so identity and the fields' value equality pick out the same members.
using FieldSet = ItemSet<Field>;

// The straight slot between two nodes that face each other along a row or a column, 1 to 9
// steps apart. Fields compare by PointDir (parent position and direction).
//
// The field builder creates, owns and removes fields. On construction a field enters itself
// into both nodes' field maps, so it never moves or copies, and the nodes must outlive it (the
// grid keeps its nodes longer than its field builder). A field points at the arc lying in it but
// does not own it.
class Field final : public IBoardItem
{
public:
    // Bound on field lengths: a field spans 1 to MaxLength - 1 steps.
    static constexpr std::int32_t MaxLength = 10;

    // Length is the absolute value of length; the direction runs from parentNode to
    // connectedNode. Throws std::invalid_argument when the nodes do not stand apart on one row or
    // column, and std::logic_error when either node already holds a field in the direction it
    // would take (nothing is changed then).
    Field(std::int32_t length, Node& parentNode, Node& connectedNode);
    Field(const Field&) = delete;
    Field& operator=(const Field&) = delete;

    // The parent node's position.
    Data::Point Position() const override;
    std::int32_t Length() const override { return _length; }
    // From ParentNode to ConnectedNode.
    Data::Direction Direction() const override { return _direction; }
    bool IsEnabled() const override { return true; }

    // (ParentNode position, Direction).
    Data::PointDir PointDir() const { return _pointDir; }
    // (ConnectedNode position, opposite of Direction).
    Data::PointDir ConnectedPointDir() const { return _connectedPointDir; }
    Node& ParentNode() const { return *_parentNode; }
    Node& ConnectedNode() const { return *_connectedNode; }
    Data::Point ConnectedPosition() const;
    // The arc lying in the field, or null.
    Items::Arc* Arc() const { return _arc; }
    bool HasArc() const { return _arc != nullptr; }
    // The fields that cross this one; filled by the field builder.
    const FieldSet& Overlap() const { return _overlap; }

    // The field holds no arc, has the arc's length, and no field crossing it holds an arc.
    bool ValidPlacement(const Items::Arc& arc) const;
    // Takes the field out of both nodes' maps (each entry only while it is this field).
    void DisconnectNodes();
    // ConnectedNode when dir is the field's direction, otherwise ParentNode.
    Node& Root(Data::Direction dir) const;
    // node equals (by position) one of the two ends.
    bool ContainsNode(const Node& node) const;

    bool Equals(const IBoardItem* other) const override;
    bool Equals(const Field& other) const { return _pointDir == other._pointDir; }
    // The hash of PointDir.
    std::int32_t GetHashCode() const override { return _pointDir.GetHashCode(); }
    // "(0,0) -> (3,0) [3]".
    std::string ToString() const override;

    friend bool operator==(const Field& a, const Field& b) { return a.Equals(b); }

private:
    // Only an arc lays itself into a field or leaves it, which keeps "field.Arc() lies in field".
    friend class Items::Arc;
    friend class Builders::FieldBuilder;

    void ConnectArc(Items::Arc& arc) { _arc = &arc; }
    // Empties the field, whatever arc is passed.
    void DisconnectArc(const Items::Arc& arc);
    FieldSet& MutableOverlap() { return _overlap; }

    std::int32_t _length;
    Data::Direction _direction;
    Data::PointDir _pointDir;
    Data::PointDir _connectedPointDir;
    Node* _parentNode;
    Node* _connectedNode;
    Items::Arc* _arc = nullptr;
    FieldSet _overlap;
};

} // namespace Core::Items
