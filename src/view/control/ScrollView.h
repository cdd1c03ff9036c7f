#pragma once

#include "core/game/Level.h"
#include "engine/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenId.h"
#include "view/control/AdService.h"

#include <array>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine
{
class PanRecognizer;
class PreferenceStore;
class TapRecognizer;
struct Pan;
struct Tap;
} // namespace Engine

namespace View::Game
{
class BoardAction;
class PuzzleInfo;
class PuzzleScale;
class PuzzleState;
class PuzzleView;
} // namespace View::Game

namespace View::Control
{

class AnalyticsService;
class BoardInput;
class GameAudio;
class GameBoardAudio;
class MoveDisplay;
class NavigationScript;

// The level list: every level's board object in one vertical stack under the list's object
// (tagged "MainView"), and the flow between the two modes of the game.
//
// Play mode (_scrollEnabled false): the selected board is enabled and hooked (its layout, win and
// state events reach the list), every move it makes is saved, a win moves on to the next level.
// List mode (_scrollEnabled true): the selected board is disabled, the player pans the stack with
// inertia, the magnet pulls the nearest level to the centre, the camera zoom follows the boards,
// neighbours are built as previews when they come into view, and a tap at the centre opens the
// level shown there. The level list opens only once a rewarded video has been watched to its end
// ("RewardVideoC" = 2 in the preference store); until then the level select button shows the
// offer panel.
//
// When created (Awake):
//  1. the advertisement service is started with gameId and testMode;
//  2. the tween pool is given room for 30000 tweens;
//  3. the navigation, the move display and the game audio are found by their tags;
//  4. the scene's labels are translated into the saved pack's language.
// Before the first frame (Start):
//  1. the pan recognizer (0.5 cm) and the tap recognizer (its defaults) are registered;
//  2. the selected level is the one the saved pack names as current;
//  3. the stack is built (GenerateLevelsList);
//  4. without a board object for that level: the error "Failed to start at level ({0})", stop;
//  5. its board is enabled and hooked;
//  6. the list moves so that the selected slot's centre stands at the world's origin;
//  7. the board is built (Init with speed 1, delay scale 1);
//  8. the offer panel is hidden.
// Every physics step in list mode the list moves by the pan and magnet velocities, the pan
// velocity decays by 0.98 and the list's height is clamped; every frame in list mode the camera
// zoom is interpolated, the magnet aimed, and a change of the level under the centre reveals its
// neighbours (one level per frame).
//
// A level whose board cannot be built keeps its warning "Failed to create level ({0})" and an empty
// slot of no height: browsing passes over it, no neighbour is ever that level, and a win moves on
// to the next level that exists (or replays the level won when none follows).
//
// While the ad panel or the offer panel shows, the played board's input and the list's pan and tap
// are off.
class ScrollView final : public Engine::Behaviour
{
public:
    static constexpr std::string_view Tag = "MainView";
    static constexpr std::string_view NavigationTag = "Navigation";
    static constexpr std::string_view MoveDisplayTag = "MoveDisplay";
    // Divisor from the pan's last movement (pixels) to the flick velocity (units per step).
    static constexpr float VelocityScalingFactor = 50.0f;
    // Duration of the camera zoom when list mode is entered or left.
    static constexpr float CameraZoomTime = 1.0f;
    // Half a slot beyond the board's half height.
    static constexpr float LevelMargin = 1.5f;
    // Screen pixels of finger travel per world unit of list movement.
    static constexpr float PixelsPerUnit = 100.0f;
    // The pan recognizer's minimum distance.
    static constexpr float MinimumPanDistanceCm = 0.5f;
    // Decay of the pan velocity per physics step; the magnet's share of the remaining distance.
    static constexpr float PanDamping = 0.98f;
    static constexpr float MagnetStrength = 0.05f;
    // Pan velocity above which the magnet waits; list speed above which taps are ignored.
    static constexpr float MagnetThreshold = 0.3f;
    static constexpr float TapMotionLimit = 0.2f;
    // Taps farther than this from the viewport's centre are ignored.
    static constexpr float TapCentreDistance = 0.4f;
    // A flick's last movement below this many pixels leaves no inertia; above it counts up to the limit.
    static constexpr float FlickMinimum = 5.0f;
    static constexpr float FlickLimit = 50.0f;
    // The level flow's timings (seconds).
    static constexpr float NextLevelBuildDelay = 0.5f;
    static constexpr float NextLevelSlideDelay = 1.0f;
    static constexpr float SlideTime = 0.5f;
    // A board's deferred build while browsing.
    static constexpr float PreviewAnimationSpeed = 0.4f;
    static constexpr float PreviewDelayScale = 0.0f;

