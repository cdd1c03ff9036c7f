/*
 * Turns level and pack records back into the form that is written as a document, the reverse of
 * what the Level and LevelPack constructors do. The result has its own points and lists, so the
 * pack can change while a snapshot waits to be written.
 */
#include "core/game/LevelSer.h"

#include "core/game/LevelPack.h"

namespace Core::Game
{

namespace
{
IntArray ToArray(Data::Point point)
{
    // The order x, y has to match ToPoint in Level.cpp, which reads element 0 as x and element 1
    // as y.
    return {point.x, point.y};
}

std::vector<PointDirSer> ToSer(const std::vector<Data::PointDir>& list)
{
    std::vector<PointDirSer> result;
    result.reserve(list.size());
    for (const Data::PointDir& entry : list)
        result.emplace_back(ToArray(entry.Point()), entry.Direction());
    return result;
}
} // namespace

LevelSer LevelSer::Create(const Level& level)
{
    LevelSer ser;
    ser._name = level.Name();
    ser._description = level.Description();
    ser._moves = level.Moves();
    ser._movesBestScore = level.MovesBestScore();
    ser._timeElapsed = level.TimeElapsed();
    ser._winCount = level.WinCount();
    ser._startPull = level.StartPull();
    ser._localization = level.SharedLocalization();
    std::vector<IntArray> nodes;
    nodes.reserve(level.Nodes().size());
    for (Data::Point node : level.Nodes())
        nodes.push_back(ToArray(node));
    // Set even when the list is empty, as are the arcs, because Level rejects a document in which
    // either is absent.
    ser._nodes = std::move(nodes);
    ser._arcs = ToSer(level.Arcs());
    ser._startNode = ToArray(level.StartNode());
    ser._finalNode = ToArray(level.FinalNode());
    // Left absent for a null tutorial, so that no tutorial and a tutorial of no steps stay
    // distinct.
    if (level.Tutorial())
        ser._tutorial = ToSer(*level.Tutorial());
    return ser;
}

LevelPackSer LevelPackSer::Create(const LevelPack& levelPack)
{
    LevelPackSer ser;
    // Shared rather than copied, which holds only as long as the header stays immutable behind its
    // pointer to const.
    ser._info = levelPack.SharedPackInfo();
    ser._currentLevel = levelPack.CurrentLevelNum();
    ser._currentLanguage = levelPack.CurrentLanguage();
    ser._localization = levelPack.SharedLocalization();
    std::vector<LevelSer> levels;
    levels.reserve(levelPack.Levels().size());
    for (const Level& level : levelPack.Levels())
        levels.push_back(LevelSer::Create(level));
    ser._levels = std::move(levels);
    return ser;
}

} // namespace Core::Game
