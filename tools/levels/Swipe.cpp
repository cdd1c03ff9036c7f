/*
 * Turns a swipe into a pull or a push according to whether the puzzle already holds an arc, and
 * sets up a level by playing its start pull through that same path. The solver's callers thus get
 * a puzzle that may already have an arc in hand.
 */
#include "tools/levels/Swipe.h"

#include "core/builders/GameBoardBuilder.h"
#include "core/game/Level.h"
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
        // Only the push is checked against the island here; a pull goes straight to PullArc.
        if (!OnPlayerIsland(puzzle, swipe.Point()))
            return SwipeResult::Refused;
        return puzzle.PushArc(swipe.Point(), swipe.Direction()) ? SwipeResult::Pushed : SwipeResult::Refused;
    }
    return puzzle.PullArc(swipe.Point(), swipe.Direction()) ? SwipeResult::Pulled : SwipeResult::Refused;
}

std::unique_ptr<Core::Game::Puzzle> SetUpPuzzle(const Core::Game::Level& level)
{
    auto board = Core::Builders::GameBoardBuilder::BuildBoard(level);
    if (!board)
        return nullptr;
    auto puzzle = std::make_unique<Core::Game::Puzzle>(std::move(board));
    // The result is dropped on purpose: callers that care ask IsPulled() afterwards.
    if (level.StartPull() != Core::Data::Direction::None)
        PlaySwipe(*puzzle, {puzzle->StartNode()->Position(), level.StartPull()});
    return puzzle;
}

} // namespace Tools::Levels
