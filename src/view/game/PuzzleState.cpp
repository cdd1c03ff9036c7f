/*
 * Runs one level board from set-up through play to replacement. Init has the spawner build views
 * and a puzzle, copies the arc and field views into its own maps, and plays the level's start
 * pull. Play then turns a swipe into a pull when no arc is held and into a push when one is,
 * changing the puzzle first and the maps after it, and announces the resulting state. The queries
 * read the player state inside the puzzle and translate its items into views by position. A
 * replaced puzzle is parked in a queue, which Update empties once its views have had time to go.
 */
#include "view/game/PuzzleState.h"

#include "core/builders/GameBoardBuilder.h"
#include "core/data/DirectionExtensions.h"
#include "core/game/GameBoard.h"
#include "core/game/Levels.h"
#include "core/game/Puzzle.h"
#include "core/game/RecordLevel.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "view/control/BoardInput.h"
#include "view/control/GameBoardAudio.h"
#include "view/control/GameDef.h"
#include "view/game/BoardAction.h"
#include "view/game/PuzzleView.h"
#include "view/items/ArcView.h"
#include "view/items/FieldView.h"
#include "view/items/NodeView.h"

#include <fmt/format.h>
#include <optional>
#include <stdexcept>
#include <utility>

namespace View::Game
{

using Core::Data::Direction;
using Core::Data::Point;
using Core::Data::DirectionExtensions::Opposite;

namespace
{

// NodeMap returns a reference, so the fallback for a missing spawner has to outlive the call.
const NodeViewMap EmptyNodeMap;

// Scans the board's nodes one by one and gives null when none lies at pos. PushPath needs the
// board's own nodes, which a position alone does not supply.
Core::Items::Node* BoardNodeAt(const Core::Game::GameBoard& board, Point pos)
{
    for (Core::Items::Node* node : board.Nodes())
    {
        if (node->Position() == pos)
            return node;
    }
    return nullptr;
}

} // namespace

PuzzleState::PuzzleState(Engine::SceneObject& owner) : Behaviour(owner) {}

PuzzleState::~PuzzleState() = default;

// Looks up the sibling components once. Any of them may be null afterwards, so the other methods
// test the pointer before using it.
void PuzzleState::Awake()
{
    _puzzleSpawner = Owner().GetComponent<PuzzleSpawner>();
    _puzzleView = Owner().GetComponent<PuzzleView>();
    _boardInput = Owner().GetComponent<Control::BoardInput>();
    _boardAction = Owner().GetComponent<BoardAction>();
    _gameAudio = Owner().GetComponent<Control::GameBoardAudio>();
}

void PuzzleState::Update()
{
    // The clock also asks for HasBoard because DestroyBoard takes the views away but leaves
    // _puzzle in place; time must not run on with nothing shown.
    if (_boardEnabled && _puzzle != nullptr && _puzzleSpawner != nullptr && _puzzleSpawner->HasBoard())
        _timeElapsed += World().Time().DeltaTime();
    const double now = World().Time().Now();
    // Each entry gets the same fixed delay when it is queued, so the oldest expires first and
    // looking at the front is enough.
    while (!_retired.empty() && _retired.front().Until <= now)
        _retired.pop_front();
}

void PuzzleState::Init(int level, float animationSpeed, float delayScale, bool restart)
{
    // Both refusals come before anything is touched, so the current board and its puzzle stay as
    // they are.
    if (_puzzleSpawner == nullptr)
        return;
    if (level < 0 || level >= _puzzleSpawner->LevelCount())
    {
        Engine::Log::Warning("Requested level is outside of bounds, ignoring request");
        return;
    }
    if (_boardAction != nullptr)
        _boardAction->DropQueue();
    // The views go first, then the pointers to them, then the puzzle is set aside. Without
    // RetirePuzzle, the assignment to _puzzle below would destroy items that the departing views
    // still point at.
    _puzzleSpawner->DestroyBoard(true);
    _lastNodePulled = nullptr;
    _pulledArcView = nullptr;
    _pushNodePath.clear();
    RetirePuzzle();
    // Set before the spawn and kept even if that fails, so InitSaved does not try again by itself.
    _saveState.Started = true;

    // A restart hands the spawner a finished board, since the spawner's own restart path would not
    // carry over the saved score and wins. If RestartBoard gives null, the spawner logs the error
    // for this level.
    _puzzle = restart ? _puzzleSpawner->SpawnBoard(RestartBoard(level), level, animationSpeed, delayScale)
                      : _puzzleSpawner->SpawnBoard(level, animationSpeed, delayScale, false);
    // Recorded even when no puzzle came back, so restart, next and previous count from the level
    // that was asked for.
    _currentLevel = level;
    // These maps change with every pull and push, while the spawner's maps keep the layout as it
    // was spawned.
    _arcMap.Reset(_puzzleSpawner->ArcMap());
    _fieldMap.Reset(_puzzleSpawner->FieldMap());
    if (_puzzle == nullptr)
    {
        // The spawner has said why; there is nothing to play.
        _playerState = nullptr;
        if (_boardInput != nullptr)
            _boardInput->Init(_puzzleSpawner->NodeMap());
        return;
    }
    _playerState = &_puzzle->PlayerState();

    // Set-up lasts until the start pull is played, however Init leaves.
    struct SetUp
    {
        bool& Flag;
        explicit SetUp(bool& flag) : Flag(flag) { Flag = true; }
        // A copy's destructor would clear the flag while the original is still in scope, so
        // copying is ruled out.
        SetUp(const SetUp&) = delete;
        SetUp& operator=(const SetUp&) = delete;
        ~SetUp() { Flag = false; }
    } setUp(_settingUp);
    if (_boardAction != nullptr)
        _boardAction->Init();
    if (_puzzleView != nullptr)
    {
        // The tutorial's hand waits for the last node of the appear wave to land.
        const Control::GameDef& def = Control::GameDef::Get(World());
        // Only the start delay is scaled by delayScale, and only the move time by animationSpeed.
        // With a start delay of 0.5, an offset of 1.0, a move time of 0.6 and scales of 1.0 and
        // 0.4, the hand waits 0.5 + 1.0 + 0.24 = 1.74 seconds.
        _puzzleView->HoldCursor(def.WaveInMoveDelayStart * delayScale + def.WaveInMoveDelayOffsetScale +
                                def.WaveInTime * animationSpeed);
        _puzzleView->Init(_puzzle->StartNode()->Position(), _puzzle->BoardSize());
    }
    if (_boardInput != nullptr)
        _boardInput->Init(_puzzleSpawner->NodeMap());
    Owner().SetName(fmt::format("PuzzleGame ({})*", level));
    // Continues from the time stored in the level record, so a resumed level does not start again
    // from zero.
    _timeElapsed = _puzzle->Metadata().TimeElapsed();
    PlayStartPull();
    if (_puzzle != nullptr && _puzzle->Win())
        Engine::Log::Warning(fmt::format("Level {} is won at set-up, before any move", level));
}

void PuzzleState::PlayStartPull()
{
    const Direction startPull = _puzzle->Metadata().StartPull();
    if (startPull == Direction::None)
        return;
    Items::NodeView* start = NodeViewAt(_puzzle->StartNode()->Position());
    if (start == nullptr)
        return;
    Play(*start, startPull);
    // Init cleared _pulledArcView, so it is set here only if the pull was accepted; a refused pull
    // rotates nothing.
    if (_puzzleView != nullptr && _pulledArcView != nullptr)
        _puzzleView->Rotate(*start, *_pulledArcView, startPull, true);
    if (_boardAction != nullptr)
        _boardAction->HighlightAll();
    // Runs whether or not the pull was accepted. An accepted one was already announced by Play, so
    // listeners hear of it twice.
    AnnounceState();
}

// Init marks the state as started, so a second call does nothing until Save or DestroyBoard clears
// the mark.
void PuzzleState::InitSaved()
{
    if (!_saveState.Started)
        Init(_saveState.Level, _saveState.AnimationSpeed, _saveState.DelayScale, false);
}

void PuzzleState::Save(int level, float animationSpeed, float delayScale)
{
    _saveState.Started = false;
    _saveState.Level = level;
    _saveState.AnimationSpeed = animationSpeed;
    _saveState.DelayScale = delayScale;
}

void PuzzleState::DestroyBoard(bool playSound)
{
    // Points at a view the spawner is about to give up, so it must not survive this call.
    _lastNodePulled = nullptr;
    if (_boardAction != nullptr)
        _boardAction->DropQueue();
    if (_puzzleSpawner != nullptr)
        _puzzleSpawner->DestroyBoard(playSound);
    // Lets a later InitSaved build again, with the parameters last given to Save.
    _saveState.Started = false;
}

void PuzzleState::RestartLevel(float delay)
{
    static_cast<void>(delay);
    Init(_currentLevel, 1.0f, 1.0f, true);
}

void PuzzleState::NextLevel(float delay)
{
    static_cast<void>(delay);
    const int count = _puzzleSpawner != nullptr ? _puzzleSpawner->LevelCount() : 0;
    // With 10 levels, level 8 leads to 9, while 9 + 1 is not below 10 and so 9 is built again.
    Init(_currentLevel + 1 < count ? _currentLevel + 1 : _currentLevel, 1.0f, 1.0f, false);
}

void PuzzleState::PrevLevel(float delay)
{
    static_cast<void>(delay);
    Init(_currentLevel > 0 ? _currentLevel - 1 : 0, 1.0f, 1.0f, false);
}

void PuzzleState::SetBoardEnabled(bool enabled)
{
    if (_boardInput != nullptr)
        _boardInput->SetEnabled(enabled);
    if (_boardAction != nullptr)
        _boardAction->SetEnabled(enabled);
    if (_gameAudio != nullptr)
        _gameAudio->SetEnabled(enabled);
    // Also gates the clock in Update. Play does not look at this flag; swipes are held back by the
    // input and the move queue.
    _boardEnabled = enabled;
}

Core::Game::Level PuzzleState::LevelState() const
{
    if (_puzzle == nullptr)
        throw std::logic_error("PuzzleState::LevelState: no level is built");
    // Stays empty until a node has been recorded, so the record can tell "no pull yet" from a pull
    // at some position.
    std::optional<Point> lastPull;
    if (_lastNodePulled != nullptr && _lastNodePulled->Node() != nullptr)
        lastPull = _lastNodePulled->Position();
    return Core::Game::RecordLevel(*_puzzle, _currentLevel, _timeElapsed, lastPull);
}

void PuzzleState::AnnounceState()
{
    // Recording the level builds a whole new record, which is skipped when nobody listens.
    if (_puzzle != nullptr && LevelStateChanged.HasListeners())
        LevelStateChanged.Raise(LevelState(), _puzzle->Win());
}

// The puzzle's own IsPulled decides between the two kinds of move, so the same swipe means a push
// or a pull depending on whether an arc is held.
bool PuzzleState::Play(Items::NodeView& nodeView, Direction dir)
{
    if (_puzzle == nullptr || nodeView.Node() == nullptr)
        return false;
    const Point pos = nodeView.Position();
    if (_puzzle->IsPulled())
    {
        Items::FieldView* fieldView = nullptr;
        // The lookup has to come first: fieldView is null until it succeeds, and the short circuit
        // keeps PushArc from receiving it.
        if (!_fieldMap.TryGetField(pos, dir, fieldView) || !PushArc(nodeView, *fieldView))
            return false;
        _pushNodePath.clear();
        const Core::Game::GameBoard& board = _puzzle->Board();
        // The path runs from the node of the last pull to the node of this push. With no pull
        // recorded, both ends are the pushing node.
        Core::Items::Node* start =
            BoardNodeAt(board, _lastNodePulled != nullptr ? _lastNodePulled->Position() : pos);
        Core::Items::Node* end = BoardNodeAt(board, pos);
        if (start != nullptr && end != nullptr)
        {
            // Asked after the push, so the path follows the state the push leaves. Nodes without a
            // view are skipped, which can make the view path shorter than the node path.
            for (const Core::Items::Node* node : _playerState->PushPath(*start, *end))
            {
                if (Items::NodeView* view = NodeViewAt(node->Position()))
                    _pushNodePath.push_back(view);
            }
        }
    }
    else
    {
        Items::ArcView* arcView = nullptr;
        // The arc lies behind the swipe: swiping right on a node looks up the arc on its left.
        if (!_arcMap.TryGetArc(pos, Opposite(dir), arcView))
        {
            _lastNodePulled = &nodeView;
            return false;
        }
        const bool ok = PullArc(*arcView, dir);
        _lastNodePulled = &nodeView;
        if (!ok)
            return false;
    }
    AnnounceState();
    return true;
}

bool PuzzleState::PullArc(Items::ArcView& arcView, Direction dir)
{
    const Core::Items::Arc* viewed = arcView.Arc();
    if (viewed == nullptr || viewed->IsPulled())
        return false;
    // Read before the pull, so that the removals below use the keys the view was filed under,
    // whatever the pull does to the arc.
    const Point position = viewed->Position();
    const Point connected = viewed->ConnectedPosition();
    const Direction direction = viewed->Direction();
    Core::Items::Arc* arc = _puzzle->Board().GetArcAt(position, direction);
    if (arc == nullptr || !_puzzle->PullArc(arc, dir))
        return false;
    Engine::Log::Info("Pull");
    _pulledArcView = &arcView;
    // An arc is filed once per end. One at (1,1) pointing right to (3,1) leaves the map as (1,1)
    // right and as (3,1) left; leaving either would let a held arc be found again.
    _arcMap.Remove(position, direction);
    _arcMap.Remove(connected, Opposite(direction));
    return true;
}

bool PuzzleState::PushArc(Items::NodeView& nodeView, Items::FieldView& fieldView)
{
    const Core::Items::Field* viewed = fieldView.Field();
    // A push must start from a node the player's state contains; this is checked before the puzzle
    // is asked.
    if (viewed == nullptr || nodeView.Node() == nullptr || !_playerState->Contains(*nodeView.Node()))
        return false;
    Core::Items::Field* field = _puzzle->Board().GetFieldAt(viewed->Position(), viewed->Direction());
    if (field == nullptr || !_puzzle->PushArc(field))
        return false;
    Engine::Log::Info("Push");
    // Files the placed arc under both of its new ends, the reverse of the removals in PullArc.
    // _pulledArcView is kept, so after a push it still names the arc last moved.
    if (_pulledArcView != nullptr && _pulledArcView->Arc() != nullptr && !_pulledArcView->Arc()->IsPulled())
    {
        const Core::Items::Arc& arc = *_pulledArcView->Arc();
        _arcMap.Add(arc.Position(), arc.Direction(), _pulledArcView);
        _arcMap.Add(arc.ConnectedPosition(), Opposite(arc.Direction()), _pulledArcView);
    }
    return true;
}

std::unique_ptr<Core::Game::GameBoard> PuzzleState::RestartBoard(int level)
{
    const std::unique_ptr<Core::Game::GameBoard> builtIn = Core::Game::Levels::BuildLevel(level, true);
    if (builtIn == nullptr)
        return nullptr;
    // Works on a copy of the built-in record, so only the score and the win count are replaced and
    // the layout stays built-in. Without a saved board the built-in values stand.
    Core::Game::Level record = builtIn->Metadata();
    if (const std::unique_ptr<Core::Game::GameBoard> saved = Core::Game::Levels::BuildLevel(level, false))
    {
        record.SetMovesBestScore(saved->Metadata().MovesBestScore());
        record.SetWinCount(saved->Metadata().WinCount());
    }
    return Core::Builders::GameBoardBuilder::BuildBoard(record);
}

void PuzzleState::RetirePuzzle()
{
    if (_puzzle == nullptr)
        return;
    // Views of a board taken away live on for the spawner's release delay and may still look at
    // their items; a frame more to be safe.
    const double until = World().Time().Now() + PuzzleSpawner::ReleaseDelay + 1.0;
    // The move leaves _puzzle null. With a release delay of 3 seconds, a puzzle retired at time 10
    // is kept until 14.
    _retired.push_back(RetiredPuzzle{std::move(_puzzle), until});
    // Points into the puzzle just handed over, and must not be used for the next board.
    _playerState = nullptr;
}

Items::NodeView* PuzzleState::NodeViewAt(Point pos) const
{
    if (_puzzleSpawner == nullptr)
        return nullptr;
    const NodeViewMap& map = _puzzleSpawner->NodeMap();
    const auto found = map.find(pos);
    return found == map.end() ? nullptr : found->second;
}

const NodeViewMap& PuzzleState::NodeMap() const
{
    return _puzzleSpawner != nullptr ? _puzzleSpawner->NodeMap() : EmptyNodeMap;
}

bool PuzzleState::IsPulled() const
{
    return _puzzle != nullptr && _puzzle->IsPulled();
}

Point PuzzleState::PullPosition() const
{
    return _playerState != nullptr ? _playerState->PullPosition() : Point{};
}

std::int64_t PuzzleState::NumMoves() const
{
    return _puzzle != nullptr ? _puzzle->NumMoves() : 0;
}

std::int64_t PuzzleState::MovesBestScore() const
{
    return _puzzle != nullptr ? _puzzle->MovesBestScore() : 0;
}

bool PuzzleState::Win() const
{
    return _puzzle != nullptr && _puzzle->Win();
}

const Core::Game::Level& PuzzleState::Metadata() const
{
    // The result is a reference, so there is no neutral value to return without a puzzle.
    if (_puzzle == nullptr)
        throw std::logic_error("PuzzleState::Metadata: no level is built");
    return _puzzle->Metadata();
}

std::vector<Items::NodeView*> PuzzleState::PlayerNodes() const
{
    std::vector<Items::NodeView*> views;
    if (_playerState == nullptr)
        return views;
    for (const Core::Items::Node* node : _playerState->PlayerNodes())
    {
        if (Items::NodeView* view = NodeViewAt(node->Position()))
            views.push_back(view);
    }
    return views;
}

std::vector<Items::NodeView*> PuzzleState::NonPlayerNodes() const
{
    std::vector<Items::NodeView*> views;
    if (_playerState == nullptr)
        return views;
    for (const Core::Items::Node* node : _playerState->NonPlayerNodes())
    {
        if (Items::NodeView* view = NodeViewAt(node->Position()))
            views.push_back(view);
    }
    return views;
}

namespace
{

// Looks each arc up by its own position and direction, one of its two map keys, so an arc yields
// at most one view. The held arc is passed over, as PullArc has taken it out of the map.
std::vector<Items::ArcView*> ArcViews(const Core::Items::ArcSet& arcs, const Data::ArcViewMap& map)
{
    std::vector<Items::ArcView*> views;
    for (const Core::Items::Arc* arc : arcs)
    {
        Items::ArcView* view = nullptr;
        if (!arc->IsPulled() && map.TryGetArc(arc->Position(), arc->Direction(), view))
            views.push_back(view);
    }
    return views;
}

// Fields that have no view in the map are left out, so the result can be shorter than the set.
std::vector<Items::FieldView*> FieldViews(const Core::Items::FieldSet& fields, const Data::FieldViewMap& map)
{
    std::vector<Items::FieldView*> views;
    for (const Core::Items::Field* field : fields)
    {
        Items::FieldView* view = nullptr;
        if (map.TryGetField(field->Position(), field->Direction(), view))
            views.push_back(view);
    }
    return views;
}

} // namespace

std::vector<Items::ArcView*> PuzzleState::PlayerArcs() const
{
    return _playerState != nullptr ? ArcViews(_playerState->PlayerArcs(), _arcMap)
                                   : std::vector<Items::ArcView*>{};
}

std::vector<Items::ArcView*> PuzzleState::NonPlayerArcs() const
{
    return _playerState != nullptr ? ArcViews(_playerState->NonPlayerArcs(), _arcMap)
                                   : std::vector<Items::ArcView*>{};
}

std::vector<Items::FieldView*> PuzzleState::PushFields() const
{
    return _playerState != nullptr ? FieldViews(_playerState->PushFields(), _fieldMap)
                                   : std::vector<Items::FieldView*>{};
}

std::vector<Items::FieldView*> PuzzleState::NonPushFields() const
{
    return _playerState != nullptr ? FieldViews(_playerState->NonPushFields(), _fieldMap)
                                   : std::vector<Items::FieldView*>{};
}

glm::vec2 PuzzleState::IslandAverage() const
{
    glm::vec2 sum{0.0f};
    // An empty island gives (0, 0) rather than a division by zero. Nodes at (1,1) and (3,1)
    // average to (2,1).
    if (_playerState == nullptr || _playerState->PlayerNodes().size() == 0)
        return sum;
    for (const Core::Items::Node* node : _playerState->PlayerNodes())
        sum += glm::vec2(static_cast<float>(node->Position().x), static_cast<float>(node->Position().y));
    return sum / static_cast<float>(_playerState->PlayerNodes().size());
}

bool PuzzleState::HasArcAt(Point pos, Direction dir) const
{
    return _arcMap.ContainsArc(pos, dir);
}

bool PuzzleState::NodeOccupies(Point pos) const
{
    return NodeViewAt(pos) != nullptr;
}

const Data::ArcsByDirection& PuzzleState::GetArcs(Point pos)
{
    return _arcMap.GetArcs(pos);
}

const std::vector<Core::Data::PointDir>* PuzzleState::Tutorial() const
{
    return _puzzle != nullptr ? _puzzle->Metadata().Tutorial() : nullptr;
}

// Gives the zero-based index of the next scripted swipe. After 3 moves with an arc held it is 2 *
// 3 + 1 = 7. A start pull counts too, because it leaves an arc held.
std::int64_t PuzzleState::TutorialNum() const
{
    // Every move is a pull followed by a push; the counter is read as a 32-bit number.
    return 2 * std::int64_t{static_cast<std::int32_t>(NumMoves())} + (IsPulled() ? 1 : 0);
}

bool PuzzleState::IsTutorial() const
{
    const std::vector<Core::Data::PointDir>* tutorial = Tutorial();
    // A tutorial is found only through a puzzle, so _puzzle cannot be null in the second test.
    if (tutorial == nullptr || _puzzle->Metadata().WinCount() > 0)
        return false;
    const std::int64_t next = TutorialNum();
    // With 4 scripted swipes, index 3 is the last one and index 4 ends the tutorial.
    return next >= 0 && static_cast<std::uint64_t>(next) < tutorial->size();
}

Core::Data::PointDir PuzzleState::TutorialMove() const
{
    return Tutorial()->at(static_cast<std::size_t>(TutorialNum()));
}

} // namespace View::Game
