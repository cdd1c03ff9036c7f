#include "core/game/Grid.h"

#include <cstdint>
#include <limits>

namespace Core::Game
{

namespace
{

constexpr std::int64_t MaxExtent = std::numeric_limits<std::int32_t>::max();

Data::Point NodePosition(const Items::Node* node) { return node->Position(); }

} // namespace

bool Grid::FitsExtent(Data::Point pos) const
{
    if (_nodes.empty())
        return true;
    std::int64_t minX = pos.x, maxX = pos.x, minY = pos.y, maxY = pos.y;
    for (const Items::Node* node : _nodes)
    {
        Data::Point p = node->Position();
        minX = p.x < minX ? p.x : minX;
        maxX = p.x > maxX ? p.x : maxX;
        minY = p.y < minY ? p.y : minY;
        maxY = p.y > maxY ? p.y : maxY;
    }
    return maxX - minX <= MaxExtent && maxY - minY <= MaxExtent;
}

Grid::Grid() : _fieldBuilder(std::make_unique<Builders::FieldBuilder>()) {}

Data::Point Grid::Size() const
{
    Data::Point::Extent e = Data::Point::BoundaryWide(_nodes, NodePosition);
    return {static_cast<std::int32_t>(e.x), static_cast<std::int32_t>(e.y)};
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
    if (!FitsExtent(pos))
        return false;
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
    std::unique_ptr<Items::Node> node = std::move(it->second);
    _nodeMap.erase(it);
    _nodes.erase(node.get());
    _fieldBuilder->DestroyFields(*node);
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
