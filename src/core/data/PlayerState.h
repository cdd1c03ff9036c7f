#pragma once

#include "core/data/Island.h"
#include "core/data/IslandSet.h"
#include "core/data/Point.h"
#include "core/items/Arc.h"
#include "core/items/Field.h"
#include "core/items/Node.h"

#include <vector>

namespace Core::Game
{
class GameBoard;
}

namespace Core::Data
{

// The player's island and the sets derived from it after every move: the nodes and arcs that
// belong to the player or not, and the fields the held arc may be pushed into or not.
//
// It refers to the board's island set and items without owning them, so it must not outlive the
// board. The copies of the board's nodes, fields and arcs are taken at construction and never
// change; the arc copy keeps every arc of the level also while one is held. All sets keep the
// board's order and are keyed by identity (see Items::ItemSet); the derived sets are cleared and
// refilled in place on every move, so callers must not keep them across a move.
//
// The player's island is looked up from the node the player last moved to whenever it is read:
// the island set destroys islands that drop out of its map, and this never holds on to one.
class PlayerState
{
public:
    explicit PlayerState(const Game::GameBoard& gameBoard);
    PlayerState(const PlayerState&) = delete;
    PlayerState& operator=(const PlayerState&) = delete;

    // Puts the player on node's island, records its position as PullPosition, and refills the
    // player and non-player sets.
    void MoveTo(Items::Node& node);
    // The player's island contains the node (false before the first MoveTo).
    bool Contains(const Items::Node& node) const;
    // The player's island holds the final node (false before the first MoveTo).
    bool IsFinal() const;
    // The island of the node the player last moved to; throws std::logic_error before the first
    // MoveTo.
    const Island& PlayerIsland() const;
    // Fills the push sets for the held arc: the free fields touching the player's island that
    // can take it. A null arc empties PushFields and puts every field in NonPushFields. Both push
    // sets stay empty until the first call (the puzzle calls it after every move).
    void UpdatePush(const Items::Arc* pullArc);
    // The chain of player nodes joined by arcs from start to end, start first (the first route
    // the depth-first search finds, not always the shortest); empty when either node is off the
    // player's island.
    std::vector<Items::Node*> PushPath(Items::Node& start, Items::Node& end) const;

    const Items::NodeSet& PlayerNodes() const { return _playerNodes; }
    const Items::FieldSet& PushFields() const { return _pushFields; }
    const Items::ArcSet& PlayerArcs() const { return _playerArcs; }
    const Items::NodeSet& NonPlayerNodes() const { return _nonPlayerNodes; }
    const Items::FieldSet& NonPushFields() const { return _nonPushFields; }
    const Items::ArcSet& NonPlayerArcs() const { return _nonPlayerArcs; }
    // The position of the node the player last moved to.
    Point PullPosition() const { return _pullPosition; }

private:
    void UpdateState();

    const IslandSet& _islandSet;
    Items::Node* _playerNode = nullptr;
    Items::NodeSet _nodes;
    Items::FieldSet _fields;
    Items::ArcSet _arcs;
    Items::NodeSet _playerNodes;
    Items::FieldSet _pushFields;
    Items::ArcSet _playerArcs;
    Items::NodeSet _nonPlayerNodes;
    Items::FieldSet _nonPushFields;
    Items::ArcSet _nonPlayerArcs;
    Point _pullPosition;
};

} // namespace Core::Data
