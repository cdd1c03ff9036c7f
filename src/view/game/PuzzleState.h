#pragma once

#include "core/data/Direction.h"
#include "core/data/Point.h"
#include "core/data/PointDir.h"
#include "core/game/Level.h"
#include "engine/Event.h"
#include "engine/scene/Behaviour.h"
#include "view/data/ArcViewMap.h"
#include "view/data/FieldViewMap.h"
#include "view/game/PuzzleSpawner.h"

#include <cstdint>
#include <deque>
#include <glm/vec2.hpp>
#include <memory>
#include <vector>

namespace Core::Game
{
class GameBoard;
class Puzzle;
} // namespace Core::Game

namespace Core::Data
{
class PlayerState;
}

namespace View::Control
{
class BoardInput;
class GameBoardAudio;
} // namespace View::Control

namespace View::Items
{
class ArcView;
class FieldView;
class NodeView;
} // namespace View::Items

namespace View::Game
{

class BoardAction;
class PuzzleView;

// The controller of one level board. It has the spawner build a level's board and keeps the
// puzzle that plays on it, turns a swipe (a node view and a direction) into a pull or a push,
// keeps its own arc and field view maps in step with the board, and after every move announces
// the level's state as a fresh record (LevelStateChanged), which the game saves. It counts the
// time spent on the level while the board is enabled, offers the player's sets as views for the
// highlighting, and answers the tutorial's questions.
class PuzzleState final : public Engine::Behaviour
{
public:
    // The parameters of a deferred build: what InitSaved builds, and whether a board is built.
    struct SaveState
    {
        bool Started = false;
        int Level = 0;
        float AnimationSpeed = 0.4f;
        float DelayScale = 0.0f;
    };

    explicit PuzzleState(Engine::SceneObject& owner);
    ~PuzzleState() override;

    void Awake() override;
    void Update() override;

    // --- Life cycle ------------------------------------------------------------------------
    // Builds level `level`: the board shown before goes (with its sound), the new one appears with
    // the given animation speed and delay scale; restart builds the built-in layout, keeping the
    // player's best score and count of wins. A level number out of range is refused with a warning
    // and changes nothing. Move requests still queued for the board shown before are dropped.
    void Init(int level, float animationSpeed, float delayScale, bool restart);
    // Init with the saved parameters unless a board is built.
    void InitSaved();
    // Stores the parameters for InitSaved and marks the board as not built.
    void Save(int level, float animationSpeed, float delayScale);
    SaveState State() const { return _saveState; }
    // Takes the board away; queued move requests are dropped.
    void DestroyBoard(bool playSound);
    // Rebuild the current, the next or the previous level (the last and the first one rebuild
    // themselves); delay is not used.
    void RestartLevel(float delay);
    void NextLevel(float delay);
    void PrevLevel(float delay);

    // Switches the board input, the move queue and the board's sound with it.
    bool BoardEnabled() const { return _boardEnabled; }
    void SetBoardEnabled(bool enabled);

    // A new record of the current state: rebuilding a board from it gives this board again, the
    // held arc included (see Core::Game::RecordLevel). Throws std::logic_error when no level is
    // built (HasPuzzle).
    Core::Game::Level LevelState() const;
    // Raised with the recorded state and whether the level is won, after every successful move.
    Engine::Event<const Core::Game::Level&, bool> LevelStateChanged;

    // --- Moves -----------------------------------------------------------------------------
    // With an arc held, pushes it into the field in direction dir from the node; with a free hand,
    // pulls the arc behind the node (on its side opposite to dir). False, with nothing changed,
    // for a move the rules refuse.
    bool Play(Items::NodeView& nodeView, Core::Data::Direction dir);

