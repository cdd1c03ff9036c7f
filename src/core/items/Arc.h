#pragma once

#include "core/data/Direction.h"
#include "core/data/Point.h"
#include "core/items/IBoardItem.h"
#include "core/items/ItemSet.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Core::Items
{

class Arc;
class Field;
class Node;

// Arcs in the order they were added, keyed by identity. An arc's value (its hash and equality)
// follows the field it lies in and a held arc "equals" every arc, so a value-keyed set would have
// to be re-keyed around every move; within one board no two arcs share a field, so identity
// picks out the same members and stays stable while arcs move.
using ArcSet = ItemSet<Arc>;

// A movable bridge: it lies in a field or is held by the player after a pull.
//
// The board that created an arc owns it (also while it is held). An arc points at its field
// without owning it. Lay board arcs through GameBoard::Push and Pull, which keep the board's arc
// set and islands right; Arc::Push and Pull only move the arc itself.
class Arc final : public IBoardItem
{
public:
    // Takes the field's length; the arc stays held (in no field) until it is pushed.
    explicit Arc(const Items::Field& field);
    Arc(const Arc&) = delete;
    Arc& operator=(const Arc&) = delete;

    // The parent node's position of the field the arc lies in. Position, ConnectedPosition,
    // ParentNode, ConnectedNode and Root need a lying arc; they throw std::logic_error while the
    // arc is held.
    Data::Point Position() const override;
    std::int32_t Length() const override { return _length; }
    // The field's direction, None while held.
    Data::Direction Direction() const override;
    bool IsEnabled() const override { return true; }

    // The field the arc lies in, null while held.
    Items::Field* Field() const { return _field; }
    // The value Field() had before the last Push or Pull.
    Items::Field* PrevField() const { return _prevField; }
    bool IsPulled() const { return _field == nullptr; }

    Data::Point ConnectedPosition() const;
    Node& ParentNode() const;
    Node& ConnectedNode() const;
    Node& Root(Data::Direction dir) const;

    // Leaves the current field (if any) and lies down in field; checks nothing.
    void Push(Items::Field& field);
    // Leaves the current field (if any).
    void Pull();

    bool Equals(const IBoardItem* other) const override;
    // A lying arc equals an arc lying in an equal field; a held arc equals every arc (so the
    // relation is not symmetric while an arc is held).
    bool Equals(const Arc& other) const;
    // The field's hash, 0 while held: it changes whenever the arc moves.
    std::int32_t GetHashCode() const override;
    // The field's text while lying, otherwise "PULLED [3]" with the length.
    std::string ToString() const override;

    // Equals(Arc); see there for the held case.
    friend bool operator==(const Arc& a, const Arc& b) { return a.Equals(b); }

private:
    const Items::Field& Lying() const;

    std::int32_t _length;
    Items::Field* _field = nullptr;
    Items::Field* _prevField = nullptr;
};

} // namespace Core::Items
