/*
 * Derives the player's surroundings from the node last moved to, looking its island up in the
 * board's island set on each read. MoveTo stores the node and rebuilds the player and non-player
 * sets. UpdatePush is a separate step that sorts the fields for a given arc, so its sets stay as
 * they were until it is called again.
 */
#include "core/data/PlayerState.h"

#include "core/game/GameBoard.h"

#include <algorithm>
#include <stdexcept>

namespace Core::Data
{

namespace
{

// to = every member of from that is not in without, in from's order.
template <typename Set> void FillDifference(Set& to, const Set& from, const Set& without)
{
    // Only adds, so callers clear the target first; from {A, B, C} without {B} it gets A, then C.
    for (auto* item : from)
        if (!without.contains(item))
            to.insert(item);
}

} // namespace

PlayerState::PlayerState(const Game::GameBoard& gameBoard)
    : _islandSet(gameBoard.IslandSet()), _nodes(gameBoard.Nodes()), _fields(gameBoard.Fields()),
      _arcs(gameBoard.AllArcs())
{
}

void PlayerState::MoveTo(Items::Node& node)
{
    _pullPosition = node.Position();
    // Must be set before UpdateState, which finds the island through it.
    _playerNode = &node;
    UpdateState();
}

const Island& PlayerState::PlayerIsland() const
{
    if (_playerNode == nullptr)
        throw std::logic_error("PlayerState: the player stands on no node yet");
    return _islandSet.Get(*_playerNode);
}

bool PlayerState::Contains(const Items::Node& node) const
{
    // The null test comes first because PlayerIsland throws without a node.
    return _playerNode != nullptr && PlayerIsland().Contains(node);
}

bool PlayerState::IsFinal() const
{
    return _playerNode != nullptr && PlayerIsland().IsFinal();
}

void PlayerState::UpdateState()
{
    _playerNodes.clear();
    _playerArcs.clear();
    _nonPlayerNodes.clear();
    _nonPlayerArcs.clear();

    const Island& island = PlayerIsland();
    _playerNodes = island.ConnectedNodes();
    FillDifference(_nonPlayerNodes, _nodes, _playerNodes);
    for (Items::Field* field : island.Inskirts())
        _playerArcs.insert(field->Arc());
    FillDifference(_nonPlayerArcs, _arcs, _playerArcs);
}

void PlayerState::UpdatePush(const Items::Arc* pullArc)
{
    _pushFields.clear();
    _nonPushFields.clear();
    if (pullArc == nullptr)
    {
        _nonPushFields = _fields;
        return;
    }
    for (Items::Field* field : PlayerIsland().Outskirts())
        if (field->ValidPlacement(*pullArc))
            _pushFields.insert(field);
    FillDifference(_nonPushFields, _fields, _pushFields);
}

std::vector<Items::Node*> PlayerState::PushPath(Items::Node& start, Items::Node& end) const
{
    std::vector<Items::Node*> path;
    if (!Contains(start) || !Contains(end))
        return path;
    Items::NodeSet visited;
    Island::FindPath(start, end, visited, path);
    // The search leaves the path end first; callers expect it start first.
    std::reverse(path.begin(), path.end());
    return path;
}

} // namespace Core::Data
