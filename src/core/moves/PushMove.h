#pragma once

#include "core/data/Player.h"
#include "core/game/GameBoard.h"
#include "core/items/Arc.h"
#include "core/items/Field.h"
#include "core/moves/IMove.h"

namespace Core::Moves
{

// Lays the held arc into a free field that touches the player's island; the player ends on the
// field's parent node. Refers to board, player, arc and field without owning them.
class PushMove final : public IMove
{
public:
    PushMove(Game::GameBoard& gameBoard, Data::Player& player, Items::Arc& arc, Items::Field& field)
        : _gameBoard(&gameBoard), _player(&player), _arc(&arc), _field(&field)
    {
    }

    // The arc is held, the field touches the player's island, and the field can take the arc
    // (free, of the arc's length, no crossing field occupied).
    bool IsValid() const override;
    bool Play() override;
    bool Undo() override { return false; }

    Items::Arc& Arc() const { return *_arc; }
    Items::Field& Field() const { return *_field; }

private:
    Game::GameBoard* _gameBoard;
    Data::Player* _player;
    Items::Arc* _arc;
    Items::Field* _field;
};

} // namespace Core::Moves
