#pragma once

#include "core/data/Island.h"
#include "core/items/Field.h"
#include "core/items/Node.h"

#include <memory>
#include <tsl/ordered_map.h>
#include <unordered_map>

namespace Core::Data
{

// Maps every node of a board to its island and keeps the map right as arcs are laid and pulled.
// Two nodes are connected exactly when they map to the same island object.
//
// Ownership: the set owns its islands. An island that drops out of the map (the parent node's
// island after Connect, the old island in the cycle case of Disconnect) is destroyed at once, so
// a reference from Get is good only until the next Connect or Disconnect: holders fetch the
// island again after every move. Nodes are keyed by identity (each position of a board holds
// one node).
class IslandSet
{
public:
    IslandSet() = default;
    IslandSet(const IslandSet&) = delete;
    IslandSet& operator=(const IslandSet&) = delete;

    // The node's island; throws std::out_of_range for a node that is not in the set.
    Island& Get(const Items::Node& node) { return *Find(node); }
    const Island& Get(const Items::Node& node) const { return *Find(node); }
    bool Contains(const Items::Node& node) const { return _islandMap.contains(&node); }
    // Puts the node on a new island of its own; throws std::logic_error for a node already in the
    // set.
    void Add(Items::Node& node);
    // After an arc was laid into field: the parent node's island joins the connected node's
    // island, which all their nodes then map to. Nothing changes when they already share one.
    void Connect(const Items::Field& field);
    // After the arc left field: when both nodes share an island it is split at the field; the
    // old object keeps the parent node's part and the connected node's part maps to a new island.
    // When the field lay on a cycle the new island holds the whole group and the old one is gone.
    void Disconnect(const Items::Field& field);
    // Both nodes map to the same island; false when either is not in the set.
    bool IsConnected(const Items::Node& start, const Items::Node& end) const;
    // The number of distinct islands.
    std::size_t IslandCount() const { return _islands.size(); }

private:
    Island* Find(const Items::Node& node) const;
    Island& Adopt(std::unique_ptr<Island> island);
    void Drop(const Island& island) { _islands.erase(&island); }

    tsl::ordered_map<const Items::Node*, Island*, Items::IdentityHash<Items::Node>,
                     Items::IdentityEqual<Items::Node>>
        _islandMap;
    // Owner of every island in the map.
    std::unordered_map<const Island*, std::unique_ptr<Island>> _islands;
};

} // namespace Core::Data
