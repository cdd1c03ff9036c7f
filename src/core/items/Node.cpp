/*
 * Answers a node's questions about its surroundings from two sources: plain coordinates for
 * direction and distance to another node, and the field map for neighbours and arcs. The map is
 * only read here; removal is handed to the field, which clears its entry at both ends.
 */
#include "core/items/Node.h"

#include "core/items/Arc.h"
#include "core/items/Field.h"

namespace Core::Items
{

Node::Node(Data::Point pos, bool final) : _position(pos), _final(final) {}

std::vector<Field*> Node::Connections() const
{
    std::vector<Field*> connections;
    for (const auto& [dir, field] : _fields)
        if (field->HasArc())
            connections.push_back(field);
    return connections;
}

Data::Direction Node::GetDirection(const Node& end) const
{
    Data::Point a = _position;
    Data::Point b = end.Position();
    if (a.x == b.x && a.y != b.y)
        return b.y > a.y ? Data::Direction::Up : Data::Direction::Down;
    if (a.y == b.y && a.x != b.x)
        return b.x > a.x ? Data::Direction::Right : Data::Direction::Left;
    return Data::Direction::None;
}

std::int32_t Node::GetDistance(const Node& end) const
{
    Data::Point d = end.Position() - _position;
    // From (3,0) to (0,0) this gives -3, which is why a field takes the absolute value.
    return d.x != 0 ? d.x : d.y;
}

bool Node::GetField(Data::Point pos, Data::Direction dir, Field*& field) const
{
    field = nullptr;
    if (dir == Data::Direction::Up || dir == Data::Direction::Right)
    {
        auto it = _fields.find(dir);
        if (it != _fields.end())
            field = it->second;
    }
    else if (dir == Data::Direction::Down || dir == Data::Direction::Left)
    {
        // With the node's own position, this matches a field that has the node as its connected
        // end: one from (0,0) up to (0,2) has the key ((0,2), Down).
        Data::PointDir key(pos, dir);
        for (const auto& [fieldDir, candidate] : _fields)
            if (candidate->ConnectedPointDir() == key)
            {
                field = candidate;
                break;
            }
    }
    return field != nullptr;
}

void Node::DisconnectField(Data::Direction dir)
{
    auto it = _fields.find(dir);
    // This erases the entry the iterator points at, so the iterator must not be used afterwards.
    if (it != _fields.end())
        it->second->DisconnectNodes();
}

bool Node::Equals(const IBoardItem* other) const
{
    const auto* node = dynamic_cast<const Node*>(other);
    return node != nullptr && Equals(*node);
}

} // namespace Core::Items
