#include "tools/levels/Swipe.h"

#include "core/game/Puzzle.h"

namespace Tools::Levels
{

bool OnPlayerIsland(const Core::Game::Puzzle& puzzle, Core::Data::Point pos)
{
    for (const Core::Items::Node* node : puzzle.PlayerState().PlayerNodes())
        if (node->Position() == pos)
            return true;
    return false;
}

SwipeResult PlaySwipe(Core::Game::Puzzle& puzzle, Core::Data::PointDir swipe)
{
    if (puzzle.IsPulled())
    {
        if (!OnPlayerIsland(puzzle, swipe.Point()))
            return SwipeResult::Refused;
        return puzzle.PushArc(swipe.Point(), swipe.Direction()) ? SwipeResult::Pushed : SwipeResult::Refused;
    }
    return puzzle.PullArc(swipe.Point(), swipe.Direction()) ? SwipeResult::Pulled : SwipeResult::Refused;
}

} // namespace Tools::Levels
