#include "ToolLevels.h"
#include "core/builders/GameBoardBuilder.h"
#include "core/game/LevelParser.h"
#include "core/game/Puzzle.h"
#include "tools/levels/Solver.h"
#include "tools/levels/Swipe.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{

using Core::Data::PointDir;
using Tools::Levels::PlaySwipe;
using Tools::Levels::SwipeResult;

// Depth-first through every pull and push, with no memory of states seen: whether some sequence
// of at most `pushes` pushes wins from here (free hand). The puzzle is left as it was found
// unless a win is found.
bool WinsWithin(Core::Game::Puzzle& puzzle, int pushes)
{
    if (puzzle.Win())
        return true;
    if (pushes == 0)
        return false;
    std::vector<PointDir> pulls;
    for (const Core::Items::Arc* arc : puzzle.PlayerState().PlayerArcs())
    {
        const Core::Items::Field& field = *arc->Field();
        pulls.push_back(field.ConnectedPointDir().Opposite());
        pulls.push_back(field.PointDir().Opposite());
    }
    std::vector<const Core::Items::Field*> fields(puzzle.Board().Fields().begin(),
                                                  puzzle.Board().Fields().end());
    for (PointDir pull : pulls)
    {
        if (PlaySwipe(puzzle, pull) != SwipeResult::Pulled)
            continue;
        for (const Core::Items::Field* field : fields)
        {
            for (PointDir push : {field->PointDir(), field->ConnectedPointDir()})
            {
                if (PlaySwipe(puzzle, push) != SwipeResult::Pushed)
                    continue;
                if (WinsWithin(puzzle, pushes - 1))
                    return true;
                EXPECT_EQ(PlaySwipe(puzzle, push.Opposite()), SwipeResult::Pulled);
            }
        }
        EXPECT_EQ(PlaySwipe(puzzle, pull.Opposite()), SwipeResult::Pushed);
    }
    return false;
}

// The search with memory and this one without agree: nothing wins with a push fewer than the
// solver's minimum, and something wins with exactly that many.
void ExpectExactMinimum(const Core::Game::Level& level)
{
    Tools::Levels::Solution solution = Tools::Levels::Solve(level);
    ASSERT_EQ(solution.outcome, Tools::Levels::Solution::Outcome::Solved) << level.Name();
    ASSERT_EQ(level.StartPull(), Core::Data::Direction::None) << "the search below starts with a free hand";
    Core::Game::Puzzle below(Core::Builders::GameBoardBuilder::BuildBoard(level));
    EXPECT_FALSE(WinsWithin(below, solution.pushes - 1)) << level.Name();
    Core::Game::Puzzle at(Core::Builders::GameBoardBuilder::BuildBoard(level));
    EXPECT_TRUE(WinsWithin(at, solution.pushes)) << level.Name();
}

// The first levels of the pack need 1 to 4 pushes and hold up to seven arcs.
TEST(Exhaustive, AgreesOnTheFirstLevelsOfTheBuiltInPack)
{
    Core::Game::LevelPack pack = Core::Game::LevelParser::DeserializeLevelPackDef("Levels/BeginnerLevels");
    int checked = 0;
    for (const Core::Game::Level& level : pack.Levels())
    {
        if (level.StartPull() != Core::Data::Direction::None)
            continue;
        ExpectExactMinimum(level);
        if (++checked == 8)
            break;
    }
    EXPECT_EQ(checked, 8);
}

} // namespace
