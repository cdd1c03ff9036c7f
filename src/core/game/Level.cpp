/*
 * Turns a parsed level document, or values handed over by a caller, into a level record, and
 * compares records. The serialised form goes through FromSer, which checks and converts everything
 * before it reaches the private constructor; the explicit form copies its lists and ends in that
 * same constructor. The lists sit behind shared pointers to const, so copying a record is cheap
 * and no copy can alter another's layout. A failed check throws LevelFormatError with the level
 * number, and no record comes into being.
 */
#include "core/game/Level.h"

#include "core/game/LevelFormatError.h"
#include "core/game/LevelSer.h"
#include "core/game/SameContent.h"

#include <string_view>

namespace Core::Game
{

namespace
{
// LevelPack numbers its levels from 0, so a message about the first level of a pack starts with
// "level 0: ".
[[noreturn]] void Fail(int number, std::string_view what)
{
    throw LevelFormatError("level " + std::to_string(number) + ": " + std::string(what));
}

Data::Point ToPoint(const IntArray& array, int number, std::string_view what)
{
    // Numbers past the second are ignored: [3, 4, 9] becomes (3, 4), while [3] fails.
    if (array.size() < 2)
        Fail(number, std::string(what) + " has fewer than two numbers");
    return {array[0], array[1]};
}

std::shared_ptr<const std::vector<Data::PointDir>> ToPointDirs(const std::vector<PointDirSer>& list,
                                                               int number, std::string_view what)
{
    std::vector<Data::PointDir> result;
    result.reserve(list.size());
    for (const PointDirSer& entry : list)
    {
        // A missing parent has no fallback, unlike a missing start or final node. The direction is
        // taken as it is, so an entry on which none was set carries None.
        if (!entry.Parent())
            Fail(number, std::string(what) + " without a parent");
        result.emplace_back(ToPoint(*entry.Parent(), number, std::string(what) + " parent"),
                            entry.Direction());
    }
    return std::make_shared<const std::vector<Data::PointDir>>(std::move(result));
}
} // namespace

Level::Level(const LevelSer& levelSer, int number) : Level(FromSer(levelSer, number)) {}

Level Level::FromSer(const LevelSer& levelSer, int number)
{
    if (!levelSer.Nodes())
        Fail(number, "no nodes");
    if (!levelSer.Arcs())
        Fail(number, "no arcs");
    const std::vector<IntArray>& serNodes = *levelSer.Nodes();
    std::vector<Data::Point> nodes;
    nodes.reserve(serNodes.size());
    for (const IntArray& node : serNodes)
        nodes.push_back(ToPoint(node, number, "a node"));

    // Prefers a given end point over the list. With nodes (0, 0), (2, 0), (2, 3) and neither end
    // given, the start is (0, 0) and the final node (2, 3). An empty node list passes only when
    // both ends are given. A given point is not looked up among the nodes.
    auto endPoint = [&](const std::optional<IntArray>& given, bool first, std::string_view what)
    {
        if (given)
            return ToPoint(*given, number, what);
        if (nodes.empty())
            Fail(number, std::string(what) + " is missing and there are no nodes to take it from");
        return first ? nodes.front() : nodes.back();
    };
    Data::Point startNode = endPoint(levelSer.StartNode(), true, "the start node");
    Data::Point finalNode = endPoint(levelSer.FinalNode(), false, "the final node");

    // Moves nodes away, so both endPoint calls have to come first: the lambda reads nodes by
    // reference and would find a moved-from vector.
    SharedLists lists{std::make_shared<const std::vector<Data::Point>>(std::move(nodes)),
                      ToPointDirs(*levelSer.Arcs(), number, "an arc"),
                      levelSer.Tutorial() ? ToPointDirs(*levelSer.Tutorial(), number, "a tutorial step")
                                          : nullptr};
    return Level(levelSer.Name(), levelSer.Description(), number, std::move(lists), startNode, finalNode,
                 levelSer.StartPull(), levelSer.Moves(), levelSer.MovesBestScore(), levelSer.TimeElapsed(),
                 levelSer.WinCount(), levelSer.Localization());
}

// The spans are read only during the call, so the caller's storage may change or go away
// afterwards. Even when they view another record's lists, the new record gets list objects of its
// own, and SharesListsWith is false for the two.
Level::Level(std::string name, std::string description, int number, std::span<const Data::Point> nodes,
             std::span<const Data::PointDir> arcs, Data::Point startNode, Data::Point finalNode,
             Data::Direction startPull, std::int64_t moves, std::int64_t movesBestScore, double timeElapsed,
             std::int64_t winCount, const std::vector<Data::PointDir>* tutorial,
             std::shared_ptr<const LevelLocalization> localization)
    : Level(std::move(name), std::move(description), number,
            SharedLists{std::make_shared<const std::vector<Data::Point>>(nodes.begin(), nodes.end()),
                        std::make_shared<const std::vector<Data::PointDir>>(arcs.begin(), arcs.end()),
                        tutorial ? std::make_shared<const std::vector<Data::PointDir>>(*tutorial) : nullptr},
            startNode, finalNode, startPull, moves, movesBestScore, timeElapsed, winCount,
            std::move(localization))
{
}

// Null node and arc lists become empty ones because Nodes() and Arcs() dereference their pointers
// unchecked. The tutorial and the translations stay null, since null there means that the level
// has none.
Level::Level(std::string name, std::string description, int number, SharedLists lists, Data::Point startNode,
             Data::Point finalNode, Data::Direction startPull, std::int64_t moves,
             std::int64_t movesBestScore, double timeElapsed, std::int64_t winCount,
             std::shared_ptr<const LevelLocalization> localization)
    : _name(std::move(name)), _description(std::move(description)), _moves(moves),
      _movesBestScore(movesBestScore), _timeElapsed(timeElapsed), _winCount(winCount), _number(number),
      _nodes(lists.nodes ? std::move(lists.nodes) : std::make_shared<const std::vector<Data::Point>>()),
      _arcs(lists.arcs ? std::move(lists.arcs) : std::make_shared<const std::vector<Data::PointDir>>()),
      _startNode(startNode), _finalNode(finalNode), _startPull(startPull),
      _tutorial(std::move(lists.tutorial)), _localization(std::move(localization))
{
}

bool operator==(const Level& a, const Level& b)
{
    // The number counts too, so the same layout at two positions in a pack gives unequal records.
    // The elapsed time is compared exactly, without a tolerance.
    return a._name == b._name && a._description == b._description && a._moves == b._moves &&
           a._movesBestScore == b._movesBestScore && a._timeElapsed == b._timeElapsed &&
           a._winCount == b._winCount && a._number == b._number && SameContent(a._nodes, b._nodes) &&
           SameContent(a._arcs, b._arcs) && a._startNode == b._startNode && a._finalNode == b._finalNode &&
           a._startPull == b._startPull && SameContent(a._tutorial, b._tutorial) &&
           SameContent(a._localization, b._localization);
}

} // namespace Core::Game
