#pragma once

namespace Core::Moves
{

// One player action on a board: a pull or a push.
class IMove
{
public:
    virtual ~IMove() = default;

    // The move may be played now.
    virtual bool IsValid() const = 0;
    // Plays the move; false when it is not valid, and then nothing changes.
    virtual bool Play() = 0;
    // The game has no undo: always false, changing nothing.
    virtual bool Undo() = 0;

protected:
    IMove() = default;
    IMove(const IMove&) = default;
    IMove& operator=(const IMove&) = default;
};

} // namespace Core::Moves
