#pragma once

#include "core/data/PlayerState.h"
#include "core/items/Field.h"
#include "core/items/Node.h"

#include <cstdint>

namespace Core::Game
{
class GameBoard;
}

namespace Core::Moves
{
class IMove;
}

namespace Core::Data
{

// The person playing one level: the island they stand on, the moves spent and the best score.
// Refers to the board without owning it.
class Player
{
public:
    // Stands the player on the board's start node, then takes the saved counters from the
    // board's level record. The board must have a start node (std::invalid_argument otherwise).
    explicit Player(const Game::GameBoard& gameBoard);
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // Moves the player onto node's island and applies the best-score rule: on a win whose count
    // (NumMoves + 1, the push being played) beats the best, or with no best yet, that count
    // becomes the best.
    void MoveTo(Items::Node& node);
    // The field touches the player's island.
    bool IsProximal(const Items::Field& field) const;
    // Plays the move; a successful push adds one to NumMoves, pulls are free.
    bool PlayMove(Moves::IMove& move);

    Data::PlayerState& PlayerState() { return _playerState; }
    const Data::PlayerState& PlayerState() const { return _playerState; }
    // Moves spent on the level, saved plays included.
    std::int64_t NumMoves() const { return _numMoves; }
    // The fewest moves the level was won with; 0 when it has not been won.
    std::int64_t MovesBestScore() const { return _movesBestScore; }
    // The player's island holds the final node.
    bool Win() const { return _playerState.IsFinal(); }

private:
    Data::PlayerState _playerState;
    std::int64_t _numMoves = 0;
    std::int64_t _movesBestScore = 0;
};

} // namespace Core::Data
