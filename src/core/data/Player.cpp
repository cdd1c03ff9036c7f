/*
 * Keeps a player's move count and best score in step with the island they stand on: PlayMove runs
 * a move and counts successful pushes, while MoveTo refreshes the island state and settles the
 * best score on a win.
 */
#include "core/data/Player.h"

#include "core/game/GameBoard.h"
#include "core/moves/IMove.h"
#include "core/moves/PushMove.h"

#include <limits>
#include <stdexcept>

namespace Core::Data
{

namespace
{

// Counters stop at the largest value instead of overflowing.
std::int64_t Increment(std::int64_t count)
{
    return count < std::numeric_limits<std::int64_t>::max() ? count + 1 : count;
}

Items::Node& StartNodeOf(const Game::GameBoard& gameBoard)
{
    if (gameBoard.StartNode() == nullptr)
        throw std::invalid_argument("Player: the board has no start node");
    return *gameBoard.StartNode();
}

} // namespace

Player::Player(const Game::GameBoard& gameBoard) : _playerState(gameBoard)
{
    // The saved counters are loaded after this move: if the start island already wins, MoveTo
    // writes a best score of 1, which the saved one must replace.
    MoveTo(StartNodeOf(gameBoard));
    _numMoves = _numMoves + gameBoard.Metadata().Moves();
    _movesBestScore = gameBoard.Metadata().MovesBestScore();
}

void Player::MoveTo(Items::Node& node)
{
    _playerState.MoveTo(node);
    // PlayMove counts a push only after Play returns, hence the extra one: with 4 moves and a best
    // of 6 the best becomes 5, while 6 moves leave it at 6.
    if (Win() && (_numMoves < _movesBestScore || _movesBestScore == 0))
        _movesBestScore = Increment(_numMoves);
}

bool Player::IsProximal(const Items::Field& field) const
{
    return _playerState.Contains(field.ParentNode()) || _playerState.Contains(field.ConnectedNode());
}

bool Player::PlayMove(Moves::IMove& move)
{
    bool result = move.Play();
    if (result && dynamic_cast<const Moves::PushMove*>(&move) != nullptr)
        _numMoves = Increment(_numMoves);
    return result;
}

} // namespace Core::Data
