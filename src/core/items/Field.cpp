/*
 * Ties two facing nodes together and keeps that link consistent from both sides. The constructor
 * settles length, direction and both end keys, then registers the field with each node under the
 * direction in which it leaves that node; DisconnectNodes undoes the registration. The arc pointer
 * is separate state: together with the arcs in crossing fields it decides whether an arc may be
 * laid here.
 */
#include "core/items/Field.h"

#include "core/data/DirectionExtensions.h"
#include "core/items/Arc.h"
#include "core/items/Node.h"

#include <stdexcept>

namespace Core::Items
{

namespace
{

// |length|; INT32_MIN wraps to itself like all point arithmetic.
std::int32_t AbsLength(std::int32_t length)
{
    // Negating as unsigned avoids signed overflow; -3 becomes 3.
    return length < 0 ? static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(length)) : length;
}

} // namespace

Field::Field(std::int32_t length, Node& parentNode, Node& connectedNode)
    : _length(AbsLength(length)), _direction(parentNode.GetDirection(connectedNode)),
      _pointDir(parentNode.Position(), _direction),
      _connectedPointDir(connectedNode.Position(), Data::DirectionExtensions::Opposite(_direction)),
      _parentNode(&parentNode), _connectedNode(&connectedNode)
{
    if (_direction == Data::Direction::None)
        throw std::invalid_argument("Field: " + parentNode.ToString() + " and " + connectedNode.ToString() +
                                    " do not face each other on a row or column");
    Data::Direction back = _connectedPointDir.Direction();
    // Both slots are tested before either is filled, so a throw leaves both nodes as they were.
    // For nodes (0,0) and (3,0) the slots are Right on the first and Left on the second.
    if (parentNode._fields.contains(_direction) || connectedNode._fields.contains(back))
        throw std::logic_error("Field: " + ToString() + " would give a node a second field in one direction");
    parentNode._fields.insert(_direction, this);
    connectedNode._fields.insert(back, this);
}

Data::Point Field::Position() const
{
    return _parentNode->Position();
}

Data::Point Field::ConnectedPosition() const
{
    return _connectedNode->Position();
}

bool Field::ValidPlacement(const Items::Arc& arc) const
{
    if (_arc != nullptr || _length != arc.Length())
        return false;
    for (const Field* crossing : _overlap)
        if (crossing->HasArc())
            return false;
    return true;
}

void Field::DisconnectArc(const Items::Arc& /*arc*/)
{
    _arc = nullptr;
}

void Field::DisconnectNodes()
{
    auto erase = [this](Node& node, Data::Direction dir)
    {
        auto it = node._fields.find(dir);
        // Another field may have taken this slot since, and its entry must stay; this also makes a
        // second call harmless.
        if (it != node._fields.end() && it->second == this)
            node._fields.erase(it);
    };
    erase(*_parentNode, _direction);
    erase(*_connectedNode, _connectedPointDir.Direction());
}

Node& Field::Root(Data::Direction dir) const
{
    // For a field from (0,0) to (3,0), Right gives (3,0); Left, and also Up, Down or None, gives
    // (0,0).
    return dir == _direction ? *_connectedNode : *_parentNode;
}

bool Field::ContainsNode(const Node& node) const
{
    return node == *_parentNode || node == *_connectedNode;
}

bool Field::Equals(const IBoardItem* other) const
{
    const auto* field = dynamic_cast<const Field*>(other);
    return field != nullptr && Equals(*field);
}

std::string Field::ToString() const
{
    return _parentNode->Position().ToString() + " -> " + _connectedNode->Position().ToString() + " [" +
           std::to_string(_length) + "]";
}

} // namespace Core::Items
