#pragma once

#include "core/data/Direction.h"

#include <array>
#include <cstddef>
#include <stdexcept>
#include <utility>

namespace Core::Items
{

class Field;

// A node's fields under the direction in which each leaves the node, at most one per direction,
// enumerated in the order they were added. Four entries at most, so they lie in a small array.
class FieldsByDirection
{
public:
    using value_type = std::pair<Data::Direction, Field*>;
    using const_iterator = const value_type*;

    const_iterator begin() const { return _entries.data(); }
    const_iterator end() const { return _entries.data() + _size; }
    std::size_t size() const { return _size; }
    bool empty() const { return _size == 0; }

    const_iterator find(Data::Direction dir) const
    {
        for (const_iterator it = begin(); it != end(); ++it)
            if (it->first == dir)
                return it;
        return end();
    }
    bool contains(Data::Direction dir) const { return find(dir) != end(); }
    // Throws std::out_of_range when there is no field in dir.
    Field* at(Data::Direction dir) const
    {
        const_iterator it = find(dir);
        if (it == end())
            throw std::out_of_range("no field in that direction");
        return it->second;
    }

private:
    friend class Field;

    // Adds the entry unless dir is taken; false when it is (or the map is full).
    bool insert(Data::Direction dir, Field* field)
    {
        if (contains(dir) || _size == _entries.size())
            return false;
        _entries[_size++] = {dir, field};
        return true;
    }
    // Removes the entry, keeping the order of the others.
    void erase(const_iterator it)
    {
        auto index = static_cast<std::size_t>(it - begin());
        for (std::size_t i = index + 1; i < _size; ++i)
            _entries[i - 1] = _entries[i];
        --_size;
    }

    std::array<value_type, 4> _entries{};
    std::size_t _size = 0;
};

} // namespace Core::Items
