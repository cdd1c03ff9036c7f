#pragma once

#include "core/data/Island.h"
#include "core/items/Field.h"
#include "core/items/Node.h"

#include <memory>
#include <tsl/ordered_map.h>

namespace Core::Data
{

// Maps every node of a board to its island and keeps the map right as arcs are laid and pulled.
// Two nodes are connected exactly when they map to the same island object.
//
// Ownership: the set shares ownership of its islands with whoever took a share (GetShared). An
// island that drops out of the map (the parent's island after Connect, the old island in the
// cycle case of Disconnect) keeps its contents and lives on while a share of it is held, such as
// the player state's island between a move and the player's next MoveTo; otherwise it is freed.
// Get's reference stays valid until the island drops out of the map, so holders across moves
// take a share and fetch the island again after every move.
class IslandSet
{
public:
    IslandSet() = default;
    IslandSet(const IslandSet&) = delete;
    IslandSet& operator=(const IslandSet&) = delete;

    // The node's island; throws std::out_of_range for a node that is not in the set.
    Island& Get(const Items::Node& node) const { return *GetShared(node); }
    std::shared_ptr<Island> GetShared(const Items::Node& node) const;
    bool Contains(const Items::Node& node) const { return _islandMap.contains(&node); }
    // Puts the node on a new island of its own; throws std::logic_error for a node already in the
    // set.
    void Add(Items::Node& node);
    // After an arc was laid into field: the parent node's island joins the connected node's
    // island, which all their nodes then map to. Nothing changes when they already share one.
    void Connect(const Items::Field& field);
    // After the arc left field: when both nodes share an island it is split at the field; the
    // old object keeps the parent node's part and the connected node's part maps to a new island.
    void Disconnect(const Items::Field& field);
    // Both nodes map to the same island; false when either is not in the set.
    bool IsConnected(const Items::Node& start, const Items::Node& end) const;

private:
    // Keyed by identity: within one board each position holds one node.
    tsl::ordered_map<const Items::Node*, std::shared_ptr<Island>> _islandMap;
};

} // namespace Core::Data