    // --- Queries ---------------------------------------------------------------------------
    // Whether a board is built and playable.
    bool HasPuzzle() const { return _puzzle != nullptr; }
    // True while Init sets a new board up, until its set-up pull (if the level has one) is played.
    // The view update of the layout comes before that pull, so a start island that still holds
    // the final node there is no win: the pull may split it off.
    bool SettingUp() const { return _settingUp; }
    const Core::Game::Puzzle* Puzzle() const { return _puzzle.get(); }
    bool IsPulled() const;
    Core::Data::Point PullPosition() const;
    std::int64_t NumMoves() const;
    std::int64_t MovesBestScore() const;
    bool Win() const;
    // The level record the board was built from; throws std::logic_error when no level is built.
    const Core::Game::Level& Metadata() const;
    int CurrentLevel() const { return _currentLevel; }
    double TimeElapsed() const { return _timeElapsed; }
    Items::ArcView* PulledArcView() const { return _pulledArcView; }
    const std::vector<Items::NodeView*>& PushNodePath() const { return _pushNodePath; }

    // The player's sets as views, mapped at the moment of the call. The held arc is in neither arc
    // set.
    std::vector<Items::NodeView*> PlayerNodes() const;
    std::vector<Items::NodeView*> NonPlayerNodes() const;
    std::vector<Items::ArcView*> PlayerArcs() const;
    std::vector<Items::ArcView*> NonPlayerArcs() const;
    std::vector<Items::FieldView*> PushFields() const;
    std::vector<Items::FieldView*> NonPushFields() const;
    // The mean position of the player's nodes, in grid units.
    glm::vec2 IslandAverage() const;

    bool HasArcAt(Core::Data::Point pos, Core::Data::Direction dir) const;
    bool NodeOccupies(Core::Data::Point pos) const;
    // The arc views that leave the node at pos, by direction (the held arc is not among them).
    const Data::ArcsByDirection& GetArcs(Core::Data::Point pos);
    const Data::ArcViewMap& ArcMap() const { return _arcMap; }
    const NodeViewMap& NodeMap() const;

    // Whether the next swipe must be the tutorial's: the level has a tutorial, was never won, and
    // has scripted swipes left.
    bool IsTutorial() const;
    // The next scripted swipe; only while IsTutorial holds.
    Core::Data::PointDir TutorialMove() const;

private:
    bool PullArc(Items::ArcView& arcView, Core::Data::Direction dir);
    bool PushArc(Items::NodeView& nodeView, Items::FieldView& fieldView);
    std::int64_t TutorialNum() const;
    const std::vector<Core::Data::PointDir>* Tutorial() const;
    // The board for a restart: the built-in layout with the saved best score and count of wins.
    static std::unique_ptr<Core::Game::GameBoard> RestartBoard(int level);
    // The puzzle shown before stays alive while its views fly away.
    void RetirePuzzle();
    Items::NodeView* NodeViewAt(Core::Data::Point pos) const;
    void AnnounceState();
    // Plays the level's set-up pull, if it has one, and announces the state it leaves.
    void PlayStartPull();

    Data::FieldViewMap _fieldMap;
    Data::ArcViewMap _arcMap;
    PuzzleSpawner* _puzzleSpawner = nullptr;
    PuzzleView* _puzzleView = nullptr;
    Control::BoardInput* _boardInput = nullptr;
    BoardAction* _boardAction = nullptr;
    Control::GameBoardAudio* _gameAudio = nullptr;

    std::unique_ptr<Core::Game::Puzzle> _puzzle;
    const Core::Data::PlayerState* _playerState = nullptr;
    Items::NodeView* _lastNodePulled = nullptr;
    Items::ArcView* _pulledArcView = nullptr;
    std::vector<Items::NodeView*> _pushNodePath;
    double _timeElapsed = 0.0;
    int _currentLevel = 0;
    bool _boardEnabled = true;
    bool _settingUp = false;
    SaveState _saveState;

    struct RetiredPuzzle
    {
        std::unique_ptr<Core::Game::Puzzle> Puzzle;
        double Until = 0.0;
    };
    std::deque<RetiredPuzzle> _retired;
};

} // namespace View::Game
