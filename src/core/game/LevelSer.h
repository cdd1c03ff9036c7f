#pragma once

#include "core/data/Direction.h"
#include "core/game/Level.h"
#include "core/game/LevelPackInfo.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <tsl/ordered_map.h>
#include <vector>

namespace Core::Game
{

class LevelPack;

// A point as the document holds it: a sequence of integers, [x, y]. Only the first two are read.
using IntArray = std::vector<std::int32_t>;

// Language name to the pack's interface texts by key.
using PackLocalization = tsl::ordered_map<std::string, tsl::ordered_map<std::string, std::string>>;

// The mirror of an arc mapping (also a tutorial swipe): parent [x, y] and a direction.
class PointDirSer
{
public:
    PointDirSer() = default;
    PointDirSer(IntArray parent, Data::Direction direction)
        : _parent(std::move(parent)), _direction(direction)
    {
    }

    // Absent when the mapping has no parent.
    const std::optional<IntArray>& Parent() const { return _parent; }
    void SetParent(std::optional<IntArray> value) { _parent = std::move(value); }
    Data::Direction Direction() const { return _direction; }
    void SetDirection(Data::Direction value) { _direction = value; }

    friend bool operator==(const PointDirSer&, const PointDirSer&) = default;

private:
    std::optional<IntArray> _parent;
    Data::Direction _direction = Data::Direction::None;
};

// The mirror of a level mapping, one property per key. Absent lists and arrays are empty
// optionals; absent strings are empty; absent counters are 0.
class LevelSer
{
public:
    LevelSer() = default;

    // The record's state as the document holds it; start and final node always present, the
    // level's number left out (it is the position in the pack).
    static LevelSer Create(const Level& level);

    const std::string& Name() const { return _name; }
    void SetName(std::string value) { _name = std::move(value); }
    const std::string& Description() const { return _description; }
    void SetDescription(std::string value) { _description = std::move(value); }
    std::int64_t Moves() const { return _moves; }
    void SetMoves(std::int64_t value) { _moves = value; }
    std::int64_t MovesBestScore() const { return _movesBestScore; }
    void SetMovesBestScore(std::int64_t value) { _movesBestScore = value; }
    double TimeElapsed() const { return _timeElapsed; }
    void SetTimeElapsed(double value) { _timeElapsed = value; }
    std::int64_t WinCount() const { return _winCount; }
    void SetWinCount(std::int64_t value) { _winCount = value; }
    const std::optional<std::vector<IntArray>>& Nodes() const { return _nodes; }
    void SetNodes(std::optional<std::vector<IntArray>> value) { _nodes = std::move(value); }
    const std::optional<std::vector<PointDirSer>>& Arcs() const { return _arcs; }
    void SetArcs(std::optional<std::vector<PointDirSer>> value) { _arcs = std::move(value); }
    const std::optional<IntArray>& StartNode() const { return _startNode; }
    void SetStartNode(std::optional<IntArray> value) { _startNode = std::move(value); }
    const std::optional<IntArray>& FinalNode() const { return _finalNode; }
    void SetFinalNode(std::optional<IntArray> value) { _finalNode = std::move(value); }
    Data::Direction StartPull() const { return _startPull; }
    void SetStartPull(Data::Direction value) { _startPull = value; }
    const std::optional<std::vector<PointDirSer>>& Tutorial() const { return _tutorial; }
    void SetTutorial(std::optional<std::vector<PointDirSer>> value) { _tutorial = std::move(value); }
    // Null when absent; shared with the records built from it.
    const std::shared_ptr<const LevelLocalization>& Localization() const { return _localization; }
    void SetLocalization(std::shared_ptr<const LevelLocalization> value) { _localization = std::move(value); }

private:
    std::string _name;
    std::string _description;
    std::int64_t _moves = 0;
    std::int64_t _movesBestScore = 0;
    double _timeElapsed = 0.0;
    std::int64_t _winCount = 0;
    std::optional<std::vector<IntArray>> _nodes;
    std::optional<std::vector<PointDirSer>> _arcs;
    std::optional<IntArray> _startNode;
    std::optional<IntArray> _finalNode;
    Data::Direction _startPull = Data::Direction::None;
    std::optional<std::vector<PointDirSer>> _tutorial;
    std::shared_ptr<const LevelLocalization> _localization;
};

// The mirror of a whole pack document.
class LevelPackSer
{
public:
    LevelPackSer() = default;

    // A snapshot of the pack: fresh level entries, lists and arrays; the header and the
    // localization maps are shared with the pack (nothing changes them after loading).
    static LevelPackSer Create(const LevelPack& levelPack);

    // Null when absent.
    const std::shared_ptr<const LevelPackInfo>& Info() const { return _info; }
    void SetInfo(std::shared_ptr<const LevelPackInfo> value) { _info = std::move(value); }
    int CurrentLevel() const { return _currentLevel; }
    void SetCurrentLevel(int value) { _currentLevel = value; }
    const std::string& CurrentLanguage() const { return _currentLanguage; }
    void SetCurrentLanguage(std::string value) { _currentLanguage = std::move(value); }
    // Null when absent.
    const std::shared_ptr<const PackLocalization>& Localization() const { return _localization; }
    void SetLocalization(std::shared_ptr<const PackLocalization> value) { _localization = std::move(value); }
    const std::optional<std::vector<LevelSer>>& Levels() const { return _levels; }
    void SetLevels(std::optional<std::vector<LevelSer>> value) { _levels = std::move(value); }

private:
    std::shared_ptr<const LevelPackInfo> _info;
    int _currentLevel = 0;
    std::string _currentLanguage;
    std::shared_ptr<const PackLocalization> _localization;
    std::optional<std::vector<LevelSer>> _levels;
};

} // namespace Core::Game
