#pragma once

#include "core/data/Direction.h"
#include "core/data/Player.h"
#include "core/game/GameBoard.h"
#include "core/items/Arc.h"
#include "core/moves/IMove.h"

namespace Core::Moves
{

// Takes an arc that touches the player's island out of its field; the player ends on the node
// towards which it was pulled. Refers to board, player and arc without owning them.
class PullMove final : public IMove
{
public:
    PullMove(Game::GameBoard& gameBoard, Data::Player& player, Items::Arc& arc, Data::Direction dir)
        : _gameBoard(&gameBoard), _player(&player), _arc(&arc), _direction(dir)
    {
    }

    // The arc lies in a field that touches the player's island; the direction plays no part.
    bool IsValid() const override;
    bool Play() override;
    bool Undo() override { return false; }

    Items::Arc& Arc() const { return *_arc; }
    Data::Direction Direction() const { return _direction; }

private:
    Game::GameBoard* _gameBoard;
    Data::Player* _player;
    Items::Arc* _arc;
    Data::Direction _direction;
};

} // namespace Core::Moves
