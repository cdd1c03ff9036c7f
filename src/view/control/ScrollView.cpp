/*
 * Stacks all level boards in one column and switches between playing one of them and scrolling
 * through the column. Start builds the stack and opens the current level; EnableScroll and
 * DisableScroll then change modes, and a win moves play on to the next level. In list mode
 * gestures set velocities, FixedUpdate moves the column by them, and Update picks the selected
 * level from the height reached. _scrollEnabled holds the mode and _selectedLevel the level that
 * nearly every method works on. Parts returns null for a level that was not built, so HasLevel is
 * checked before its result is used.
 */
#include "view/control/ScrollView.h"

#include "core/game/GameBoard.h"
#include "core/game/Levels.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/camera/Camera.h"
#include "engine/input/PanRecognizer.h"
#include "engine/input/TapRecognizer.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/TextLabel.h"
#include "engine/tween/TweenSystem.h"
#include "view/control/AnalyticsService.h"
#include "view/control/BoardInput.h"
#include "view/control/CameraScript.h"
#include "view/control/GameAudio.h"
#include "view/control/GameBoardAudio.h"
#include "view/control/GameDef.h"
#include "view/control/MoveDisplay.h"
#include "view/control/NavigationScript.h"
#include "view/game/BoardAction.h"
#include "view/game/PuzzleInfo.h"
#include "view/game/PuzzleScale.h"
#include "view/game/PuzzleSpawner.h"
#include "view/game/PuzzleState.h"
#include "view/game/PuzzleView.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <limits>
#include <numbers>
#include <stdexcept>

