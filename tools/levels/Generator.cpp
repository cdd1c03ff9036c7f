/*
 * Finds levels by random hill climbing towards an exact number of pushes. Each climb draws a
 * layout, tidies it and scores it by a state search that finds the node needing the most pushes,
 * then keeps random changes that neither lower the score nor pass the target. A layout that hits
 * the target is trimmed, shifted to the origin and solved again with its real final position
 * before it is handed out. Tidy must run after each change and before Evaluate, as a change may
 * leave arcs that no longer fit. One random engine serves all climbs, so each climb depends on
 * those before it.
 */
#include "tools/levels/Generator.h"

#include "core/builders/GameBoardBuilder.h"
#include "core/game/GameBoard.h"
#include "core/game/Level.h"
#include "tools/levels/Solver.h"
#include "tools/levels/StateSearch.h"

#include <algorithm>
#include <random>

namespace Tools::Levels
{

using Core::Data::Point;
using Core::Data::PointDir;

namespace
{

// A final position off every board: the last node is then final, and the search that maps a
// layout goes on past it anyway.
constexpr Point Nowhere{-1, -1};

// Fresh layouts tried per level asked for before giving up.
constexpr std::int32_t MaxClimbsPerLevel = 40;

// A level in the making. Between Change and Tidy its nodes may be unsorted and its arcs may not
// fit; after a successful Tidy it has at least one arc and a start at an arc's end.
struct Layout
{
    std::vector<Point> nodes;
    std::vector<PointDir> arcs;
    Point start;
};

// How hard a layout can be made, and the final position that makes it so. A count of -1 marks a
// layout that cannot be used, which loses every comparison with a usable one.
struct Score
{
    std::int32_t pushes = -1;
    Point final;
};

Core::Game::Level Record(const Layout& layout, Point final)
{
    return {
        "Generated", {},  0, layout.nodes, layout.arcs, layout.start, final, Core::Data::Direction::None, 0,
        0,           0.0, 0, nullptr,      nullptr};
}

// Builds the nodes with no arcs, so that the caller can test arcs one by one. The first node
// stands in as start because the layout's own may not be set yet; the node list must therefore not
// be empty.
std::unique_ptr<Core::Game::GameBoard> BareBoard(const Layout& layout)
{
    Layout bare{layout.nodes, {}, layout.nodes.front()};
    return Core::Builders::GameBoardBuilder::BuildBoard(Record(bare, Nowhere));
}

// Sorts the nodes (column by column, so no node is ever placed between two placed before it)
// and keeps the arcs that can still be laid, in order, as their fields' parent ends.
bool Tidy(Layout& layout)
{
    std::sort(layout.nodes.begin(), layout.nodes.end(),
              [](Point a, Point b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    auto board = BareBoard(layout);
    if (!board)
        return false;
    std::vector<PointDir> kept;
    // Earlier arcs claim their place first, so of two arcs that exclude each other the later one
    // is dropped.
    for (PointDir arc : layout.arcs)
        if (board->CreateArc(arc.Point(), arc.Direction()))
            kept.push_back(board->GetFieldAt(arc.Point(), arc.Direction())->PointDir());
    layout.arcs = kept;
    // The start must be able to move: an end of some arc.
    return std::any_of(layout.arcs.begin(), layout.arcs.end(),
                       [&](PointDir arc)
                       {
                           const Core::Items::Field* field = board->GetFieldAt(arc.Point(), arc.Direction());
                           return field->Position() == layout.start ||
                                  field->ConnectedPosition() == layout.start;
                       });
}

// Scores a layout by mapping its states without a goal, then choosing as final the node that took
// the most pushes to reach. Returns the unusable score if the level cannot be built, the search
// hits its limit, or no node needs a push.
Score Evaluate(const Layout& layout, std::size_t maxStates)
{
    Core::Game::Level level = Record(layout, Nowhere);
    if (!StateSearch::Buildable(level))
        return {};
    StateSearch search(level, maxStates, true);
    std::vector<std::int32_t> first(layout.nodes.size(), -1);
    if (search.Run(
            [&](const StateSearch::Visit& visit)
            {
                // The first visit to a node fixes its count, so the search has to visit states in
                // order of rising pushes for this to be the fewest. Nodes never reached keep -1.
                for (std::uint32_t node : visit.island)
                    if (first[node] < 0)
                        first[node] = visit.pushes;
                return false;
            }) == StateSearch::End::Limit)
        return {};
    // With counts 0, 3, -1, 3 this picks index 1 and a score of 3: ties go to the lowest index.
    auto farthest = std::max_element(first.begin(), first.end());
    if (*farthest <= 0)
        return {};
    return {*farthest, search.Index().NodeAt(static_cast<std::uint32_t>(farthest - first.begin()))};
}

// Holds the grid, the target sizes and the random engine for a series of climbs. It keeps a
// reference to the options, which must outlive it.
class Climber
{
public:
    explicit Climber(const GenerateOptions& options) : _options(options), _random(options.seed)
    {
        for (std::int32_t x = 0; x <= options.width; ++x)
            for (std::int32_t y = 0; y <= options.height; ++y)
                _points.push_back({x, y});
        std::int32_t area = static_cast<std::int32_t>(_points.size());
        // Width 4 and height 3 give 5 x 4 = 20 points; with both counts left at 0 that means 10
        // nodes and 3 arcs. A node count above the area is cut to it, since RandomLayout takes
        // that many points from the list.
        _nodeCount = options.nodes > 0 ? std::min(options.nodes, area) : std::max(3, area / 2);
        _arcCount = options.arcs > 0 ? options.arcs : std::max(1, _nodeCount / 3);
    }

    // Makes one attempt and fills level only when it returns true. False is an ordinary outcome,
    // and the next call starts from a new layout.
    bool Climb(GeneratedLevel& level)
    {
        Layout layout = RandomLayout();
        if (!Tidy(layout))
            return false;
        Score score = Evaluate(layout, _options.maxStates);
        if (score.pushes < 0)
            return false;
        // A climb that has not gained a push for a quarter of its changes has stalled.
        std::int32_t patience = std::max(1, _options.iterations / 4);
        for (std::int32_t step = 0, stalled = 0;
             step < _options.iterations && stalled < patience && score.pushes != _options.pushes;
             ++step, ++stalled)
        {
            Layout changed = layout;
            Change(changed);
            if (!Tidy(changed))
                continue;
            Score next = Evaluate(changed, _options.maxStates);
            // Equal scores are accepted so that the climb can drift across layouts of the same
            // difficulty. With a target of 8 and a score of 6, a change to 7 is kept and one to 9
            // is refused.
            if (next.pushes >= score.pushes && next.pushes <= _options.pushes)
            {
                if (next.pushes > score.pushes)
                    stalled = 0;
                layout = std::move(changed);
                score = next;
            }
        }
        if (score.pushes != _options.pushes)
            return false;
        return Finish(layout, score.final, level);
    }

private:
    // Needs a count of at least 1, as count - 1 would wrap at 0; callers test for empty lists or
    // rely on Tidy having left an arc.
    std::size_t Pick(std::size_t count)
    {
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(_random);
    }

    Layout RandomLayout()
    {
        Layout layout;
        std::vector<Point> points = _points;
        std::shuffle(points.begin(), points.end(), _random);
        layout.nodes.assign(points.begin(), points.begin() + _nodeCount);
        // Called for its sorting alone: there are no arcs yet, so its result is false and is
        // ignored.
        Tidy(layout);
        auto board = BareBoard(layout);
        std::vector<const Core::Items::Field*> fields(board->Fields().begin(), board->Fields().end());
        std::shuffle(fields.begin(), fields.end(), _random);
        for (const Core::Items::Field* field : fields)
        {
            if (static_cast<std::int32_t>(layout.arcs.size()) >= _arcCount)
                break;
            if (board->CreateArc(field->Position(), field->Direction()))
                layout.arcs.push_back(field->PointDir());
        }
        // Starting at an arc's end meets the condition in Tidy. Without arcs the start is only a
        // placeholder, and Tidy then rejects the layout.
        layout.start = layout.arcs.empty() ? layout.nodes.front() : layout.arcs.front().Point();
        return layout;
    }

    // Makes one of four equally likely changes: move a node, remove an arc, add an arc or move the
    // start. It may leave the layout as it was, which still counts as a step of the climb.
    void Change(Layout& layout)
    {
        switch (Pick(4))
        {
        case 0:
        {
            std::vector<Point> free;
            for (Point p : _points)
                if (std::find(layout.nodes.begin(), layout.nodes.end(), p) == layout.nodes.end())
                    free.push_back(p);
            if (free.empty())
                return;
            std::size_t moved = Pick(layout.nodes.size());
            Point to = free[Pick(free.size())];
            // The start follows its node, or it would be left on an empty position. Arcs are not
            // moved along; Tidy drops those that no longer fit.
            if (layout.start == layout.nodes[moved])
                layout.start = to;
            layout.nodes[moved] = to;
            return;
        }
        case 1:
            // The last arc is never removed, since a layout without arcs gives the start nothing
            // to move.
            if (layout.arcs.size() > 1)
                layout.arcs.erase(layout.arcs.begin() +
                                  static_cast<std::ptrdiff_t>(Pick(layout.arcs.size())));
            return;
        case 2:
        {
            // Allows up to two arcs more than the target count, giving the climb some room: with a
            // target of 3 it may reach 5.
            if (static_cast<std::int32_t>(layout.arcs.size()) >= _arcCount + 2)
                return;
            auto board = BareBoard(layout);
            if (!board || board->Fields().empty())
                return;
            const Core::Items::Field* field =
                board->Fields().values_container()[Pick(board->Fields().size())];
            layout.arcs.push_back(field->PointDir());
            return;
        }
        default:
        {
            PointDir arc = layout.arcs[Pick(layout.arcs.size())];
            auto board = BareBoard(layout);
            if (!board)
                return;
            const Core::Items::Field* field = board->GetFieldAt(arc.Point(), arc.Direction());
            if (field != nullptr)
                layout.start = Pick(2) == 0 ? field->Position() : field->ConnectedPosition();
            return;
        }
        }
    }

    // Drops the nodes no field reaches, moves the lowest coordinates to 0 and solves the result.
    bool Finish(Layout layout, Point final, GeneratedLevel& level)
    {
        auto board = BareBoard(layout);
        std::vector<Point> nodes;
        for (const Core::Items::Node* node : board->Nodes())
            if (!node->Fields().empty())
                nodes.push_back(node->Position());
        // The layout has an arc, so at least one node has a field and the list is not empty. The
        // two minima are taken separately: (2, 5) and (4, 1) give (2, 1), which need not be a
        // node.
        Point low = nodes.front();
        for (Point p : nodes)
            low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        for (Point& p : nodes)
            p = p - low;
        for (PointDir& arc : layout.arcs)
            arc = {arc.Point() - low, arc.Direction()};
        layout.nodes = nodes;
        layout.start = layout.start - low;
        final = final - low;
        // The score came from a search without a reachable final, on the untrimmed layout. Solving
        // the finished level confirms that it needs exactly the pushes asked for.
        Solution solution = Solve(Record(layout, final), {_options.maxStates});
        if (solution.outcome != Solution::Outcome::Solved || solution.pushes != _options.pushes)
            return false;
        level = {layout.nodes, layout.arcs, layout.start, final, solution.pushes, solution.freeStates};
        return true;
    }

    const GenerateOptions& _options;
    std::mt19937_64 _random;
    std::vector<Point> _points;
    std::int32_t _nodeCount = 0;
    std::int32_t _arcCount = 0;
};

} // namespace

std::int32_t Generate(const GenerateOptions& options, const std::function<bool(const GeneratedLevel&)>& found)
{
    Climber climber(options);
    std::int32_t made = 0;
    // The attempts form one budget for the whole run: 5 levels allow 200 climbs, however they are
    // spread. When it runs out, fewer levels than asked for are returned.
    for (std::int32_t attempt = 0; made < options.count && attempt < options.count * MaxClimbsPerLevel;
         ++attempt)
    {
        GeneratedLevel level;
        if (!climber.Climb(level))
            continue;
        ++made;
        // The level is already counted when found asks to stop. It lives only for this pass of the
        // loop, so found must copy what it keeps.
        if (!found(level))
            break;
    }
    return made;
}

} // namespace Tools::Levels
