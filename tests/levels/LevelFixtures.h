/*
 * Builds levels and packs in code for the level tests, so that a test names only the values it
 * cares about. A test fills in LevelValues, MakeLevel turns it into a Level, PackOf passes levels
 * through the serialised types into a LevelPack, and Write gives that pack's YAML text. The using
 * directives sit inside the namespace, so a test that uses Fixtures sees the Core names as well.
 */
#pragma once

#include "core/game/Level.h"
#include "core/game/LevelPack.h"
#include "core/game/LevelParser.h"
#include "core/game/LevelSer.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Fixtures
{

using namespace Core::Data;
using namespace Core::Game;

// A record with the given progress and texts on a small fixed layout.
struct LevelValues
{
    std::string name = "Bridges";
    std::string description;
    std::int64_t moves = 0;
    std::int64_t movesBestScore = 0;
    double timeElapsed = 0.0;
    std::int64_t winCount = 0;
    Direction startPull = Direction::None;
    std::optional<std::vector<PointDir>> tutorial;
    std::shared_ptr<const LevelLocalization> localization;
    std::vector<Point> nodes{{0, 0}, {2, 0}, {2, 2}};
    std::vector<PointDir> arcs{{{0, 0}, Direction::Right}};
    Point startNode{0, 0};
    Point finalNode{2, 2};
    int number = 0;
};

inline Level MakeLevel(const LevelValues& s)
{
    // An unset tutorial is passed as null and an empty one as a pointer to an empty list. The two
    // must stay apart, because the writer leaves out the first and writes the second as [].
    return Level(s.name, s.description, s.number, s.nodes, s.arcs, s.startNode, s.finalNode, s.startPull,
                 s.moves, s.movesBestScore, s.timeElapsed, s.winCount, s.tutorial ? &*s.tutorial : nullptr,
                 s.localization);
}

inline std::shared_ptr<const LevelLocalization>
Texts(std::initializer_list<std::pair<std::string, std::string>> t)
{
    auto texts = std::make_shared<LevelLocalization>();
    for (const auto& [key, text] : t)
        texts->emplace(key, text);
    return texts;
}

// A pack holding the records in order (renumbered by position).
inline LevelPack PackOf(const std::vector<Level>& levels, int currentLevel = 0)
{
    LevelPackSer ser;
    std::vector<LevelSer> list;
    list.reserve(levels.size());
    for (const Level& level : levels)
        list.push_back(LevelSer::Create(level));
    ser.SetLevels(std::move(list));
    ser.SetCurrentLevel(currentLevel);
    return LevelPack(ser);
}

inline std::string Write(const LevelPack& pack)
{
    return LevelParser::WriteLevelPack(LevelPackSer::Create(pack));
}

} // namespace Fixtures