namespace View::Control
{

using Core::Game::Levels;

namespace
{

// A failure of the labels' translation, with what went wrong.
struct LocalizationFailure
{
    std::string Description;
};

} // namespace

ScrollView::ScrollView(Engine::SceneObject& owner, Engine::PreferenceStore& preferences, AdService* ads,
                       AnalyticsService* analytics)
    : Behaviour(owner), _preferences(preferences), _adService(ads), _analytics(analytics)
{
}

// Defined here, where the recognizer types are complete, as std::unique_ptr needs that to delete
// them.
ScrollView::~ScrollView() = default;

// --- Creation and start ---------------------------------------------------------------------

void ScrollView::Awake()
{
    // The advertisement service is optional, like the analytics and the parts looked up below;
    // each use tests for null.
    if (_adService != nullptr)
        _adService->Initialize(gameId, testMode);
    Engine::TweenSystem::Of(World()).SetCapacity(30000);

    if (Engine::SceneObject* object = World().FindWithTag(NavigationTag))
        _navigation = object->GetComponent<NavigationScript>();
    if (Engine::SceneObject* object = World().FindWithTag(MoveDisplayTag))
        _moveDisplay = object->GetComponent<MoveDisplay>();
    if (Engine::SceneObject* object = World().FindWithTag(GameAudio::Tag))
        _gameAudio = object->GetComponent<GameAudio>();
    if (_navigation == nullptr)
        Engine::Log::Warning("The level list finds no navigation on an object tagged \"Navigation\"");
    if (_moveDisplay == nullptr)
        Engine::Log::Warning("The level list finds no move display on an object tagged \"MoveDisplay\"");

    LocalizeLabels();
}

void ScrollView::LocalizeLabels()
{
    const std::string language = Levels::CurrentLanguage();
    // With this language the labels keep the texts they have from the scene.
    if (language == "default")
        return;
    try
    {
        // The labels are set one after the other and the first failure ends the loop: those
        // already done keep their translation, the rest their old text.
        for (const auto& [tag, key] : LocalizedLabels)
        {
            Engine::SceneObject* object = World().FindWithTag(tag);
            if (object == nullptr)
                throw LocalizationFailure{fmt::format("no object is tagged \"{}\"", tag)};
            auto* label = object->GetComponent<Engine::TextLabel>();
            if (label == nullptr)
                throw LocalizationFailure{fmt::format("the object tagged \"{}\" has no text label", tag)};
            const Core::Game::PackLocalization* texts = Levels::Localization();
            if (texts == nullptr)
                throw LocalizationFailure{"the level pack has no interface texts"};
            const auto found = texts->find(language);
            if (found == texts->end())
                throw LocalizationFailure{fmt::format("the level pack has no texts in \"{}\"", language)};
            const auto text = found->second.find(std::string(key));
            if (text == found->second.end())
                throw LocalizationFailure{fmt::format("the texts in \"{}\" have no \"{}\"", language, key)};
            label->SetText(text->second);
        }
    }
    catch (const LocalizationFailure& failure)
    {
        // The failure ends here, so missing texts do not stop the list from starting.
        Engine::Log::Warning("Failed to apply localization for " + language + "\n" + failure.Description);
    }
}

void ScrollView::Start()
{
    Engine::World& world = World();
    _panRecognizer = std::make_unique<Engine::PanRecognizer>();
    _panRecognizer->MinimumDistanceCm = MinimumPanDistanceCm;
    _panRecognizer->Moved.Subscribe([this](const Engine::Pan& pan) { OnPan(pan); });
    _panRecognizer->Completed.Subscribe([this](const Engine::Pan& pan) { OnPanComplete(pan); });
    _tapRecognizer = std::make_unique<Engine::TapRecognizer>();
    _tapRecognizer->Recognized.Subscribe([this](const Engine::Tap& tap) { OnTap(tap); });
    world.Gestures().Register(*_panRecognizer);
    world.Gestures().Register(*_tapRecognizer);

    _selectedLevel = Levels::CurrentLevelNum();
    GenerateLevelsList();
    // Without this level the list stays inert: the methods that need a selected level return early
    // when HasLevel fails.
    if (!HasLevel(_selectedLevel))
    {
        Engine::Log::Error(fmt::format("Failed to start at level ({})", _selectedLevel));
        return;
    }
    SetBoardEnabled(_selectedLevel, true);
    // Hooked before Init, so that events the board raises from then on reach this list.
    Hook(_selectedLevel);
    Owner().SetPosition({0.0f, SlotCentre(_selectedLevel), 0.0f});
    Parts(_selectedLevel)->State->Init(_selectedLevel, 1.0f, 1.0f, false);
    if (_seeTips != nullptr)
        _seeTips->SetActive(false);
    // Comes after the tips are hidden, since visible tips count as a reason to block the board's
    // input.
    ApplyInputBlock();
}

// Start makes the recognizers, so they are still null when the list is destroyed before it ran.
void ScrollView::OnDestroy()
{
    // The recognizers go with the list; the boards, its children, take their events with them.
    if (_panRecognizer != nullptr)
        World().Gestures().Unregister(*_panRecognizer);
    if (_tapRecognizer != nullptr)
        World().Gestures().Unregister(*_tapRecognizer);
}

// --- The stack ------------------------------------------------------------------------------

void ScrollView::GenerateLevelsList()
{
    // A negative count is treated as an empty list. The three vectors get the same size and share
    // the level number as index.
    const auto count = static_cast<std::size_t>(std::max(Levels::LevelCount(), 0));
    _levelBounds.assign(count, {0.0f, 0.0f});
    _levels.assign(count, nullptr);
    _parts.assign(count, LevelParts{});
    // These are heights of the list object. Boards hang below it, so raising the list brings
    // higher level numbers into view and the bottom limit belongs to the first level.
    _listBottom = LevelMargin;
    float offset = 0.0f;
    for (int level = 0; level < static_cast<int>(count); ++level)
        GenerateLevel(level, LevelMargin, offset);
    _listTop = offset - LevelMargin;
}

void ScrollView::GenerateLevel(int level, float margin, float& prevOffset)
{
    Engine::SceneObject& object = World().Instantiate(PuzzleGameTemplate);
    object.SetName(fmt::format("PuzzleGame ({})", level));
    object.SetParent(&Owner(), true);

    // This board only supplies its size for the layout and is freed when the method returns.
    const std::unique_ptr<Core::Game::GameBoard> board = Levels::BuildLevel(level, false);
    if (board == nullptr)
    {
        // prevOffset is not advanced, so a failed level takes no room and its neighbours' slots
        // touch.
        Engine::Log::Warning(fmt::format("Failed to create level ({})", level));
        // The object stays, empty; its board is never built, so it takes no swipes either.
        if (auto* state = object.GetComponent<Game::PuzzleState>())
            state->SetBoardEnabled(false);
        return;
    }
    const float scaling = GameDef::Get(World()).Scaling;
    const float halfHeight = static_cast<float>(board->Size().y) * scaling / 2.0f;
    // With 4 rows and a scaling of 2, halfHeight is 4 and the half slot is 4 * 2 * 0.5 = 4 plus
    // the margin.
    const float halfSlot = halfHeight * GameDef::Get(World()).Scaling * 0.5f + margin;

    const auto index = static_cast<std::size_t>(level);
    LevelParts& parts = _parts[index];
    parts.State = object.GetComponent<Game::PuzzleState>();
    parts.View = object.GetComponent<Game::PuzzleView>();
    parts.Scale = object.GetComponent<Game::PuzzleScale>();
    parts.Action = object.GetComponent<Game::BoardAction>();
    parts.Input = object.GetComponent<BoardInput>();
    parts.Audio = object.GetComponent<GameBoardAudio>();
    parts.Info = object.GetComponentInChildren<Game::PuzzleInfo>();
    // These four are used elsewhere without a null test, so a template lacking one stops the
    // start. Input, audio and info may be missing.
    if (parts.State == nullptr || parts.View == nullptr || parts.Scale == nullptr || parts.Action == nullptr)
    {
        throw std::logic_error("ScrollView: the board template lacks the board controller, animations, "
                               "layout or move queue");
    }
    // Set only after the check above, so HasLevel being true also means that the four required
    // parts exist.
    _levels[index] = &object;
    parts.State->SetBoardEnabled(false);
    if (parts.Input != nullptr)
        parts.Input->SetEnabled(false);

    // The slot is laid out in two halves with the board in the middle. From an offset of 10 and a
    // half slot of 3, the board is placed 13 below the list's origin and the bounds become {10,
    // 16}.
    const float top = prevOffset;
    prevOffset += halfSlot;
    object.SetLocalPosition(object.LocalPosition() + glm::vec3(0.0f, -prevOffset, 0.0f));
    // InitSaved takes no arguments, so the level and the slower or faster preview timing are
    // handed over here for RevealLevels to use later.
    parts.State->Save(level, PreviewAnimationSpeed, PreviewDelayScale);
    prevOffset += halfSlot;
    _levelBounds[index] = {top, prevOffset};
}

// Searches outwards from the selected level, so nothing changes while the height is inside its
// slot. Slots touch, so the first existing neighbour always matches: with slots {0, 10}, {10, 16}
// and {16, 20}, level 0 selected and a height of 17, the result is 1, and the next call gives 2. A
// long jump is followed one level per call.
int ScrollView::FindLevel(float yPos) const
{
    if (!HasLevel(_selectedLevel))
        return _selectedLevel;
    const auto [first, second] = _levelBounds[static_cast<std::size_t>(_selectedLevel)];
    if (yPos < first)
    {
        for (int j = _selectedLevel - 1; j >= 0; --j)
        {
            if (HasLevel(j) && _levelBounds[static_cast<std::size_t>(j)].second >= yPos)
                return j;
        }
    }
    else if (yPos > second)
    {
        for (int j = _selectedLevel + 1; j < LevelCount(); ++j)
        {
            if (HasLevel(j) && _levelBounds[static_cast<std::size_t>(j)].first <= yPos)
                return j;
        }
    }
    return _selectedLevel;
}

void ScrollView::Magnetize(int currentLevel)
{
    if (_isPanning || glm::length(_panVelocity) > MagnetThreshold || !HasLevel(currentLevel))
        return;
    // The pull is proportional to the distance from the slot's centre and directed towards it, so
    // it fades to zero on arrival. With the list at 13 and the centre at 10 it is -3 *
    // MagnetStrength.
    _magnetVelocity = {0.0f, -(ListHeight() - SlotCentre(currentLevel)) * MagnetStrength, 0.0f};
}

void ScrollView::InterpolateCameraZoom(int currentLevel)
{
    // The zoom tween started by EnableScroll has the camera to itself until it ends; otherwise
    // both would set the size.
    if (Engine::TweenSystem::Of(World()).IsRunning(_cameraZoomId) || !HasLevel(currentLevel))
        return;
    Engine::Camera* camera = World().MainCamera();
    if (camera == nullptr)
        return;
    const float a = ListHeight() - SlotCentre(currentLevel);
    // The neighbour on the side to which the list has moved; at either end of the list this is
    // currentLevel itself.
    const int b = a < 0.0f ? PreviousLevel(currentLevel) : NextLevel(currentLevel);
    const float c = FitSize(currentLevel);
    const float d = FitSize(b);
    const float dist = std::abs(SlotCentre(b) - SlotCentre(currentLevel));
    // At an end of the list dist is 0, and this test then gives 1 instead of dividing by zero.
    // Both sizes are equal there, so the zoom stays put.
    const float t = std::abs(a) >= dist ? 1.0f : std::abs(a) / dist;
    // A cosine blend that starts and ends gently. For sizes 4 and 6, t = 0 gives 4, t = 0.5 gives
    // 5 and t = 1 gives 6.
    camera->SetOrthographicSize(c + (d - c) * (1.0f - std::cos(std::numbers::pi_v<float> * t)) / 2.0f);
}

void ScrollView::RevealLevels(int currentLevel)
{
    if (!HasLevel(currentLevel))
        return;
    const int prev = PreviousLevel(currentLevel);
    const int next = NextLevel(currentLevel);
    for (const int level : {prev, next})
    {
        SetBoardEnabled(level, false);
        Parts(level)->State->InitSaved();
    }
    for (const int level : {prev, next})
    {
        if (Game::PuzzleInfo* info = Parts(level)->Info)
        {
            info->Show();
            info->Highlight(false);
        }
    }
    // Must follow the loop above: at an end of the list one of the neighbours is currentLevel
    // itself, whose highlight was just taken away.
    if (Game::PuzzleInfo* info = Parts(currentLevel)->Info)
        info->Highlight(true);
    if (_gameAudio != nullptr)
        _gameAudio->Play(GameClip::LevelEnable, 0.0f, 1.0f, 0.0f);
}

// --- Every step and frame -------------------------------------------------------------------

void ScrollView::FixedUpdate()
{
    if (!_scrollEnabled)
        return;
    // Both velocities are distances per fixed step, not per second. Only the pan's part is damped;
    // Magnetize works out the other anew from the distance left.
    Owner().Translate(_panVelocity + _magnetVelocity);
    _panVelocity *= PanDamping;
    ClampHeight();
}

void ScrollView::Update()
{
    // Asked every frame, because an advertisement can start or end without telling this class.
    ApplyInputBlock();
    if (!_scrollEnabled || !HasLevel(_selectedLevel))
        return;
    const int current = FindLevel(ListHeight());
    // Zoom and magnet still use the level selected before this frame. A newly found level takes
    // over in the next frame, and RevealLevels runs once per change.
    InterpolateCameraZoom(_selectedLevel);
    Magnetize(_selectedLevel);
    if (current != _selectedLevel)
    {
        _selectedLevel = current;
        RevealLevels(current);
    }
}

void ScrollView::ClampHeight()
{
    const glm::vec3 position = Owner().Position();
    // An empty list has a top limit of -LevelMargin, below its bottom limit. The inner maximum
    // keeps the range valid, and the list then rests at the bottom limit.
    const float height = std::min(std::max(position.y, _listBottom), std::max(_listTop, _listBottom));
    Owner().SetPosition({position.x, height, 0.0f});
}

// --- Gestures -------------------------------------------------------------------------------

void ScrollView::OnPan(const Engine::Pan& pan)
{
    if (!_scrollEnabled || InputBlocked())
        return;
    _isPanning = true;
    // While the finger drags, it alone moves the list; leftover speed would add to the drag.
    _panVelocity = glm::vec3(0.0f);
    _magnetVelocity = glm::vec3(0.0f);
    Owner().Translate({0.0f, pan.Delta.y / PixelsPerUnit, 0.0f});
    ClampHeight();
}

void ScrollView::OnPanComplete(const Engine::Pan& pan)
{
    // A pan that began in list mode always ends, so the magnet never waits for good.
    _isPanning = false;
    if (!_scrollEnabled || InputBlocked())
        return;
    const float dy = pan.Delta.y;
    // A short last movement lets the list rest where it is, and a violent one is capped in either
    // direction.
    const float v = std::abs(dy) < FlickMinimum ? 0.0f : std::clamp(dy, -FlickLimit, FlickLimit);
    _panVelocity = {0.0f, v / VelocityScalingFactor, 0.0f};
}

void ScrollView::OnTap(const Engine::Tap& tap)
{
    if (!_scrollEnabled || InputBlocked())
        return;
    const Engine::Camera* camera = World().MainCamera();
    if (camera == nullptr)
        return;
    const glm::vec3 viewport = camera->ScreenToViewportPoint({tap.Position, 0.0f});
    // Measured in viewport units, where each screen axis runs from 0 to 1, so the accepted area is
    // stretched along the longer side of the screen.
    if (glm::distance(glm::vec2(viewport), glm::vec2(0.5f, 0.5f)) > TapCentreDistance)
        return;
    if (glm::length(_panVelocity + _magnetVelocity) > TapMotionLimit)
        return;
    // The list mode is on at this point, so the call leads to DisableScroll and opens the level in
    // the middle, unless the reward gate stops it.
    EnableScroll();
}

// --- The flow -------------------------------------------------------------------------------

void ScrollView::EnableScroll()
{
    // Until a rewarded video has been finished, the call only shows the tips and changes no mode.
    // HandleShowResult stores the value that opens this gate.
    if (_preferences.GetInt(RewardVideoKey, 0) != RewardVideoWatched)
    {
        if (_seeTips != nullptr)
            _seeTips->SetActive(true);
        // Blocks the board at once instead of in the next Update, so no swipe gets through under
        // the tips.
        ApplyInputBlock();
        return;
    }
    // The same button enters and leaves the list mode.
    if (_scrollEnabled)
    {
        DisableScroll(0.0f);
        return;
    }
    // No played board (the start failed), or the level after a win is still to be built.
    if (!HasLevel(_selectedLevel) || Engine::TweenSystem::Of(World()).IsRunning(_nextLevelBuildId))
        return;
    if (_navigation != nullptr)
        _navigation->Hide();
    SetBoardEnabled(_selectedLevel, false);
    // The tutorial's hand belongs to play mode; ResumeView brings it back on return.
    Parts(_selectedLevel)->View->PauseView();
    RevealLevels(_selectedLevel);
    Unhook();
    // The id is kept so that InterpolateCameraZoom waits for this tween.
    _cameraZoomId =
        CameraScript::ZoomCamera(World(), FitSize(_selectedLevel), CameraZoomTime, Engine::EaseType::InSine);
    // No level is numbered -1, so TiltShift gives 0 and the camera goes back to x = 0.
    CentreCamera(-1, CameraZoomTime, Engine::EaseType::InSine);
    // The same speed as a pan movement of 1 would give: a slight push, after which the magnet
    // settles the list.
    _panVelocity = {0.0f, 1.0f / VelocityScalingFactor, 0.0f};
    _scrollEnabled = true;
    if (_gameAudio != nullptr)
        _gameAudio->Play(GameClip::MenuSelect, 0.0f, 0.3f, 0.0f);
    // RevealLevels shows the info of the neighbours only, so the selected level's is shown here.
    ShowInfo(_selectedLevel);
}

void ScrollView::DisableScroll(float delay)
{
    // Hide turns the menu for 0.2 s of delay plus 0.6 s, so the list mode cannot be left again
    // within its first 0.8 s.
    if (_navigation != nullptr && _navigation->IsTweening())
        return;
    if (!HasLevel(_selectedLevel))
        return;
    _scrollEnabled = false;
    if (_navigation != nullptr)
        _navigation->Show();
    const LevelParts& parts = *Parts(_selectedLevel);
    if (_moveDisplay != nullptr)
        _moveDisplay->UpdateText(parts.State->NumMoves(), parts.State->MovesBestScore(), true, true);
    HideInfo(_selectedLevel);
    for (const int level : {PreviousLevel(_selectedLevel), NextLevel(_selectedLevel)})
    {
        // At an end of the list a neighbour is the selected level itself, and its board is about
        // to be played.
        if (level == _selectedLevel)
            continue;
        Parts(level)->State->DestroyBoard(false);
        HideInfo(level);
    }
    Hook(_selectedLevel);
    SetBoardEnabled(_selectedLevel, true);
    parts.View->ResumeView();
    CameraScript::FitToDimensions(World(), parts.Scale->Dimensions(), parts.Scale->Margin(), CameraZoomTime,
                                  Engine::EaseType::InSine);
    CentreCamera(_selectedLevel, CameraZoomTime, Engine::EaseType::InSine);
    // FixedUpdate no longer moves the list, as _scrollEnabled is already false, so this tween
    // alone brings the level to its centre.
    Engine::TweenSystem::Of(World())
        .MoveLocal(Owner(), {0.0f, SlotCentre(_selectedLevel), 0.0f}, SlideTime)
        .SetDelay(delay)
        .SetEase(Engine::EaseType::InOutSine);
    // Saved as not won; a state without a puzzle has nothing to save.
    if (parts.State->HasPuzzle())
        Levels::SaveLevel(parts.State->LevelState(), false);
}

void ScrollView::RestartLevel()
{
    if (_scrollEnabled || !HasLevel(_selectedLevel))
        return;
    Game::PuzzleState& state = *Parts(_selectedLevel)->State;
    // Uses the level number the board holds and differs from the other Init calls only in its last
    // argument.
    state.Init(state.CurrentLevel(), 1.0f, 1.0f, true);
}

void ScrollView::ToggleSettings()
{
    // The navigation does the sliding and calls back ToggleFreeze when it accepts the request.
    if (_navigation != nullptr)
        _navigation->ToggleSettings();
}

void ScrollView::ToggleMusic()
{
    if (_gameAudio != nullptr)
        _gameAudio->SetMusicEnabled(!_gameAudio->MusicEnabled());
}

void ScrollView::ToggleSfx()
{
    if (_gameAudio != nullptr)
        _gameAudio->SetSfxEnabled(!_gameAudio->SfxEnabled());
}

void ScrollView::ToggleFreeze()
{
    _scrollEnabled = !_scrollEnabled;
}

// --- Advertisements -------------------------------------------------------------------------

void ScrollView::ShowRewardedAd()
{
    if (_adService == nullptr || !_adService->IsReady(AdService::RewardedPlacement))
        return;
    // The result may come after the list is gone.
    Engine::World& world = World();
    // The id is captured by value and looked up before this is touched. The world is held by
    // reference, so it has to outlive the advertisement.
    _adService->Show(AdService::RewardedPlacement,
                     [this, &world, id = Owner().Id()](ShowResult result)
                     {
                         if (world.FindObject(id) != nullptr)
                             HandleShowResult(result);
                     });
}

void ScrollView::ShowInterstitialAd()
{
    if (_adService != nullptr && _adService->IsReady())
        _adService->Show();
    else
        Engine::Log::Info(InterstitialNotReadyMessage);
}

void ScrollView::HandleShowResult(ShowResult result)
{
    Engine::Log::Info(ShowResultMessage(result));
    // Any other result is only logged, so the list mode stays locked and the tips appear again on
    // the next try.
    if (result == ShowResult::Finished)
        _preferences.SetInt(RewardVideoKey, RewardVideoWatched);
}

void ScrollView::SeeOk()
{
    ShowRewardedAd();
    // The tips close even when no advertisement was ready and nothing was shown.
    SeeNo();
}

void ScrollView::SeeNo()
{
    if (_seeTips != nullptr)
        _seeTips->SetActive(false);
    // Runs after the tips are hidden, so the board can take input again at once, unless an
    // advertisement is showing.
    ApplyInputBlock();
}

// --- Board events ---------------------------------------------------------------------------

void ScrollView::OnPuzzleInit()
{
    // Previews built while scrolling must not pull the camera away from the list.
    if (_scrollEnabled || !HasLevel(_selectedLevel))
        return;
    const Game::PuzzleScale& scale = *Parts(_selectedLevel)->Scale;
    CameraScript::FitToDimensions(World(), scale.Dimensions(), scale.Margin(), Engine::EaseType::InOutSine);
    CentreCamera(_selectedLevel, GameDef::Get(World()).WaveInMoveDelayStart, Engine::EaseType::InOutSine);
}

void ScrollView::OnLevelStateChanged(const Core::Game::Level& level, bool win)
{
    // Needs nothing of the list itself, which lets Hook subscribe it without capturing one.
    Levels::SaveLevel(level, win);
}

void ScrollView::OnPuzzleWin(int level)
{
    if (!HasLevel(_selectedLevel))
        return;
    // Keeps pointing at the won board after _selectedLevel moves on, as _parts is not resized once
    // the list is built.
    const LevelParts& won = *Parts(_selectedLevel);
    // 1. The won board takes no more input, but its sounds play on while it flies away.
    SetBoardEnabled(_selectedLevel, false);
    if (won.Audio != nullptr)
        won.Audio->SetEnabled(true);
    // 2, 3.
    Unhook();
    // Reported before the next level is chosen, while the moves and the time still belong to the
    // finished game.
    if (_analytics != nullptr && won.State->HasPuzzle())
    {
        const Core::Game::Level& record = won.State->Metadata();
        _analytics->CustomEvent(std::string(LevelCompleteEvent),
                                LevelCompleteParameters(record.Name(), won.State->NumMoves(),
                                                        record.MovesBestScore(), won.State->TimeElapsed(),
                                                        record.WinCount()));
    }
    // 4. The next level that exists; the last one replays itself.
    const int from = HasLevel(level) ? level : _selectedLevel;
    const int next = NextLevel(from);
    _selectedLevel = next;
    // 5.
    SetBoardEnabled(next, false);
    // Subscribed now, ahead of the delayed Init, so that the new board's events are not missed.
    Hook(next);
    // 6.
    Engine::TweenSystem& tweens = Engine::TweenSystem::Of(World());
    tweens.MoveLocal(Owner(), {0.0f, SlotCentre(next), 0.0f}, SlideTime)
        .SetDelay(NextLevelSlideDelay)
        .SetEase(Engine::EaseType::InOutSine);
    // 7.
    _nextLevelBuildId = tweens.DelayedCall(&Owner(), NextLevelBuildDelay,
                                           [this, next]
                                           {
                                               const LevelParts& parts = *Parts(next);
                                               SetBoardEnabled(next, true);
                                               parts.State->Init(next, 1.0f, 1.0f, false);
                                               parts.View->ResumeView();
                                           });
    // 8.
    if (!IsLastLevel(next))
    {
        // The exception for the last level matters because NextLevel would return that level
        // itself, and its board is the one to be played.
        const int after = NextLevel(next);
        Parts(after)->State->DestroyBoard(false);
        HideInfo(after);
    }
}

// --- Helpers --------------------------------------------------------------------------------

bool ScrollView::HasLevel(int level) const
{
    // False as well for a number in range whose board could not be created. Parts and LevelObject
    // return null in exactly the cases where this is false.
    return level >= 0 && level < LevelCount() && _levels[static_cast<std::size_t>(level)] != nullptr;
}

const ScrollView::LevelParts* ScrollView::Parts(int level) const
{
    return HasLevel(level) ? &_parts[static_cast<std::size_t>(level)] : nullptr;
}

Engine::SceneObject* ScrollView::LevelObject(int level) const
{
    return HasLevel(level) ? _levels[static_cast<std::size_t>(level)] : nullptr;
}

std::pair<float, float> ScrollView::LevelBounds(int level) const
{
    // A level that failed to build also has {0, 0}, so the result alone does not tell whether it
    // exists.
    if (level < 0 || level >= LevelCount())
        return {0.0f, 0.0f};
    return _levelBounds[static_cast<std::size_t>(level)];
}

float ScrollView::SlotCentre(int level) const
{
    const auto [first, second] = LevelBounds(level);
    // Doubles as the list height at which this level is centred, because its board hangs that far
    // below the list: bounds {10, 16} give 13.
    return (first + second) / 2.0f;
}

float ScrollView::ListHeight() const
{
    return Owner().Position().y;
}

float ScrollView::FitSize(int level) const
{
    const LevelParts* parts = Parts(level);
    if (parts == nullptr)
        return 0.0f;
    return CameraScript::CameraZoomToFit(World(), parts->Scale->Dimensions(), parts->Scale->Margin(),
                                         {_scaleRatio.x, _scaleRatio.y});
}

int ScrollView::PreviousLevel(int level) const
{
    for (int j = level - 1; j >= 0; --j)
    {
        if (HasLevel(j))
            return j;
    }
    // With no earlier level the argument comes back, never -1. Callers that must not touch the
    // same board twice compare the two.
    return level;
}

int ScrollView::NextLevel(int level) const
{
    for (int j = level + 1; j < LevelCount(); ++j)
    {
        if (HasLevel(j))
            return j;
    }
    return level;
}

void ScrollView::SetBoardEnabled(int level, bool enabled)
{
    const LevelParts* parts = Parts(level);
    if (parts == nullptr)
        return;
    parts->State->SetBoardEnabled(enabled);
    // Enabling a board during a block must not let swipes through. ApplyInputBlock turns the input
    // on once the block is over.
    if (enabled && _inputBlocked && parts->Input != nullptr)
        parts->Input->SetEnabled(false);
}

void ScrollView::Hook(int level)
{
    // Keeps at most one board connected; hooking the same level twice would otherwise handle each
    // event twice.
    Unhook();
    const LevelParts* parts = Parts(level);
    if (parts == nullptr)
        return;
    _puzzleInitToken = parts->Scale->PuzzleInit.Subscribe([this] { OnPuzzleInit(); });
    _puzzleWinToken = parts->Action->PuzzleWin.Subscribe([this](int won) { OnPuzzleWin(won); });
    _levelStateToken = parts->State->LevelStateChanged.Subscribe(&ScrollView::OnLevelStateChanged);
    _hookedLevel = level;
}

void ScrollView::Unhook()
{
    // With nothing hooked the level is -1 and Parts gives null, so repeated calls do no harm.
    if (const LevelParts* parts = Parts(_hookedLevel))
    {
        parts->Scale->PuzzleInit.Unsubscribe(_puzzleInitToken);
        parts->Action->PuzzleWin.Unsubscribe(_puzzleWinToken);
        parts->State->LevelStateChanged.Unsubscribe(_levelStateToken);
    }
    _puzzleInitToken = {};
    _puzzleWinToken = {};
    _levelStateToken = {};
    _hookedLevel = -1;
}

void ScrollView::ShowInfo(int level)
{
    if (const LevelParts* parts = Parts(level); parts != nullptr && parts->Info != nullptr)
        parts->Info->Show();
}

void ScrollView::HideInfo(int level)
{
    if (const LevelParts* parts = Parts(level); parts != nullptr && parts->Info != nullptr)
        parts->Info->Hide();
}

float ScrollView::TiltShift(int level) const
{
    const LevelParts* parts = Parts(level);
    const auto* spawner =
        parts != nullptr ? LevelObject(level)->GetComponent<Game::PuzzleSpawner>() : nullptr;
    // A board that is not built has no nodes to measure, and without this the extreme start values
    // below would go into the result.
    if (spawner == nullptr || spawner->NodeMap().empty())
        return 0.0f;
    // The tilt turns the board about its lower left corner, which sits half the board's size left of
    // its resting place: the nodes' middle, as the camera sees them, moves by the middle of their
    // turned places less the half size.
    const glm::quat tilt = LevelObject(level)->Rotation();
    const float scaling = parts->Scale->Scaling();
    // Start values beyond any real place, so the first node sets both limits. lowest() is the most
    // negative float, while min() would be a tiny positive one.
    float left = std::numeric_limits<float>::max();
    float right = std::numeric_limits<float>::lowest();
    for (const auto& entry : spawner->NodeMap())
    {
        const glm::vec3 place{entry.first.ToVector2() * scaling, 0.0f};
        const float x = (tilt * place).x;
        left = std::min(left, x);
        right = std::max(right, x);
    }
    // For a board 4 wide with nodes from 0 to 4, no tilt gives 2 - 2 = 0. Turned 60 degrees about
    // the y axis they span 0 to 2, which gives 1 - 2 = -1.
    return (left + right) / 2.0f - parts->Scale->Dimensions().x / 2.0f;
}

void ScrollView::CentreCamera(int level, float time, Engine::EaseType ease)
{
    Engine::Camera* camera = World().MainCamera();
    if (camera == nullptr)
        return;
    Engine::TweenSystem& tweens = Engine::TweenSystem::Of(World());
    // Only the latest request may steer the camera's x; an older tween would pull it towards
    // another board.
    tweens.Cancel(_cameraCentreId);
    _cameraCentreId = tweens.MoveLocalX(camera->Owner(), TiltShift(level), time)
                          .SetDelay(GameDef::Get(World()).LevelDelay)
                          .SetEase(ease);
}

bool ScrollView::InputBlocked() const
{
    return (_adService != nullptr && _adService->IsShowing()) ||
           (_seeTips != nullptr && _seeTips->ActiveInHierarchy());
}

void ScrollView::ApplyInputBlock()
{
    // Stored before the early return, as SetBoardEnabled reads it for other boards too.
    _inputBlocked = InputBlocked();
    const LevelParts* parts = Parts(_selectedLevel);
    if (parts == nullptr || parts->Input == nullptr)
        return;
    // Input needs both an enabled board and no block, so the end of a block does not wake a board
    // that was switched off, such as one just won.
    const bool wanted = parts->State->BoardEnabled() && !_inputBlocked;
    if (parts->Input->Enabled() != wanted)
        parts->Input->SetEnabled(wanted);
}

} // namespace View::Control
