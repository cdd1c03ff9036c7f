/*
 * Plays a level as alternating pulls and pushes. Both actions build a move and hand it to the
 * player; only if it is accepted do they record it, refresh the push fields and change the held
 * arc. The overloads that take a position look up the arc or field and delegate.
 */
#include "core/game/Puzzle.h"

#include "core/data/DirectionExtensions.h"
#include "core/moves/PullMove.h"
#include "core/moves/PushMove.h"

#include <stdexcept>

namespace Core::Game
{

namespace
{

// Runs inside the initializer list, so a null board throws before the player's initializer
// dereferences it.
std::unique_ptr<GameBoard> NotNull(std::unique_ptr<GameBoard> gameBoard)
{
    if (gameBoard == nullptr)
        throw std::invalid_argument("Puzzle: no game board");
    return gameBoard;
}

} // namespace

// The player is built on the board, so _gameBoard must stay declared before _player.
Puzzle::Puzzle(std::unique_ptr<GameBoard> gameBoard)
    : _gameBoard(NotNull(std::move(gameBoard))), _player(std::make_unique<Data::Player>(*_gameBoard))
{
}

bool Puzzle::PullArc(Items::Arc* arc, Data::Direction pullDir)
{
    if (arc == nullptr || IsPulled())
        return false;
    auto move = std::make_unique<Moves::PullMove>(*_gameBoard, *_player, *arc, pullDir);
    if (!_player->PlayMove(*move))
        return false;
    _moveHistory.push_back(std::move(move));
    _player->PlayerState().UpdatePush(arc);
    _pulledArc = arc;
    _pulledDirection = pullDir;
    return true;
}

bool Puzzle::PullArc(Data::Point nodePos, Data::Direction pullDir)
{
    // Pulling Right from a node looks up the arc on its Left. If none is found, the null check in
    // the other overload returns false.
    return PullArc(_gameBoard->GetArcAt(nodePos, Data::DirectionExtensions::Opposite(pullDir)), pullDir);
}

bool Puzzle::PushArc(Items::Field* field)
{
    if (field == nullptr || !IsPulled())
        return false;
    auto move = std::make_unique<Moves::PushMove>(*_gameBoard, *_player, *_pulledArc, *field);
    if (!_player->PlayMove(*move))
        return false;
    _moveHistory.push_back(std::move(move));
    _player->PlayerState().UpdatePush(nullptr);
    _pulledArc = nullptr;
    _pulledDirection = Data::Direction::None;
    return true;
}

bool Puzzle::PushArc(Data::Point nodePos, Data::Direction pushDir)
{
    return PushArc(_gameBoard->GetFieldAt(nodePos, pushDir));
}

std::vector<Puzzle::PullOption> Puzzle::PullOptions() const
{
    std::vector<PullOption> options;
    if (IsPulled())
        return options;
    for (Items::Field* field : _player->PlayerState().PlayerIsland().Inskirts())
    {
        // The same test PullArc makes; the direction plays no part in it.
        if (!Moves::PullMove(*_gameBoard, *_player, *field->Arc(), field->Direction()).IsValid())
            continue;
        // One validity test covers both entries, so options come in pairs.
        options.push_back({field->Arc(), field->Direction()});
        options.push_back({field->Arc(), Data::DirectionExtensions::Opposite(field->Direction())});
    }
    return options;
}

} // namespace Core::Game
