/*
 * Runs the cursor on two tweens, one for position and one for opacity. Show goes through Hide,
 * which stops both and fades out from the current opacity; the completion of that fade starts the
 * glide at the new place. StartGlide then repeats the movement without end, and StartFade gives
 * each pass its own fade. Awake must come first, as it takes the base position and full opacity
 * the others use.
 */
#include "view/game/CursorSwipe.h"

#include "core/data/DirectionExtensions.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/render/SpriteRenderer.h"

#include <string>
#include <utility>

namespace View::Game
{

void CursorSwipe::Awake()
{
    _spriteRenderer = Owner().GetComponent<Engine::SpriteRenderer>();
    if (_spriteRenderer == nullptr)
    {
        Engine::Log::Warning("The tutorial cursor \"" + Owner().Name() +
                             "\" has no sprite; it glides unseen");
        _initPos = Owner().LocalPosition();
        return;
    }
    const glm::vec2 size = _spriteRenderer->WorldSize();
    _hotSpot = {size.x / 2.0f, size.y / 2.0f, 0.0f};
    // A quarter of the sprite's height above the object, so the cursor's tip points at the node.
    _initPos = Owner().LocalPosition() + glm::vec3(0.0f, _hotSpot.y / 2.0f, 0.0f);
    // Read before the alpha is set to 0, since its alpha is the level each later fade rises to.
    _initColor = _spriteRenderer->Color();
    SetAlpha(0.0f);
}

void CursorSwipe::Hide(Engine::TweenAction onComplete)
{
    Engine::TweenSystem& tweens = Engine::TweenSystem::Of(World());
    tweens.Cancel(_moveTween);
    tweens.Cancel(_colorTween);
    // Starting from the current alpha avoids a jump when a fade is cut short half way.
    _colorTween = tweens.Value(&Owner(), Alpha(), 0.0f, HideTime, [this](float alpha) { SetAlpha(alpha); })
                      .SetEase(Engine::EaseType::InOutSine)
                      .OnComplete(std::move(onComplete));
}

void CursorSwipe::Show(glm::vec3 pos, Core::Data::Direction dir)
{
    Hide([this, pos, dir] { StartGlide(pos, dir); });
}

void CursorSwipe::StartGlide(glm::vec3 pos, Core::Data::Direction dir)
{
    const glm::vec3 start = _initPos + pos;
    Owner().SetLocalPosition(start);
    const glm::vec3 end = start + MoveDistance * Core::Data::DirectionExtensions::Vector(dir);
    // Each repeat starts again from the start point; each glide brings its own fade in and out.
    // The first fade is made with the glide, so that both take their steps together.
    _moveTween = Engine::TweenSystem::Of(World())
                     .MoveLocal(Owner(), end, Time)
                     .SetDelay(Delay)
                     .SetEase(Engine::EaseType::InOutSine)
                     .SetRepeat(Engine::Tween::Forever)
                     .OnRepeat([this] { StartFade(0.0f); });
    StartFade(Delay);
}

void CursorSwipe::StartFade(float delay)
{
    Engine::TweenSystem& tweens = Engine::TweenSystem::Of(World());
    tweens.Cancel(_colorTween);
    // Plays 0.9 s up and 0.9 s down, together the 1.8 s of one glide, so the cursor is unseen when
    // it jumps back to the start.
    _colorTween =
        tweens.Value(&Owner(), 0.0f, _initColor.a, FadeTime, [this](float alpha) { SetAlpha(alpha); })
            .SetDelay(delay)
            .SetEase(Engine::EaseType::InOutSine)
            .SetPingPong(1);
}

float CursorSwipe::Alpha() const
{
    // Without a sprite the fade runs from 0 to 0, yet its tween still carries Hide's onComplete.
    return _spriteRenderer != nullptr ? _spriteRenderer->Color().a : 0.0f;
}

void CursorSwipe::SetAlpha(float alpha)
{
    if (_spriteRenderer == nullptr)
        return;
    Engine::Color color = _spriteRenderer->Color();
    color.a = alpha;
    _spriteRenderer->SetColor(color);
}

} // namespace View::Game
