#include "core/data/IslandSet.h"

#include <stdexcept>

namespace Core::Data
{

std::shared_ptr<Island> IslandSet::GetShared(const Items::Node& node) const
{
    auto it = _islandMap.find(&node);
    if (it == _islandMap.end())
        throw std::out_of_range("IslandSet: node " + node.ToString() + " is not on this board");
    return it->second;
}

void IslandSet::Add(Items::Node& node)
{
    if (Contains(node))
        throw std::logic_error("IslandSet: node " + node.ToString() + " is already on an island");
    _islandMap.insert({&node, std::make_shared<Island>(node)});
}

void IslandSet::Connect(const Items::Field& field)
{
    std::shared_ptr<Island> parentIsland = GetShared(field.ParentNode());
    std::shared_ptr<Island> connectedIsland = GetShared(field.ConnectedNode());
    if (parentIsland == connectedIsland)
        return;
    parentIsland->Join(*connectedIsland);
    for (const Items::Node* node : connectedIsland->ConnectedNodes())
        _islandMap[node] = connectedIsland;
}

void IslandSet::Disconnect(const Items::Field& field)
{
    std::shared_ptr<Island> island = GetShared(field.ParentNode());
    if (island != GetShared(field.ConnectedNode()))
        return;
    std::shared_ptr<Island> split = island->Split(field);
    for (const Items::Node* node : split->ConnectedNodes())
        _islandMap[node] = split;
}

bool IslandSet::IsConnected(const Items::Node& start, const Items::Node& end) const
{
    auto a = _islandMap.find(&start);
    auto b = _islandMap.find(&end);
    return a != _islandMap.end() && b != _islandMap.end() && a->second == b->second;
}

} // namespace Core::Data