    // The scene's labels translated on creation: the tag of the label's object and its key in the
    // pack's interface texts.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 4> LocalizedLabels{{
        {"MusicToggleText", "music"},
        {"SfxToggleText", "sfx"},
        {"CreditText", "credit"},
        {"VersionText", "version"},
    }};

    // preferences keeps the reward flag; the services and the store must outlive the list. Without
    // an ad service nothing is ever shown, without an analytics service no event is sent.
    ScrollView(Engine::SceneObject& owner, Engine::PreferenceStore& preferences, AdService* ads = nullptr,
               AnalyticsService* analytics = nullptr);
    ~ScrollView() override;

    // --- Settings of the scene ------------------------------------------------------------
    // The board object template: board controller, spawner, layout, input, move queue, board
    // animations, board audio forwarder, and an info panel among its descendants.
    Engine::Template PuzzleGameTemplate;
    // The ad service's game identifier and test flag, handed to it when the list is created.
    std::string gameId;
    std::string myPlacementId{AdService::RewardedPlacement};
    bool testMode = false;
    // The offer panel (with its SeeOk and SeeNo buttons): created active, hidden before the first frame.
    void SetSeeTips(Engine::SceneObject* panel) { _seeTips = panel; }
    Engine::SceneObject* SeeTips() const { return _seeTips; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    // --- The stack ------------------------------------------------------------------------
    void GenerateLevelsList();
    void GenerateLevel(int level, float margin, float& prevOffset);
    // The level whose slot holds height yPos, moving at most one level from the selected one.
    int FindLevel(float yPos) const;
    void Magnetize(int currentLevel);
    void InterpolateCameraZoom(int currentLevel);
    void RevealLevels(int currentLevel);

    // --- Gestures (list mode only) --------------------------------------------------------
    void OnPan(const Engine::Pan& pan);
    void OnPanComplete(const Engine::Pan& pan);
    void OnTap(const Engine::Tap& tap);

    // --- The flow -------------------------------------------------------------------------
    // The level select button (and a tap in list mode): enters list mode, or leaves it; shows the
    // offer panel while the list is locked.
    void EnableScroll();
    // Leaves list mode on the selected level; ignored while the menu turns.
    void DisableScroll(float delay);
    // Play mode only: rebuilds the played level from its built-in layout.
    void RestartLevel();
    void ToggleSettings();
    void ToggleMusic();
    void ToggleSfx();
    // Flips _scrollEnabled and nothing else (the settings panel freezes the list with it).
    void ToggleFreeze();

    // --- Advertisements -------------------------------------------------------------------
    void ShowRewardedAd();
    void ShowInterstitialAd();
    void HandleShowResult(ShowResult result);
    // The offer panel's buttons.
    void SeeOk();
    void SeeNo();

    // --- Board events ---------------------------------------------------------------------
    void OnPuzzleInit();
    void OnPuzzleWin(int level);
    static void OnLevelStateChanged(const Core::Game::Level& level, bool win);

    // --- Queries --------------------------------------------------------------------------
    bool ScrollEnabled() const { return _scrollEnabled; }
    bool IsPanning() const { return _isPanning; }
    int SelectedLevel() const { return _selectedLevel; }
    // The level hooked now (play mode), or -1.
    int HookedLevel() const { return _hookedLevel; }
    glm::vec3 PanVelocity() const { return _panVelocity; }
    glm::vec3 MagnetVelocity() const { return _magnetVelocity; }
    float ListBottom() const { return _listBottom; }
    float ListTop() const { return _listTop; }
    int LevelCount() const { return static_cast<int>(_levels.size()); }
    // The board object of a level, or null (out of range, or a level that cannot be built).
    Engine::SceneObject* LevelObject(int level) const;
    // The top and bottom list offsets of a level's slot ((0, 0) for an empty slot).
    std::pair<float, float> LevelBounds(int level) const;
    float SlotCentre(int level) const;
    // The list's height: the world y of its object.
    float ListHeight() const;
    // The camera size at which the level's laid-out board fills the browsing share of the view.
    float FitSize(int level) const;
    Engine::TweenId CameraZoomId() const { return _cameraZoomId; }
    // The advertisement or the offer panel covers the game.
    bool InputBlocked() const;
    // How far to the right the tilt moves the middle of the nodes of a level's built board, as the
    // camera sees them (world units; 0 for a level without a board).
    float TiltShift(int level) const;
    Engine::PanRecognizer* PanRecognizer() const { return _panRecognizer.get(); }
    Engine::TapRecognizer* TapRecognizer() const { return _tapRecognizer.get(); }

private:
    // The behaviours of one board object, found once when it is made.
    struct LevelParts
    {
        Game::PuzzleState* State = nullptr;
        Game::PuzzleView* View = nullptr;
        Game::PuzzleScale* Scale = nullptr;
        Game::BoardAction* Action = nullptr;
        Game::PuzzleInfo* Info = nullptr;
        BoardInput* Input = nullptr;
        GameBoardAudio* Audio = nullptr;
    };

    bool HasLevel(int level) const;
    const LevelParts* Parts(int level) const;
    // The nearest level before / after `level` that has a board object, or `level` itself.
    int PreviousLevel(int level) const;
    int NextLevel(int level) const;
    bool IsLastLevel(int level) const { return NextLevel(level) == level; }
    void SetBoardEnabled(int level, bool enabled);
    void Hook(int level);
    void Unhook();
    void ClampHeight();
    void ShowInfo(int level);
    void HideInfo(int level);
    // The played board's input follows BoardEnabled unless the game is covered.
    void ApplyInputBlock();
    // The camera glides sideways over the tilted middle of the level's board (play mode), or back
    // over the stack's axis for level -1 (list mode), along with its zoom.
    void CentreCamera(int level, float time, Engine::EaseType ease);
    void LocalizeLabels();

    Engine::PreferenceStore& _preferences;
    AdService* _adService;
    AnalyticsService* _analytics;
    Engine::SceneObject* _seeTips = nullptr;
    NavigationScript* _navigation = nullptr;
    MoveDisplay* _moveDisplay = nullptr;
    GameAudio* _gameAudio = nullptr;

    std::vector<Engine::SceneObject*> _levels;
    std::vector<LevelParts> _parts;
    std::vector<std::pair<float, float>> _levelBounds;
    float _listBottom = 0.0f;
    float _listTop = 0.0f;
    int _selectedLevel = 0;
    bool _scrollEnabled = false;
    bool _isPanning = false;
    glm::vec3 _panVelocity{0.0f};
    glm::vec3 _magnetVelocity{0.0f};
    glm::vec3 _scaleRatio{0.9f, 0.5f, 0.0f};
    Engine::TweenId _cameraZoomId;
    Engine::TweenId _cameraCentreId;

    std::unique_ptr<Engine::PanRecognizer> _panRecognizer;
    std::unique_ptr<Engine::TapRecognizer> _tapRecognizer;

    int _hookedLevel = -1;
    Engine::Subscription _puzzleInitToken;
    Engine::Subscription _puzzleWinToken;
    Engine::Subscription _levelStateToken;
    // The next level's build after a win, while it waits.
    Engine::TweenId _nextLevelBuildId;
    bool _inputBlocked = false;
};

} // namespace View::Control
