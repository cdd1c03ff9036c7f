#pragma once

#include "core/data/Direction.h"
#include "core/data/Point.h"
#include "core/data/PointDir.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <tsl/ordered_map.h>
#include <vector>

namespace Core::Game
{

class LevelSer;

// Language name to a level's translated title.
using LevelLocalization = tsl::ordered_map<std::string, std::string>;

// The record of one level: its layout, its texts and the player's progress on it.
//
// A record is a value. Its node, arc and tutorial lists and its translations are immutable and
// shared: copies of a record share them with the source, as do boards built from it.
class Level
{
public:
    // The serialised form. A missing start node is the first listed node, a missing final node
    // the last; only the first two numbers of a point are read. Throws LevelFormatError when the
    // level has no nodes or no arcs list, or a point has fewer than two numbers.
    Level(const LevelSer& levelSer, int number);

    // The explicit form: the board controller records the current state of a level with it.
    // The node, arc and tutorial lists are copied; a null tutorial stays null; the translations
    // are stored as given (null allowed).
    Level(std::string name, std::string description, int number, std::span<const Data::Point> nodes,
          std::span<const Data::PointDir> arcs, Data::Point startNode, Data::Point finalNode,
          Data::Direction startPull, std::int64_t moves, std::int64_t movesBestScore, double timeElapsed,
          std::int64_t winCount, const std::vector<Data::PointDir>* tutorial,
          std::shared_ptr<const LevelLocalization> localization);

    // The copy form copies every property and shares the lists and the translations.
    Level(const Level&) = default;
    Level& operator=(const Level&) = default;
    Level(Level&&) noexcept = default;
    Level& operator=(Level&&) noexcept = default;

    const std::string& Name() const { return _name; }
    // Empty when the record has no description.
    const std::string& Description() const { return _description; }
    std::int64_t Moves() const { return _moves; }
    std::int64_t MovesBestScore() const { return _movesBestScore; }
    void SetMovesBestScore(std::int64_t value) { _movesBestScore = value; }
    double TimeElapsed() const { return _timeElapsed; }
    std::int64_t WinCount() const { return _winCount; }
    void SetWinCount(std::int64_t value) { _winCount = value; }
    int Number() const { return _number; }
    const std::vector<Data::Point>& Nodes() const { return *_nodes; }
    const std::vector<Data::PointDir>& Arcs() const { return *_arcs; }
    Data::Point StartNode() const { return _startNode; }
    Data::Point FinalNode() const { return _finalNode; }
    Data::Direction StartPull() const { return _startPull; }
    // Null when the level has no tutorial (an empty list is a tutorial of no steps).
    const std::vector<Data::PointDir>* Tutorial() const { return _tutorial.get(); }
    // Null when the level has no translated titles.
    const LevelLocalization* Localization() const { return _localization.get(); }
    const std::shared_ptr<const LevelLocalization>& SharedLocalization() const { return _localization; }

    // Whether two records hold the same content (lists and translations compared by value).
    friend bool operator==(const Level& a, const Level& b);

    // True when both records share the same node list object (for the sharing rules).
    bool SharesListsWith(const Level& other) const { return _nodes == other._nodes && _arcs == other._arcs; }

private:
    static Level FromSer(const LevelSer& levelSer, int number);

    // For the serialised form, which hands over lists it has built.
    struct SharedLists
    {
        std::shared_ptr<const std::vector<Data::Point>> nodes;
        std::shared_ptr<const std::vector<Data::PointDir>> arcs;
        std::shared_ptr<const std::vector<Data::PointDir>> tutorial;
    };
    Level(std::string name, std::string description, int number, SharedLists lists, Data::Point startNode,
          Data::Point finalNode, Data::Direction startPull, std::int64_t moves, std::int64_t movesBestScore,
          double timeElapsed, std::int64_t winCount, std::shared_ptr<const LevelLocalization> localization);

    std::string _name;
    std::string _description;
    std::int64_t _moves = 0;
    std::int64_t _movesBestScore = 0;
    double _timeElapsed = 0.0;
    std::int64_t _winCount = 0;
    int _number = 0;
    std::shared_ptr<const std::vector<Data::Point>> _nodes;
    std::shared_ptr<const std::vector<Data::PointDir>> _arcs;
    Data::Point _startNode;
    Data::Point _finalNode;
    Data::Direction _startPull = Data::Direction::None;
    std::shared_ptr<const std::vector<Data::PointDir>> _tutorial;
    std::shared_ptr<const LevelLocalization> _localization;
};

} // namespace Core::Game
