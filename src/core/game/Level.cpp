#include "core/game/Level.h"

namespace Core::Game
{

Level::Level(std::string name, std::string description, int number, std::span<const Data::Point> nodes,
             std::span<const Data::PointDir> arcs, Data::Point startNode, Data::Point finalNode,
             Data::Direction startPull, std::int64_t moves, std::int64_t movesBestScore, double timeElapsed,
             std::int64_t winCount, const std::vector<Data::PointDir>* tutorial,
             std::shared_ptr<const LevelLocalization> localization)
    : Level(std::move(name), std::move(description), number,
            SharedLists{std::make_shared<const std::vector<Data::Point>>(nodes.begin(), nodes.end()),
                        std::make_shared<const std::vector<Data::PointDir>>(arcs.begin(), arcs.end()),
                        tutorial ? std::make_shared<const std::vector<Data::PointDir>>(*tutorial) : nullptr},
            startNode, finalNode, startPull, moves, movesBestScore, timeElapsed, winCount, std::move(localization))
{
}

Level::Level(std::string name, std::string description, int number, SharedLists lists, Data::Point startNode,
             Data::Point finalNode, Data::Direction startPull, std::int64_t moves, std::int64_t movesBestScore,
             double timeElapsed, std::int64_t winCount, std::shared_ptr<const LevelLocalization> localization)
    : _name(std::move(name)), _description(std::move(description)), _moves(moves),
      _movesBestScore(movesBestScore), _timeElapsed(timeElapsed), _winCount(winCount), _number(number),
      _nodes(lists.nodes ? std::move(lists.nodes) : std::make_shared<const std::vector<Data::Point>>()),
      _arcs(lists.arcs ? std::move(lists.arcs) : std::make_shared<const std::vector<Data::PointDir>>()),
      _startNode(startNode), _finalNode(finalNode), _startPull(startPull), _tutorial(std::move(lists.tutorial)),
      _localization(std::move(localization))
{
}

namespace
{
template <typename T> bool SameContent(const std::shared_ptr<const T>& a, const std::shared_ptr<const T>& b)
{
    if (a == b)
        return true;
    if (!a || !b)
        return false;
    return *a == *b;
}
} // namespace

bool operator==(const Level& a, const Level& b)
{
    return a._name == b._name && a._description == b._description && a._moves == b._moves &&
           a._movesBestScore == b._movesBestScore && a._timeElapsed == b._timeElapsed &&
           a._winCount == b._winCount && a._number == b._number && SameContent(a._nodes, b._nodes) &&
           SameContent(a._arcs, b._arcs) && a._startNode == b._startNode && a._finalNode == b._finalNode &&
           a._startPull == b._startPull && SameContent(a._tutorial, b._tutorial) &&
           SameContent(a._localization, b._localization);
}

} // namespace Core::Game
