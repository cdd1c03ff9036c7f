/*
 * Stores nodes by position and keeps the node set, the fields and the bounding box in step with
 * them. AddNode makes all its checks first and only then changes state. RemoveNode refuses a node
 * whose fields hold an arc, then takes it out of the same places. Field and arc lookups go through
 * the field builder.
 */
#include "core/game/Grid.h"

#include <algorithm>
#include <limits>

namespace Core::Game
{

Grid::Bounds Grid::Bounds::With(Data::Point p) const
{
    // The first point is both minimum and maximum, so a single node has extent (0,0).
    if (Empty())
        return {p.x, p.x, p.y, p.y};
    return {std::min<std::int64_t>(minX, p.x), std::max<std::int64_t>(maxX, p.x),
            std::min<std::int64_t>(minY, p.y), std::max<std::int64_t>(maxY, p.y)};
}

bool Grid::Bounds::FitsExtent() const
{
    // Size narrows the extent to 32 bits, so it must fit: x from -2000000000 to 2000000000 spans
    // 4000000000, above 2147483647, and is refused. The 64-bit bounds hold that difference without
    // overflow.
    constexpr std::int64_t maxExtent = std::numeric_limits<std::int32_t>::max();
    return Empty() || (maxX - minX <= maxExtent && maxY - minY <= maxExtent);
}

void Grid::RecomputeBounds()
{
    _bounds = {};
    for (const Items::Node* node : _nodes)
        _bounds = _bounds.With(node->Position());
}

Grid::Grid() : _fieldBuilder(std::make_unique<Builders::FieldBuilder>()) {}

Data::Point Grid::Size() const
{
    if (_bounds.Empty())
        return Data::Point::Zero;
    return {static_cast<std::int32_t>(_bounds.maxX - _bounds.minX),
            static_cast<std::int32_t>(_bounds.maxY - _bounds.minY)};
}

Items::Node* Grid::NodeAt(Data::Point pos, const Items::NodeMap& nodeMap)
{
    auto it = nodeMap.find(pos);
    return it != nodeMap.end() ? it->second.get() : nullptr;
}

bool Grid::AddNode(std::unique_ptr<Items::Node> node)
{
    if (node == nullptr)
        return false;
    Data::Point pos = node->Position();
    if (HasNodeAt(pos) || _fieldBuilder->IsInsideField(pos))
        return false;
    // Tried on a copy, so a refused node leaves the old bounds in place.
    Bounds bounds = _bounds.With(pos);
    if (!bounds.FitsExtent())
        return false;
    _bounds = bounds;
    Items::Node& added = *node;
    _nodeMap.emplace(pos, std::move(node));
    _nodes.insert(&added);
    _fieldBuilder->BuildFields(added, _nodeMap);
    return true;
}

bool Grid::RemoveNode(Data::Point pos)
{
    auto it = _nodeMap.find(pos);
    if (it == _nodeMap.end())
        return false;
    for (const auto& [dir, field] : it->second->Fields())
        if (field->HasArc())
            return false;
    // Keeps the node alive until its fields are destroyed; erasing the map entry would otherwise
    // delete it.
    std::unique_ptr<Items::Node> node = std::move(it->second);
    _nodeMap.erase(it);
    _nodes.erase(node.get());
    _fieldBuilder->DestroyFields(*node);
    // With only widens a box, so shrinking it takes a fresh pass over the remaining nodes.
    RecomputeBounds();
    return true;
}

Items::Field* Grid::GetFieldAt(Data::Point fieldPos, Data::Direction fieldDir) const
{
    return _fieldBuilder->GetFieldAt(fieldPos, fieldDir);
}

Items::Arc* Grid::GetArcAt(Data::Point arcPos, Data::Direction arcDir) const
{
    Items::Field* field = GetFieldAt(arcPos, arcDir);
    return field != nullptr ? field->Arc() : nullptr;
}

} // namespace Core::Game
