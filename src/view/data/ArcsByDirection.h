#pragma once

#include "core/data/Direction.h"

#include <array>
#include <cstddef>
#include <utility>

namespace View::Items
{
class ArcView;
}

namespace View::Data
{

class ArcViewMap;

// The arc views that leave one node position, by the direction in which each leaves it, in the
// order they were added. At most one per direction, so the entries lie in a small array.
class ArcsByDirection
{
public:
    using value_type = std::pair<Core::Data::Direction, Items::ArcView*>;
    using const_iterator = const value_type*;

    const_iterator begin() const { return _entries.data(); }
    const_iterator end() const { return _entries.data() + _size; }
    std::size_t size() const { return _size; }
    bool empty() const { return _size == 0; }

    const_iterator find(Core::Data::Direction direction) const;
    bool contains(Core::Data::Direction direction) const { return find(direction) != end(); }
    // Throws std::out_of_range when no arc leaves in that direction.
    Items::ArcView* at(Core::Data::Direction direction) const;
    Items::ArcView* operator[](Core::Data::Direction direction) const { return at(direction); }

private:
    friend class ArcViewMap;

    // False (and nothing added) when the direction is taken.
    bool insert(Core::Data::Direction direction, Items::ArcView* arc);
    // Whether the direction was there.
    bool erase(Core::Data::Direction direction);

    // One slot for each value of Direction, None included, so an insert never runs out of room.
    std::array<value_type, 5> _entries{};
    std::size_t _size = 0;
};

} // namespace View::Data
