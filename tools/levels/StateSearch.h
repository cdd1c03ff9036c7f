#pragma once

#include "core/data/Point.h"
#include "core/data/PointDir.h"
#include "core/game/Level.h"
#include "tools/levels/StateTable.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

namespace Core::Game
{
class GameBoard;
class Puzzle;
} // namespace Core::Game

namespace Tools::Levels
{

// A fixed numbering of the nodes and fields of a level, taken from the board built from it. Every
// board built from the same node list numbers them the same way.
class BoardIndex
{
public:
    struct FieldEnds
    {
        Core::Data::PointDir pointDir;          // parent position and direction (Up or Right)
        Core::Data::PointDir connectedPointDir; // the other end, looking back along the field
        std::int32_t length = 0;
        std::uint32_t parentNode = 0;
        std::uint32_t connectedNode = 0;
    };

    explicit BoardIndex(const Core::Game::GameBoard& board);

    std::size_t NodeCount() const { return _nodes.size(); }
    std::size_t FieldCount() const { return _fields.size(); }
    Core::Data::Point NodeAt(std::uint32_t index) const { return _nodes[index]; }
    const FieldEnds& FieldAt(std::uint32_t index) const { return _fields[index]; }
    std::uint32_t NodeIndex(Core::Data::Point pos) const { return _nodeIndex.at(pos); }
    // The number of the field named from either end (a node and the direction along the field);
    // NoField when there is none.
    static constexpr std::uint32_t NoField = 0xFFFFFFFFu;
    std::uint32_t FieldIndex(Core::Data::PointDir pointDir) const;

private:
    std::vector<Core::Data::Point> _nodes;
    std::vector<FieldEnds> _fields;
    std::unordered_map<Core::Data::Point, std::uint32_t, Core::Data::PointHash> _nodeIndex;
    std::unordered_map<Core::Data::PointDir, std::uint32_t, Core::Data::PointDirHash> _fieldIndex;
};

// Breadth-first search over the free-hand states of a level: which fields hold arcs and which
// island the player stands on. One step is a pull (free) followed by a push (one move), so the
// depth of a state is the fewest pushes that reach it. States with an arc held are remembered
// too, so that the pushes of a held arc are tried once however many pulls lead to it.
//
// The search starts where the game hands the level to the player: after the start pull, when the
// level has one that finds an arc. The layout before that pull is not visited.
//
// Every move is played on a real puzzle: a state is expanded on a board built from a record of it
// (the arcs it holds, the player on its island), every pull and push is a swipe on that puzzle,
// and each is taken back by the opposite swipe before the next one is tried.
class StateSearch
{
public:
    static constexpr std::uint32_t NoState = StateTable::NoIndex;

    // A free-hand state seen for the first time.
    struct Visit
    {
        std::uint32_t state = NoState;
        std::int32_t pushes = 0;
        // The nodes of the player's island, by index.
        std::span<const std::uint32_t> island;
        bool win = false;
    };
    // Return true to stop the search.
    using Visitor = std::function<bool(const Visit&)>;

    enum class End
    {
        Stopped,   // the visitor asked to stop
        Exhausted, // every reachable state was visited
        Limit,     // the state limit was reached first
    };

    // The level must build (see Buildable); throws std::invalid_argument otherwise. maxStates
    // bounds the states remembered, free-hand and held together. The level must outlive the search.
    // With expandWins the search goes on past winning states (to map a whole layout); a level in
    // play ends with its win, so by default they are not expanded.
    StateSearch(const Core::Game::Level& level, std::size_t maxStates, bool expandWins = false);
    ~StateSearch();
    StateSearch(const StateSearch&) = delete;
    StateSearch& operator=(const StateSearch&) = delete;

    static bool Buildable(const Core::Game::Level& level);

    // Runs the search once (std::logic_error on a second call).
    End Run(const Visitor& visit);

    // The swipes (pull, push, pull, push, ...) from the start to the state. When the level
    // starts with an arc held, the first entry is its start pull.
    std::vector<Core::Data::PointDir> SwipesTo(std::uint32_t state) const;

    std::size_t FreeStates() const { return _free.Size(); }
    std::size_t HeldStates() const { return _held.Size(); }
    const BoardIndex& Index() const { return *_index; }

private:
    struct Step
    {
        std::uint32_t parent = NoState;
        Core::Data::PointDir pull;
        Core::Data::PointDir push;
    };

    std::unique_ptr<Core::Game::Puzzle> BuildPuzzle(std::span<const std::uint64_t> key) const;
    // The canonical island of the player (its lowest node index); fills _island.
    std::uint32_t ReadIsland(const Core::Game::Puzzle& puzzle);
    // Tries every push of the held arc; true when the visitor stopped the search.
    bool ExpandHeld(Core::Game::Puzzle& puzzle, std::uint32_t parent, std::int32_t pushes,
                    Core::Data::PointDir pull, std::vector<std::uint64_t>& heldKey);
    bool Expand(std::uint32_t state);
    bool Discover(std::span<const std::uint64_t> key, const Step& step, std::int32_t pushes, bool win);
    // Stores the layout before a start pull as a root that is neither visited nor expanded;
    // false when the state limit is reached.
    bool Remember(std::span<const std::uint64_t> key);

    const Core::Game::Level& _level;
    std::size_t _maxStates;
    bool _expandWins;
    std::unique_ptr<BoardIndex> _index;
    std::size_t _fieldWords;
    StateTable _free;
    StateTable _held;
    std::vector<Step> _steps;
    std::vector<std::int32_t> _pushes;
    // A won level is over: its states are not expanded.
    std::vector<char> _won;
    std::vector<std::uint32_t> _island;
    const Visitor* _visitor = nullptr;
    bool _limitHit = false;
};

} // namespace Tools::Levels
