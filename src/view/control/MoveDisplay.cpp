/*
 * Shows the move count and the best score, with one tween that turns the whole panel and one that
 * slides the best score's sub-panel. Awake finds the parts, Start moves the sub-panel out, and
 * UpdateText turns the numbers into texts, starts a slide and either writes at once or hands the
 * texts to RotateDisplay. While that turn waits or runs, _rotateId makes UpdateText drop new
 * calls. Awake must come first, as both slide targets are computed from the place it records.
 */
#include "view/control/MoveDisplay.h"

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/render/TextLabel.h"
#include "engine/tween/TweenSystem.h"

#include <fmt/format.h>
#include <string>
#include <string_view>
#include <utility>

namespace View::Control
{

namespace
{

// Texts longer than this do not fit the panel.
constexpr std::size_t MaxTextLength = 4;
// Counts up to 9999 have four digits and are shown as they are; 10000 is the first to be replaced.
constexpr std::string_view MovesTooMany = "lol";
constexpr std::string_view HighscoreTooHigh = "9999";

// The flip takes this long; the sub-panel slides in this much after the flip's delay.
constexpr float FlipTime = 0.8f;
// Equal to FlipTime, so the slide begins as the turn ends: with a delay of 1 s the turn lasts from
// 1.0 to 1.8 s and the slide starts at 1.8 s.
constexpr float SlideInAfterFlip = 0.8f;

Engine::TextLabel* FindLabel(const Engine::World& world, std::string_view tag)
{
    Engine::SceneObject* object = world.FindWithTag(tag);
    Engine::TextLabel* label = object != nullptr ? object->GetComponent<Engine::TextLabel>() : nullptr;
    if (label == nullptr)
        Engine::Log::Warning(
            fmt::format("The move display finds no text label tagged \"{}\"; it stays blank", tag));
    return label;
}

std::string Shown(std::int64_t value, std::string_view tooLong)
{
    std::string text = std::to_string(value);
    return text.size() > MaxTextLength ? std::string(tooLong) : text;
}

} // namespace

void MoveDisplay::Awake()
{
    _moveText = FindLabel(World(), "MoveText");
    _highscoreText = FindLabel(World(), "HighscoreText");
    _highscoreDisplay = World().FindWithTag("HighscoreDisplay");
    if (_highscoreDisplay == nullptr)
        Engine::Log::Warning("The move display finds no object tagged \"HighscoreDisplay\"; the best score "
                             "does not slide");
    else
        _highscoreDisplayStart = _highscoreDisplay->LocalPosition();
}

void MoveDisplay::Start()
{
    // Hidden is the one place every slide away ends at, whatever the panel's scale or tilt.
    if (_highscoreDisplay != nullptr)
        _highscoreDisplay->SetLocalPosition(_highscoreDisplayStart + _highscoreDisplayEnd);
}

void MoveDisplay::UpdateText(std::int64_t moves, std::int64_t highscore, bool resetAnimation, bool immediate)
{
    Engine::TweenSystem& tweens = Engine::TweenSystem::Of(World());
    // Leaves before anything is touched, the sub-panel's slide included; the rejected numbers are
    // not kept for later.
    if (tweens.IsRunning(_rotateId))
        return;
    if (highscore <= 0)
        highscore = NoHighscore;
    std::string movesText = Shown(moves, MovesTooMany);
    std::string bestText = Shown(highscore, HighscoreTooHigh);
    const float delay = immediate ? 1.0f : 2.0f;

    if (_highscoreDisplay != nullptr)
    {
        // Ends an earlier slide first, so that two tweens do not pull the sub-panel to different
        // places.
        tweens.CancelAll(*_highscoreDisplay);
        if (highscore != NoHighscore)
            tweens.MoveLocal(*_highscoreDisplay, _highscoreDisplayStart, TransitionTime)
                .SetDelay(delay + SlideInAfterFlip)
                .SetEase(Engine::EaseType::OutSine);
        else
            tweens
                .MoveLocal(*_highscoreDisplay, _highscoreDisplayStart + _highscoreDisplayEnd, TransitionTime)
                .SetDelay(TransitionDelay)
                .SetEase(Engine::EaseType::OutSine);
    }

    // A missing label counts as unchanged, so it cannot start a turn by itself.
    const bool movesChanged = _moveText != nullptr && _moveText->Text() != movesText;
    const bool bestChanged = _highscoreText != nullptr && _highscoreText->Text() != bestText;
    if (resetAnimation && (movesChanged || bestChanged))
    {
        // The callback owns the texts, because it runs after this call has returned. It may run at
        // several steps of the turn and then writes the same texts again.
        _rotateId = RotateDisplay(Owner(), FlipTime, delay,
                                  [this, movesText = std::move(movesText), bestText = std::move(bestText)]
                                  {
                                      if (_moveText != nullptr)
                                          _moveText->SetText(movesText);
                                      if (_highscoreText != nullptr)
                                          _highscoreText->SetText(bestText);
                                  });
        return;
    }
    // Also reached when a turn was asked for but both texts already match. The best score's label
    // is left as it is.
    if (_moveText != nullptr)
        _moveText->SetText(std::move(movesText));
}

Engine::TweenId MoveDisplay::RotateDisplay(Engine::SceneObject& obj, float time, float delay,
                                           std::function<void()> update)
{
    return Engine::TweenSystem::Of(obj.World())
        .RotateAroundLocal(obj, {1.0f, 0.0f, 0.0f}, 360.0f, time)
        .SetDelay(delay)
        .SetEase(Engine::EaseType::InOutBack)
        .OnUpdate(
            [update = std::move(update)](float angle)
            {
                // The back swing turns the panel slightly backwards at first.
                if (angle < 0.0f)
                    angle += 360.0f;
                // A back swing to -20 has become 340 and an overshoot lies above 360; both fall
                // outside this window.
                if (angle > 180.0f && angle < 270.0f && update)
                    update();
            });
}

} // namespace View::Control
