/*
 * Keeps a node's arcs packed without gaps at the front of a fixed array, so that a plain scan of
 * the first _size entries finds a direction and iteration follows insertion order.
 */
#include "view/data/ArcsByDirection.h"

#include <stdexcept>
#include <string>

namespace View::Data
{

ArcsByDirection::const_iterator ArcsByDirection::find(Core::Data::Direction direction) const
{
    for (const_iterator it = begin(); it != end(); ++it)
    {
        if (it->first == direction)
            return it;
    }
    return end();
}

Items::ArcView* ArcsByDirection::at(Core::Data::Direction direction) const
{
    const_iterator it = find(direction);
    if (it == end())
        throw std::out_of_range("ArcsByDirection: no arc leaves in direction " +
                                std::string(Core::Data::ToString(direction)));
    return it->second;
}

bool ArcsByDirection::insert(Core::Data::Direction direction, Items::ArcView* arc)
{
    if (contains(direction) || _size == _entries.size())
        return false;
    _entries[_size++] = {direction, arc};
    return true;
}

bool ArcsByDirection::erase(Core::Data::Direction direction)
{
    const_iterator it = find(direction);
    if (it == end())
        return false;
    // Closes the gap by moving later entries down one slot, which keeps their order: erasing b
    // from a, b, c copies c over b, then clears the third slot.
    for (auto index = static_cast<std::size_t>(it - begin()) + 1; index < _size; ++index)
        _entries[index - 1] = _entries[index];
    --_size;
    _entries[_size] = {};
    return true;
}

} // namespace View::Data
