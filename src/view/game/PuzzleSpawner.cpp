/*
 * Builds the views of a game board, starts its appear animations and later sends them away again.
 * SpawnBoard checks the board, removes the previous one, lets CreateViews fill the position maps,
 * and has StartAnimations run the waves from those maps. The board itself passes to the returned
 * Puzzle; the spawner keeps only a plain pointer, which marks that a board is standing. Awake must
 * run first, and an ItemPool is needed on the same object, as is a PuzzleScale when there is a
 * lattice.
 */
#include "view/game/PuzzleSpawner.h"

#include "core/data/DirectionExtensions.h"
#include "core/game/GameBoard.h"
#include "core/game/Levels.h"
#include "core/game/Puzzle.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "view/control/GameBoardAudio.h"
#include "view/game/ItemPool.h"
#include "view/game/LatticeView.h"
#include "view/game/PuzzleScale.h"
#include "view/items/ArcView.h"
#include "view/items/FieldView.h"
#include "view/items/NodeView.h"

#include <algorithm>
#include <fmt/format.h>
#include <limits>
#include <string>
#include <vector>

namespace View::Game
{

using Core::Data::DirectionExtensions::Opposite;

PuzzleSpawner::PuzzleSpawner(Engine::SceneObject& owner) : Behaviour(owner) {}

PuzzleSpawner::~PuzzleSpawner() = default;

void PuzzleSpawner::Awake()
{
    _lattice = Owner().GetComponentInChildren<LatticeView>();
    _puzzleScale = Owner().GetComponent<PuzzleScale>();
    _itemPool = Owner().GetComponent<ItemPool>();
    _gameAudio = Owner().GetComponent<Control::GameBoardAudio>();
}

int PuzzleSpawner::LevelCount() const
{
    return Core::Game::Levels::LevelCount();
}

std::unique_ptr<Core::Game::Puzzle> PuzzleSpawner::SpawnBoard(int level, float animationSpeed,
                                                              float delayScale, bool restart)
{
    return SpawnBoard(Core::Game::Levels::BuildLevel(level, restart), level, animationSpeed, delayScale);
}

std::unique_ptr<Core::Game::Puzzle> PuzzleSpawner::SpawnBoard(std::unique_ptr<Core::Game::GameBoard> board,
                                                              int level, float animationSpeed,
                                                              float delayScale)
{
    // Checked before the standing board is touched, so a failed build returns null and leaves the
    // current board on screen.
    if (board == nullptr || board->StartNode() == nullptr)
    {
        Engine::Log::Error(fmt::format("The game board for level {} is in an invalid format", level));
        return nullptr;
    }
    // The old board goes without sound, and before _gameBoard is replaced, because DestroyBoard
    // clears the maps the new views are about to fill.
    if (_gameBoard != nullptr)
        DestroyBoard(false);
    _gameBoard = board.get();
    // Read here because board is moved into the Puzzle at the end of this method.
    const bool levelCompleted = board->Metadata().WinCount() > 0;
    _finishedSpawn = false;
    // Raised before any animation starts, so the completion callback made below captures the
    // number of this spawn.
    ++_spawnNumber;
    CreateViews(levelCompleted);
    StartAnimations(animationSpeed, delayScale);
    return std::make_unique<Core::Game::Puzzle>(std::move(board));
}

// Nodes come first because fields and arcs find their parent views by position in _nodeMap. A view
// that cannot be made is skipped, and whatever depends on it is skipped too.
void PuzzleSpawner::CreateViews(bool levelCompleted)
{
    const Core::Game::GameBoard& board = *_gameBoard;
    const Core::Data::Island& startIsland = board.StartIsland();
    int counter = 0;
    for (const Core::Items::Node* node : board.Nodes())
    {
        Items::NodeView* view = _itemPool->GetNode();
        // The counter advances before the null test, so names keep following the board's own
        // order: if the second node has no view, the third is still "Node 2".
        const std::string name = "Node " + std::to_string(counter++);
        if (view == nullptr)
            continue;
        view->Owner().SetParent(&Owner(), true);
        view->Init(*node, startIsland.Contains(*node), levelCompleted);
        view->Owner().SetName(name);
        _nodeMap.emplace(node->Position(), view);
    }
    counter = 0;
    for (const Core::Items::Field* field : board.Fields())
    {
        Items::NodeView* parent = NodeViewAt(field->Position());
        Items::NodeView* connected = NodeViewAt(field->ConnectedPosition());
        const std::string name = "Field " + std::to_string(counter++);
        // A field needs the views at both ends, so no copy is requested from the pool unless both
        // exist.
        Items::FieldView* view = parent != nullptr && connected != nullptr ? _itemPool->GetField() : nullptr;
        if (view == nullptr)
            continue;
        view->Owner().SetParent(&parent->Owner(), true);
        view->Init(*field, *parent, *connected);
        view->Owner().SetName(name);
        // One view is entered twice, so it can be found from either end: under its position and
        // direction, and under the connected position with the opposite direction.
        _fieldMap.Add(field->Position(), field->Direction(), view);
        _fieldMap.Add(field->ConnectedPosition(), Opposite(field->Direction()), view);
    }
    counter = 0;
    for (const Core::Items::Arc* arc : board.Arcs())
    {
        Items::NodeView* parent = NodeViewAt(arc->Position());
        const std::string name = "Arc " + std::to_string(counter++);
        // Unlike a field, an arc needs only the view of the node it hangs on; the node at its far
        // end is not looked up.
        Items::ArcView* view = parent != nullptr ? _itemPool->GetArc() : nullptr;
        if (view == nullptr)
            continue;
        view->Owner().SetParent(&parent->Owner(), true);
        view->Init(*arc, parent->Owner(), startIsland.Contains(arc->ParentNode()));
        view->Owner().SetName(name);
        _arcMap.Add(arc->Position(), arc->Direction(), view);
        _arcMap.Add(arc->ConnectedPosition(), Opposite(arc->Direction()), view);
    }
}

// Null when no view was made for that position, which callers use to skip dependent views.
Items::NodeView* PuzzleSpawner::NodeViewAt(Core::Data::Point position) const
{
    const auto found = _nodeMap.find(position);
    return found == _nodeMap.end() ? nullptr : found->second;
}

void PuzzleSpawner::StartAnimations(float animationSpeed, float delayScale)
{
    if (_gameAudio != nullptr)
        _gameAudio->Play(Control::GameClip::GameStart, delayScale * 1.1f, 0.4f, 0.0f);

    // One line per row and per column of grid points. A level may span the whole 32-bit range:
    // counted wide and held to the largest int, which the lattice refuses as too large to draw.
    const Core::Data::Point size = _gameBoard->Size();
    // An extent counts grid steps, and n steps have n + 1 lines: 3 gives 4.
    const auto lines = [](std::int32_t extent)
    {
        return static_cast<int>(
            std::min<std::int64_t>(std::int64_t{extent} + 1, std::numeric_limits<int>::max()));
    };
    // Rows come from y and columns from x, so a size of (3, 2) asks for 3 horizontal and 4
    // vertical lines.
    if (_lattice != nullptr)
        _lattice->Init(lines(size.y), lines(size.x), _puzzleScale->Scaling(), animationSpeed, delayScale);

    // Counted from the map rather than from the board, so nodes without a view do not keep the
    // loop from reaching its last index, which carries the completion callback.
    const int count = static_cast<int>(_nodeMap.size());
    int k = 0;
    for (const auto& [position, view] : _nodeMap)
    {
        Tween::Action onComplete;
        if (k == count - 1)
        {
            // The spawn number is captured by value. If another board has been spawned by the time
            // the wave ends, the numbers differ; if the board was removed without a successor,
            // _gameBoard is null. In both cases the late callback changes nothing.
            onComplete = [this, spawn = _spawnNumber]
            {
                if (spawn == _spawnNumber && _gameBoard != nullptr)
                    _finishedSpawn = true;
            };
        }
        view->WaveIn(k, count, std::move(onComplete), animationSpeed, delayScale);
        ++k;
    }
}

// Does nothing when no board stands. The order matters: the waves and highlights use the maps, so
// these are cleared only after the animations have started and the releases are scheduled.
void PuzzleSpawner::DestroyBoard(bool playSound)
{
    if (_gameBoard == nullptr)
        return;
    if (_lattice != nullptr)
        _lattice->DestroyGrid();
    const int count = static_cast<int>(_nodeMap.size());
    int k = 0;
    for (const auto& [position, view] : _nodeMap)
        view->WaveOut(k++, count, 1.0f, 1.0f, nullptr, playSound);
    for (Items::FieldView* field : _fieldMap.Fields())
        field->Highlight(false);
    // Fields and arcs are parented to node views, so releasing a node takes them along. The other
    // two branches cover arcs and fields that hang directly under the board object.
    for (const auto& child : Owner().Children())
    {
        if (auto* node = child->GetComponent<Items::NodeView>())
            _itemPool->Release(*node, ReleaseDelay);
        else if (auto* arc = child->GetComponent<Items::ArcView>())
            _itemPool->Release(*arc, ReleaseDelay);
        else if (auto* field = child->GetComponent<Items::FieldView>())
            _itemPool->Release(*field, ReleaseDelay);
    }
    _nodeMap.clear();
    _arcMap.Clear();
    _fieldMap.Clear();
    // This only forgets the board; its lifetime is up to the holder of the Puzzle that SpawnBoard
    // returned.
    _gameBoard = nullptr;
    if (playSound && _gameAudio != nullptr)
        _gameAudio->Play(Control::GameClip::GameEnd, 0.0f, 0.5f, 0.0f);
}

} // namespace View::Game
