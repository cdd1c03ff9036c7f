#include "core/moves/PullMove.h"

namespace Core::Moves
{

bool PullMove::IsValid() const
{
    const Items::Field* field = _arc->Field();
    return field != nullptr && _player->IsProximal(*field);
}

bool PullMove::Play()
{
    if (!IsValid())
        return false;
    Items::Field& field = *_arc->Field();
    if (!_gameBoard->Pull(*_arc))
        return false;
    // Along the field's axis this is the end the arc was pulled towards, whichever is the parent.
    _player->MoveTo(field.Root(_direction));
    return true;
}

} // namespace Core::Moves
