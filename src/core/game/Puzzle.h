#pragma once

#include "core/data/Direction.h"
#include "core/data/Player.h"
#include "core/data/PlayerState.h"
#include "core/data/Point.h"
#include "core/game/GameBoard.h"
#include "core/game/Level.h"
#include "core/items/Arc.h"
#include "core/items/Field.h"
#include "core/items/Node.h"
#include "core/moves/IMove.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Core::Game
{

// One play of one level: the board, the player, the arc the player holds, and the two actions.
//
// With a free hand the player may pull an arc that touches their island (pulls are free); with
// an arc held, they may push it into a free field of the same length that touches the island and
// that no occupied field crosses (each push counts one move). Calls that do not fit the state
// return false and change nothing. The puzzle keeps accepting moves after a win.
//
// The puzzle owns its board and player; everything it hands out (nodes, arcs, fields, player
// state) lives as long as the puzzle.
class Puzzle
{
public:
    // One pull the player may make now: the arc, and the direction to pull it, which decides the
    // node the player ends on (the end of the field lying in that direction).
    struct PullOption
    {
        Items::Arc* arc;
        Data::Direction direction;
    };

    // Takes the board (built by Builders::GameBoardBuilder) and stands the player on its start
    // node with the level record's saved counters. Throws std::invalid_argument for a null board
    // or a board without a start node.
    explicit Puzzle(std::unique_ptr<GameBoard> gameBoard);
    Puzzle(const Puzzle&) = delete;
    Puzzle& operator=(const Puzzle&) = delete;

    // Pulls the arc; the player ends on the node the arc is pulled towards. Fails for a null arc,
    // while an arc is held, and for an arc whose field does not touch the player's island.
    bool PullArc(Items::Arc* arc, Data::Direction pullDir);
    // A swipe from the node at nodePos in pullDir pulls the arc lying behind the node, on the
    // side opposite to pullDir.
    bool PullArc(Data::Point nodePos, Data::Direction pullDir);
    // Pushes the held arc into the field. Fails for a null field, with a free hand, and for a
    // field that cannot take the arc or does not touch the player's island; the arc stays held.
    bool PushArc(Items::Field* field);
    // The field leaving the node at nodePos in pushDir (either end of a field names it).
    bool PushArc(Data::Point nodePos, Data::Direction pushDir);

    // Every pull PullArc would accept now, each arc towards both ends of its field (its field's
    // direction first), in the order of the player island's fields; empty while an arc is held.
    std::vector<PullOption> PullOptions() const;
    // Every field PushArc would accept now (the player state's push fields); empty with a free
    // hand. Refilled on every move.
    const Items::FieldSet& PushOptions() const { return _player->PlayerState().PushFields(); }

    Items::Arc* PulledArc() const { return _pulledArc; }
    // The direction of the pull that produced the held arc; None with a free hand.
    Data::Direction PulledDirection() const { return _pulledDirection; }
    bool IsPulled() const { return _pulledArc != nullptr; }

    Items::Node* StartNode() const { return _gameBoard->StartNode(); }
    const Level& Metadata() const { return _gameBoard->Metadata(); }
    Data::Point BoardSize() const { return _gameBoard->Size(); }
    bool Win() const { return _player->Win(); }
    std::int64_t NumMoves() const { return _player->NumMoves(); }
    std::int64_t MovesBestScore() const { return _player->MovesBestScore(); }
    const Data::PlayerState& PlayerState() const { return _player->PlayerState(); }
    const GameBoard& Board() const { return *_gameBoard; }
    // Every move that succeeded, in the order played; a record only.
    const std::vector<std::unique_ptr<Moves::IMove>>& MoveHistory() const { return _moveHistory; }

private:
    std::unique_ptr<GameBoard> _gameBoard;
    std::unique_ptr<Data::Player> _player;
    std::vector<std::unique_ptr<Moves::IMove>> _moveHistory;
    Items::Arc* _pulledArc = nullptr;
    Data::Direction _pulledDirection = Data::Direction::None;
};

} // namespace Core::Game
