/*
 * Decides whether a level is fit to play by setting it up, solving it and replaying its tutorial,
 * and collects the findings as problems and warnings. A level that does not build is rebuilt piece
 * by piece to find the first node or arc refused, and checking ends there. Otherwise the position
 * and start pull checks come first, then the solver, then the tutorial on a freshly set up puzzle.
 * A win at set-up also ends the checks, before the tutorial.
 */
#include "tools/levels/Validator.h"

#include "core/builders/GameBoardBuilder.h"
#include "core/data/DirectionExtensions.h"
#include "core/game/GameBoard.h"
#include "core/game/Puzzle.h"
#include "tools/levels/Swipe.h"
#include "tools/levels/Text.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <span>

namespace Tools::Levels
{

using Core::Data::Point;
using Core::Data::PointDir;

namespace
{

bool HasNode(const Core::Game::Level& level, Point pos)
{
    return std::find(level.Nodes().begin(), level.Nodes().end(), pos) != level.Nodes().end();
}

// Called after the board has refused the arc, with earlier arcs still laid. The tests run from
// missing node to missing field to occupied field to crossing, each relying on the one before; the
// last line covers a refusal none of them explains.
std::string DescribeArcFailure(const Core::Game::GameBoard& board, std::size_t number, PointDir arc)
{
    std::string what = "arc " + std::to_string(number) + " " + FormatSwipe(arc) + ": ";
    bool nodeThere =
        std::any_of(board.Nodes().begin(), board.Nodes().end(),
                    [&](const Core::Items::Node* node) { return node->Position() == arc.Point(); });
    if (!nodeThere)
        return what + "no node stands at " + arc.Point().ToString();
    const Core::Items::Field* field = board.GetFieldAt(arc.Point(), arc.Direction());
    if (field == nullptr)
        return what + "the node has no field towards " + std::string(Core::Data::ToString(arc.Direction()));
    if (field->HasArc())
        return what + "the field " + field->ToString() + " already holds an arc";
    for (const Core::Items::Field* crossing : field->Overlap())
        if (crossing->HasArc())
            return what + "the field " + field->ToString() + " crosses the arc in " + crossing->ToString();
    return what + "the arc cannot be laid";
}

// Why the board refuses the last of nodes, all those before it standing: the grid's three
// reasons, in the order it checks them.
std::string DescribeNodeFailure(const Core::Game::GameBoard& board, std::span<const Point> nodes)
{
    Point pos = nodes.back();
    // The search leaves out the last element, which is pos itself and would always be found.
    if (std::find(nodes.begin(), nodes.end() - 1, pos) != nodes.end() - 1)
        return "a node already stands there";
    for (const Core::Items::Field* field : board.Fields())
        for (std::int32_t step = 1; step < field->Length(); ++step)
            if (field->Position().Next(step, field->Direction()) == pos)
                return "it lies inside the field " + field->ToString() +
                       " between two nodes listed before it";
    Point::Extent extent = Point::BoundaryWide(nodes, [](Point p) { return p; });
    constexpr std::int64_t maxExtent = std::numeric_limits<std::int32_t>::max();
    if (extent.x > maxExtent || extent.y > maxExtent)
        return "the nodes would span " + std::to_string(std::max(extent.x, extent.y)) +
               " steps on an axis, more than " + std::to_string(maxExtent);
    return "the board refuses the node";
}

} // namespace

std::string DescribeBuildFailure(const Core::Game::Level& level)
{
    if (level.StartNode() == level.FinalNode())
        return "start and final node are the same point " + level.StartNode().ToString();
    if (level.Nodes().empty())
        return "the level has no nodes";
    // Replays the construction on a board of its own, in the level's order, because whether a node
    // or arc is accepted depends on those already placed. The first refusal is the one described;
    // node and arc numbers count from 0.
    Core::Game::GameBoard board(level);
    const std::vector<Point>& nodes = level.Nodes();
    for (std::size_t i = 0; i < nodes.size(); ++i)
    {
        if (board.PlaceNode(std::make_unique<Core::Items::Node>(nodes[i], false)))
            continue;
        // The span ends at the refused node: for i = 2 it holds nodes 0 to 2, so its last element
        // is the one to explain.
        return "node " + std::to_string(i) + " " + nodes[i].ToString() + ": " +
               DescribeNodeFailure(board, std::span(nodes).first(i + 1));
    }
    const std::vector<PointDir>& arcs = level.Arcs();
    for (std::size_t i = 0; i < arcs.size(); ++i)
        if (!board.CreateArc(arcs[i].Point(), arcs[i].Direction()))
            return DescribeArcFailure(board, i, arcs[i]);
    // When the replay finds nothing wrong, the builder itself has the last word, so an empty
    // result means that it accepts the level.
    return Core::Builders::GameBoardBuilder::BuildBoard(level) ? std::string()
                                                               : "the board builder refuses the level";
}

std::string DescribeWinAtSetUp(const Solution& solution)
{
    // No swipes means that no start pull was played, so the start island alone accounts for the
    // win.
    return solution.swipes.empty()
               ? "the start island already holds the final node: the level is won at set-up, before any move"
               : "the start pull leaves the final node on the player's island: the level is won at set-up, "
                 "before any move";
}

namespace
{

void CheckTutorial(const Core::Game::Level& level, LevelReport& report)
{
    const std::vector<PointDir>* tutorial = level.Tutorial();
    if (tutorial == nullptr)
        return;
    if (tutorial->empty())
    {
        report.warnings.push_back("the tutorial has no steps");
        return;
    }
    // Needs a level that builds, since the result is used without a null test; ValidateLevel
    // returns before this for one that does not. The puzzle is new, so nothing the solver did
    // affects the replay.
    std::unique_ptr<Core::Game::Puzzle> setUp = SetUpPuzzle(level);
    Core::Game::Puzzle& puzzle = *setUp;
    // The game shows the step after the moves already made: two swipes per push, one more while
    // an arc is held.
    std::size_t first = 2 * static_cast<std::size_t>(std::max<std::int64_t>(puzzle.NumMoves(), 0)) +
                        (puzzle.IsPulled() ? 1u : 0u);
    // A level saved in progress beyond its tutorial shows none.
    if (first >= tutorial->size())
        return;
    for (std::size_t step = first; step < tutorial->size(); ++step)
    {
        // Even steps pull and odd steps push; first follows the same parity, so the expectation
        // matches the state of the hand. A swipe that does the other thing counts as refused too.
        bool pull = step % 2 == 0;
        SwipeResult result = PlaySwipe(puzzle, (*tutorial)[step]);
        if (result != (pull ? SwipeResult::Pulled : SwipeResult::Pushed))
        {
            report.problems.push_back("tutorial step " + std::to_string(step) + " " +
                                      FormatSwipe((*tutorial)[step]) + ": the " + (pull ? "pull" : "push") +
                                      " is refused");
            // Stops at the first bad step, because later steps assume the position it should have
            // led to.
            return;
        }
        // A win is allowed only on the last step, as any step after it could not be shown.
        if (puzzle.Win() && step + 1 < tutorial->size())
        {
            report.problems.push_back("the tutorial wins at step " + std::to_string(step) +
                                      ", before its last step");
            return;
        }
    }
    if (!puzzle.Win())
        report.problems.push_back("the tutorial ends without a win");
}

} // namespace

LevelReport ValidateLevel(const Core::Game::Level& level, const SolveOptions& options)
{
    LevelReport report;
    if (level.Name().empty())
        report.warnings.push_back("the level has no name");
    if (level.Description().empty())
        report.warnings.push_back("the level has no description");
    // The level as the game hands it to the player: the start pull is played first.
    std::unique_ptr<Core::Game::Puzzle> setUp = SetUpPuzzle(level);
    // Everything below uses the built puzzle or the node list, so a failed build ends the report
    // here, with the solution left at its default.
    if (!setUp)
    {
        report.problems.push_back("the board does not build: " + DescribeBuildFailure(level));
        return report;
    }
    if (!HasNode(level, level.StartNode()))
        report.warnings.push_back("start " + level.StartNode().ToString() +
                                  " is no node; the first node starts");
    if (!HasNode(level, level.FinalNode()))
        report.warnings.push_back("final " + level.FinalNode().ToString() +
                                  " is no node; the last node is final");
    // The minimum is taken on each axis separately, so it need not be a node: (0,2) and (3,0) give
    // (0,0) and no warning, while (1,2) and (3,1) give (1,1) and a warning.
    Point lowest = level.Nodes().front();
    for (Point p : level.Nodes())
        lowest = {std::min(lowest.x, p.x), std::min(lowest.y, p.y)};
    if (lowest != Point(0, 0))
        report.warnings.push_back("the lowest coordinates are " + lowest.ToString() + ", not (0,0)");

    // Set-up ignores a refused start pull, so a free hand afterwards is the sign of it. Checking
    // goes on, since the level may still be solved from there.
    if (level.StartPull() != Core::Data::Direction::None && !setUp->IsPulled())
        report.problems.push_back("the start pull " + std::string(Core::Data::ToString(level.StartPull())) +
                                  " from " + setUp->StartNode()->Position().ToString() +
                                  " finds no arc to pull");

    report.solution = Solve(level, options);
    if (report.solution.outcome == Solution::Outcome::WonAtSetUp)
    {
        report.problems.push_back(DescribeWinAtSetUp(report.solution));
        return report;
    }
    // Neither outcome returns, so one report can hold both a solver problem and a tutorial
    // problem.
    if (report.solution.outcome == Solution::Outcome::Unsolvable)
        report.problems.push_back("no sequence of moves wins (" + std::to_string(report.solution.freeStates) +
                                  " states tried)");
    else if (report.solution.outcome == Solution::Outcome::GaveUp)
        report.problems.push_back("gave up after " + std::to_string(report.solution.freeStates) + " states");
    CheckTutorial(level, report);
    return report;
}

} // namespace Tools::Levels
