/*
 * Explores the positions of a level breadth first. Each is packed into a key of 64-bit words: one
 * bit per field that holds an arc, then a word for the player's island and the held arc. Run seeds
 * the table of free-hand states and walks it by number while it grows, so the table is also the
 * queue. Expand plays the pulls on a rebuilt puzzle, ExpandHeld plays the pushes of the arc then
 * held, and Discover records new states and calls the visitor. Pulls and pushes share one puzzle,
 * so each swipe must be undone before the next.
 */
#include "tools/levels/StateSearch.h"

#include "core/builders/GameBoardBuilder.h"
#include "core/data/DirectionExtensions.h"
#include "core/game/GameBoard.h"
#include "core/game/Puzzle.h"
#include "tools/levels/Swipe.h"

#include <algorithm>
#include <stdexcept>

namespace Tools::Levels
{

using Core::Data::Direction;
using Core::Data::Point;
using Core::Data::PointDir;

namespace
{
// The last word of a key: the player's island (its lowest node index) in the low half, the
// length of the held arc (0 for a free hand) above it, and a mark for the start of a level whose
// set-up pull has not been played yet.
constexpr std::uint64_t StartMark = 1ull << 63;

// Island 3 with an arc of length 2 held gives 0x200000003; with a free hand it is just 3.
std::uint64_t IslandWord(std::uint32_t island, std::int32_t heldLength)
{
    return static_cast<std::uint64_t>(island) | (static_cast<std::uint64_t>(heldLength) << 32);
}

// Fields run on across the words: field 70 is bit 6 of word 1.
bool TestBit(std::span<const std::uint64_t> key, std::uint32_t bit)
{
    return ((key[bit / 64] >> (bit % 64)) & 1u) != 0;
}

void SetBit(std::span<std::uint64_t> key, std::uint32_t bit, bool value)
{
    std::uint64_t mask = 1ull << (bit % 64);
    if (value)
        key[bit / 64] |= mask;
    else
        key[bit / 64] &= ~mask;
}

std::unique_ptr<Core::Game::GameBoard> Build(const Core::Game::Level& level)
{
    return Core::Builders::GameBoardBuilder::BuildBoard(level);
}
} // namespace

// Nodes are numbered before fields because each field looks up the numbers of its two end nodes,
// and at() throws for a position not yet entered.
BoardIndex::BoardIndex(const Core::Game::GameBoard& board)
{
    for (const Core::Items::Node* node : board.Nodes())
    {
        _nodeIndex.emplace(node->Position(), static_cast<std::uint32_t>(_nodes.size()));
        _nodes.push_back(node->Position());
    }
    for (const Core::Items::Field* field : board.Fields())
    {
        auto number = static_cast<std::uint32_t>(_fields.size());
        _fields.push_back({field->PointDir(), field->ConnectedPointDir(), field->Length(),
                           _nodeIndex.at(field->Position()), _nodeIndex.at(field->ConnectedPosition())});
        _fieldIndex.emplace(field->PointDir(), number);
        _fieldIndex.emplace(field->ConnectedPointDir(), number);
    }
}

std::uint32_t BoardIndex::FieldIndex(PointDir pointDir) const
{
    auto it = _fieldIndex.find(pointDir);
    return it == _fieldIndex.end() ? NoField : it->second;
}

bool StateSearch::Buildable(const Core::Game::Level& level)
{
    return Build(level) != nullptr;
}

// Members are initialised in the order the header declares them. _index must come first: its field
// count sets _fieldWords, which sets the key size of both tables. The division rounds up, so 70
// fields take (70 + 63) / 64 = 2 words, and one more holds the island.
StateSearch::StateSearch(const Core::Game::Level& level, std::size_t maxStates, bool expandWins)
    : _level(level), _maxStates(maxStates), _expandWins(expandWins),
      _index(
          [&level]
          {
              auto board = Build(level);
              if (!board)
                  throw std::invalid_argument("the level does not build");
              return std::make_unique<BoardIndex>(*board);
          }()),
      _fieldWords((_index->FieldCount() + 63) / 64), _free(_fieldWords + 1), _held(_fieldWords + 1)
{
}

StateSearch::~StateSearch() = default;

// Turns a key back into a playable puzzle: set bits become arcs, and the low half of the last word
// gives the start node. The level's own node list is reused so that field numbers still match
// _index. The record has no start pull, since the key already describes the position after it.
std::unique_ptr<Core::Game::Puzzle> StateSearch::BuildPuzzle(std::span<const std::uint64_t> key) const
{
    std::vector<PointDir> arcs;
    for (std::uint32_t field = 0; field < _index->FieldCount(); ++field)
        if (TestBit(key, field))
            arcs.push_back(_index->FieldAt(field).pointDir);
    auto start = static_cast<std::uint32_t>(key[_fieldWords] & 0xFFFFFFFFu);
    Core::Game::Level record(_level.Name(), {}, _level.Number(), _level.Nodes(), arcs, _index->NodeAt(start),
                             _level.FinalNode(), Direction::None, 0, 0, 0.0, 0, nullptr, nullptr);
    auto board = Build(record);
    if (!board)
        throw std::logic_error("a state reached by moves does not build again");
    return std::make_unique<Core::Game::Puzzle>(std::move(board));
}

// The lowest index names the island whichever of its nodes the player stands on, so equal
// positions get equal keys. Needs at least one player node.
std::uint32_t StateSearch::ReadIsland(const Core::Game::Puzzle& puzzle)
{
    _island.clear();
    for (const Core::Items::Node* node : puzzle.PlayerState().PlayerNodes())
        _island.push_back(_index->NodeIndex(node->Position()));
    std::sort(_island.begin(), _island.end());
    return _island.front();
}

// Returns true when the search must end: the limit was reached, which sets _limitHit, or the
// visitor asked to stop. _steps, _pushes and _won gain one entry per inserted key, so a state's
// number indexes them all. A key met again keeps its first step, which is never deeper than the
// later one.
bool StateSearch::Discover(std::span<const std::uint64_t> key, const Step& step, std::int32_t pushes,
                           bool win)
{
    if (_free.Size() + _held.Size() >= _maxStates)
    {
        _limitHit = true;
        return true;
    }
    bool inserted = false;
    std::uint32_t state = _free.Insert(key, inserted);
    if (!inserted)
        return false;
    _steps.push_back(step);
    _pushes.push_back(pushes);
    _won.push_back(win ? 1 : 0);
    return (*_visitor)(Visit{state, pushes, _island, win});
}

bool StateSearch::Remember(std::span<const std::uint64_t> key)
{
    if (_free.Size() + _held.Size() >= _maxStates)
    {
        _limitHit = true;
        return false;
    }
    bool inserted = false;
    _free.Insert(key, inserted);
    // The lists grow here as in Discover to stay in line with the table. An empty step has no
    // parent, which is where SwipesTo ends.
    _steps.push_back(Step{});
    _pushes.push_back(0);
    // Never expanded.
    _won.push_back(1);
    return true;
}

// Both callers run ReadIsland just before, so _island describes the puzzle with the arc held, and
// heldKey has that arc's bit cleared.
bool StateSearch::ExpandHeld(Core::Game::Puzzle& puzzle, std::uint32_t parent, std::int32_t pushes,
                             PointDir pull, std::vector<std::uint64_t>& heldKey)
{
    // Copied because ReadIsland overwrites _island after each push below.
    std::vector<char> onIsland(_index->NodeCount(), 0);
    for (std::uint32_t node : _island)
        onIsland[node] = 1;
    std::vector<std::uint64_t> key = heldKey;
    for (std::uint32_t field = 0; field < _index->FieldCount(); ++field)
    {
        const BoardIndex::FieldEnds& ends = _index->FieldAt(field);
        PointDir push;
        // When both ends lie on the island one push is enough, as the arc fills the same field
        // from either side.
        if (onIsland[ends.parentNode] != 0)
            push = ends.pointDir;
        else if (onIsland[ends.connectedNode] != 0)
            push = ends.connectedPointDir;
        else
            continue;
        if (PlaySwipe(puzzle, push) != SwipeResult::Pushed)
            continue;
        SetBit(key, field, true);
        key[_fieldWords] = IslandWord(ReadIsland(puzzle), 0);
        if (Discover(key, Step{parent, pull, push}, pushes, puzzle.Win()))
            return true;
        SetBit(key, field, false);
        if (PlaySwipe(puzzle, push.Opposite()) != SwipeResult::Pulled)
            throw std::logic_error("a push could not be taken back");
    }
    return false;
}

bool StateSearch::Expand(std::uint32_t state)
{
    std::span<const std::uint64_t> stored = _free.Key(state);
    // Copied because ExpandHeld adds states to _free while this key is still in use.
    const std::vector<std::uint64_t> key(stored.begin(), stored.end());
    auto puzzle = BuildPuzzle(key);
    ReadIsland(*puzzle);
    std::vector<char> onIsland(_index->NodeCount(), 0);
    for (std::uint32_t node : _island)
        onIsland[node] = 1;
    std::int32_t pushes = _pushes[state] + 1;
    std::vector<std::uint64_t> heldKey = key;
    for (std::uint32_t field = 0; field < _index->FieldCount(); ++field)
    {
        // An arc joins its two ends into one island, so testing the parent end is enough.
        const BoardIndex::FieldEnds& ends = _index->FieldAt(field);
        if (!TestBit(key, field) || onIsland[ends.parentNode] == 0)
            continue;
        // Pulled from either end: the player stays on the side of the node swiped from. A swipe
        // pulls the arc behind the node, so it runs away from the field.
        const PointDir pulls[] = {ends.connectedPointDir.Opposite(), ends.pointDir.Opposite()};
        // For an arc between (0, 0) and (2, 0) the pulls are (2, 0) right and (0, 0) left.
        for (PointDir pull : pulls)
        {
            if (PlaySwipe(*puzzle, pull) != SwipeResult::Pulled)
                continue;
            SetBit(heldKey, field, false);
            heldKey[_fieldWords] = IslandWord(ReadIsland(*puzzle), ends.length);
            bool inserted = false;
            _held.Insert(heldKey, inserted);
            // A held state met before had its pushes tried from a state no deeper than this one,
            // so the pull is only undone.
            if (inserted && ExpandHeld(*puzzle, state, pushes, pull, heldKey))
                return true;
            SetBit(heldKey, field, true);
            if (PlaySwipe(*puzzle, pull.Opposite()) != SwipeResult::Pushed)
                throw std::logic_error("a pull could not be taken back");
        }
    }
    return false;
}

StateSearch::End StateSearch::Run(const Visitor& visit)
{
    if (_free.Size() != 0)
        throw std::logic_error("a state search runs once");
    _visitor = &visit;
    _limitHit = false;
    auto board = Build(_level);
    std::vector<std::uint64_t> key(_fieldWords + 1, 0);
    for (const Core::Items::Arc* arc : board->Arcs())
        SetBit(key, _index->FieldIndex(arc->Field()->PointDir()), true);
    Core::Game::Puzzle puzzle(std::move(board));
    key[_fieldWords] = IslandWord(ReadIsland(puzzle), 0);

    // The game plays the start pull when it sets the level up, before it looks for a win and
    // before the player's first swipe: the search starts from the held arc.
    Direction startPull = _level.StartPull();
    PointDir pull{puzzle.StartNode()->Position(), startPull};
    // If the start pull finds no arc, the level begins with a free hand and takes the ordinary
    // path below.
    if (startPull != Direction::None && PlaySwipe(puzzle, pull) == SwipeResult::Pulled)
    {
        // The layout before the set-up pull is never played from. It is kept as state 0 only as
        // the parent of the first pushes, under a mark of its own, since the same layout reached
        // by moves is a state like any other.
        key[_fieldWords] |= StartMark;
        if (!Remember(key))
            return End::Limit;
        // The pull points away from its arc, so the opposite direction names the field just
        // emptied.
        std::uint32_t field = _index->FieldIndex(pull.Opposite());
        SetBit(key, field, false);
        key[_fieldWords] = IslandWord(ReadIsland(puzzle), _index->FieldAt(field).length);
        bool inserted = false;
        _held.Insert(key, inserted);
        // The set-up pull is free, so the first push brings the count to 1. On true, _limitHit
        // tells the limit from a visitor's stop.
        if (ExpandHeld(puzzle, 0, 1, pull, key))
            return _limitHit ? End::Limit : End::Stopped;
        // Starts at 1 to pass over the layout before the pull; its _won mark alone would not keep
        // it out when _expandWins is set.
        for (std::uint32_t state = 1; state < _free.Size(); ++state)
            if ((_expandWins || _won[state] == 0) && Expand(state))
                return _limitHit ? End::Limit : End::Stopped;
        return End::Exhausted;
    }

    if (Discover(key, Step{}, 0, puzzle.Win()))
        return _limitHit ? End::Limit : End::Stopped;
    // Size is read again on each turn because Expand appends states. Those one push deep are all
    // expanded before those two deep, which keeps the push counts minimal.
    for (std::uint32_t state = 0; state < _free.Size(); ++state)
        if ((_expandWins || _won[state] == 0) && Expand(state))
            return _limitHit ? End::Limit : End::Stopped;
    return End::Exhausted;
}

std::vector<PointDir> StateSearch::SwipesTo(std::uint32_t state) const
{
    std::vector<PointDir> swipes;
    // Walks back to the root, adding push before pull so that the reversal gives pull, push for
    // each step. A root adds nothing, so its own list is empty.
    for (std::uint32_t at = state; at != NoState && _steps[at].parent != NoState; at = _steps[at].parent)
    {
        swipes.push_back(_steps[at].push);
        swipes.push_back(_steps[at].pull);
    }
    // The roots after a set-up pull have state 0 (the start before the pull) as parent.
    std::reverse(swipes.begin(), swipes.end());
    return swipes;
}

} // namespace Tools::Levels
