#include "core/moves/PushMove.h"

namespace Core::Moves
{

bool PushMove::IsValid() const
{
    return _arc->IsPulled() && _player->IsProximal(*_field) && _field->ValidPlacement(*_arc);
}

bool PushMove::Play()
{
    if (!IsValid() || !_gameBoard->Push(*_arc, *_field))
        return false;
    // The field touched the player's island and now joins it; the best-score rule runs here.
    _player->MoveTo(_field->ParentNode());
    return true;
}

} // namespace Core::Moves
