/*
 * Keeps the node-to-island map and the owning collection in step: laying an arc merges two
 * islands, pulling one splits an island. Nodes are remapped before an island is dropped, so no map
 * entry is left pointing at a destroyed one.
 */
#include "core/data/IslandSet.h"

#include <stdexcept>

namespace Core::Data
{

Island* IslandSet::Find(const Items::Node& node) const
{
    auto it = _islandMap.find(&node);
    if (it == _islandMap.end())
        throw std::out_of_range("IslandSet: node " + node.ToString() + " is not on this board");
    return it->second;
}

Island& IslandSet::Adopt(std::unique_ptr<Island> island)
{
    // The reference is taken first because the move empties the pointer; the island itself stays
    // at the same address.
    Island& adopted = *island;
    _islands.emplace(&adopted, std::move(island));
    return adopted;
}

void IslandSet::Add(Items::Node& node)
{
    if (Contains(node))
        throw std::logic_error("IslandSet: node " + node.ToString() + " is already on an island");
    _islandMap.insert({&node, &Adopt(std::make_unique<Island>(node))});
}

void IslandSet::Connect(const Items::Field& field)
{
    Island& parentIsland = Get(field.ParentNode());
    Island& connectedIsland = Get(field.ConnectedNode());
    if (&parentIsland == &connectedIsland)
        return;
    // With the parent on {A, B} and the connected node on {C}, C's island becomes {C, A, B}, then
    // A and B are remapped to it.
    parentIsland.Join(connectedIsland);
    // The connected island's own nodes map to it already.
    for (const Items::Node* node : parentIsland.ConnectedNodes())
        _islandMap[node] = &connectedIsland;
    Drop(parentIsland);
}

void IslandSet::Disconnect(const Items::Field& field)
{
    Island& island = Get(field.ParentNode());
    if (&island != &Get(field.ConnectedNode()))
        return;
    // Split walks the remaining arcs, so field must already be empty, or both parts would hold the
    // whole group.
    Island& split = Adopt(island.Split(field));
    for (const Items::Node* node : split.ConnectedNodes())
        _islandMap[node] = &split;
    // On a cycle the new island took every node, the parent's too.
    if (_islandMap[&field.ParentNode()] != &island)
        Drop(island);
}

bool IslandSet::IsConnected(const Items::Node& start, const Items::Node& end) const
{
    auto a = _islandMap.find(&start);
    auto b = _islandMap.find(&end);
    // The end checks keep two unknown nodes from counting as connected.
    return a != _islandMap.end() && b != _islandMap.end() && a->second == b->second;
}

} // namespace Core::Data
