#pragma once

#include "core/data/Direction.h"
#include "core/data/Point.h"

#include <cstdint>
#include <string>

namespace Core::Items
{

// What the views read of every board item: where it stands, how long it is and which way it
// points. Nodes, fields and arcs compare by value through Equals and share one hash scheme.
class IBoardItem
{
public:
    virtual ~IBoardItem() = default;

    virtual Data::Point Position() const = 0;
    virtual std::int32_t Length() const = 0;
    virtual Data::Direction Direction() const = 0;
    // Always true for the items of a board.
    virtual bool IsEnabled() const = 0;

    // True only for an item of the same kind that is equal to this one; false for null.
    virtual bool Equals(const IBoardItem* other) const = 0;
    virtual std::int32_t GetHashCode() const = 0;
    virtual std::string ToString() const = 0;

protected:
    IBoardItem() = default;
    IBoardItem(const IBoardItem&) = default;
    IBoardItem& operator=(const IBoardItem&) = default;
};

} // namespace Core::Items
