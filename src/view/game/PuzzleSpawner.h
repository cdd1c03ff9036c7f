#pragma once

#include "core/data/Point.h"
#include "engine/scene/Behaviour.h"
#include "view/data/ArcViewMap.h"
#include "view/data/FieldViewMap.h"

#include <cstdint>
#include <memory>
#include <tsl/ordered_map.h>

namespace Core::Game
{
class GameBoard;
class Puzzle;
} // namespace Core::Game

namespace View::Control
{
class GameBoardAudio;
}

namespace View::Items
{
class NodeView;
}

namespace View::Game
{

class ItemPool;
class LatticeView;
class PuzzleScale;

// Node views by their node's position, in the order they were made.
using NodeViewMap = tsl::ordered_map<Core::Data::Point, Items::NodeView*, Core::Data::PointHash>;

// Turns a level into views on the board object: one node view per node (children of the board),
// one field view and one arc view per field and arc (children of the node view at the item's
// position), the lattice behind them, the appear wave with its sound; and takes them away again
// with the disappear wave. Its maps hold the views of the board shown now.
class PuzzleSpawner final : public Engine::Behaviour
{
public:
    explicit PuzzleSpawner(Engine::SceneObject& owner);
    ~PuzzleSpawner() override;

    // Seconds the views of a board taken away live on, long enough for their disappear wave.
    static constexpr float ReleaseDelay = 3.0f;

    void Awake() override;

    // Builds level `level` through the level store (its built-in layout when restart is set, else
    // the saved state), makes its views and starts their appear wave, animationSpeed scaling the
    // moves' durations and delayScale the wave's fixed delay. Returns the puzzle that plays on the
    // very board the views show; when the store has no valid board for the level, logs an error,
    // keeps what it shows and returns null. A board still shown is taken away silently first.
    std::unique_ptr<Core::Game::Puzzle> SpawnBoard(int level, float animationSpeed, float delayScale,
                                                   bool restart);
    // The same for a board built elsewhere (null: the error for `level` and nothing else).
    std::unique_ptr<Core::Game::Puzzle> SpawnBoard(std::unique_ptr<Core::Game::GameBoard> board, int level,
                                                   float animationSpeed, float delayScale);
    // Starts the disappear wave, turns the fields off and has the views destroyed ReleaseDelay
    // seconds later; the maps are empty afterwards. Does nothing when no board is shown.
    void DestroyBoard(bool playSound);

    // The level store's number of levels.
    int LevelCount() const;
    const NodeViewMap& NodeMap() const { return _nodeMap; }
    const Data::FieldViewMap& FieldMap() const { return _fieldMap; }
    const Data::ArcViewMap& ArcMap() const { return _arcMap; }
    // False from the start of a spawn until the last node's appear move has ended.
    bool FinishedSpawn() const { return _finishedSpawn; }
    // Whether views of a board are shown (between a spawn and DestroyBoard).
    bool HasBoard() const { return _gameBoard != nullptr; }

private:
    // Views whose template makes none are left out (the pool logs it), and with a node view the
    // fields and arcs that hang on it.
    void CreateViews(bool levelCompleted);
    Items::NodeView* NodeViewAt(Core::Data::Point position) const;
    void StartAnimations(float animationSpeed, float delayScale);

    // The board whose views exist now. The puzzle handed out owns it; the spawner only tells by it
    // whether a board is shown, and reads it while it spawns.
    const Core::Game::GameBoard* _gameBoard = nullptr;
    LatticeView* _lattice = nullptr;
    PuzzleScale* _puzzleScale = nullptr;
    ItemPool* _itemPool = nullptr;
    Control::GameBoardAudio* _gameAudio = nullptr;
    NodeViewMap _nodeMap;
    Data::FieldViewMap _fieldMap;
    Data::ArcViewMap _arcMap;
    bool _finishedSpawn = false;
    // Counts spawns, so that the appear wave of a board taken away cannot report on the next one.
    std::uint64_t _spawnNumber = 0;
};

} // namespace View::Game
