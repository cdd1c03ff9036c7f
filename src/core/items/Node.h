#pragma once

#include "core/data/Direction.h"
#include "core/data/Point.h"
#include "core/items/FieldsByDirection.h"
#include "core/items/IBoardItem.h"
#include "core/items/ItemSet.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Core::Items
{

class Field;
class Node;

// Nodes in the order they were added, keyed by identity. Within one board every position holds
// one node, so identity and the nodes' value equality (by position) pick out the same members;
// identity also keeps nodes of another board out.
using NodeSet = ItemSet<Node>;
// The grid's nodes by position; the map owns them.
using NodeMap = std::unordered_map<Data::Point, std::unique_ptr<Node>, Data::PointHash>;

// A node standing on a grid point. Nodes compare by position.
//
// A node does not own its fields; the board's field builder does, and enters and removes them
// here (only Field changes the map). Nodes are never copied or moved: fields and islands point
// at them.
class Node final : public IBoardItem
{
public:
    Node(Data::Point pos, bool final);
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    Data::Point Position() const override { return _position; }
    std::int32_t Length() const override { return 0; }
    Data::Direction Direction() const override { return Data::Direction::None; }
    bool IsEnabled() const override { return true; }

    const FieldsByDirection& Fields() const { return _fields; }
    bool Final() const { return _final; }
    void SetFinal(bool final) { _final = final; }

    // The fields, in map order, that hold an arc: the arcs joining this node to a neighbour (an
    // arc in a field always lies in it).
    std::vector<Field*> Connections() const;
    // The axis direction towards end; None when end is off this row and column or at the same
    // point. Decided by comparing coordinates, so it stays right for nodes any distance apart.
    Data::Direction GetDirection(const Node& end) const;
    // The signed number of steps to end along its axis: the x difference when it is not 0, else
    // the y difference; negative to the left or below. Wraps like point arithmetic for nodes more
    // than 2^31 steps apart (fields are never that long).
    std::int32_t GetDistance(const Node& end) const;
    // The node's field in direction dir; false (and a null field) when there is none. For Down and
    // Left it is the first field whose far end is (pos, dir); callers pass the node's own position.
    bool GetField(Data::Point pos, Data::Direction dir, Field*& field) const;
    // Takes the field in dir out of both of its nodes' maps.
    void DisconnectField(Data::Direction dir);

    bool Equals(const IBoardItem* other) const override;
    bool Equals(const Node& other) const { return _position == other._position; }
    // The hash of the position.
    std::int32_t GetHashCode() const override { return _position.GetHashCode(); }
    // The position's text, for example (2,0).
    std::string ToString() const override { return _position.ToString(); }

    friend bool operator==(const Node& a, const Node& b) { return a.Equals(b); }

private:
    friend class Field;

    Data::Point _position;
    FieldsByDirection _fields;
    bool _final;
};

} // namespace Core::Items
