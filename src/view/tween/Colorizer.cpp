/*
 * Colours an object and its child parts as one, and animates that colour. The primary colour is
 * the reference: Highlight and Darken move the live brightness to the primary's or to a
 * scaled-down one, while Appear, Fade and PulseAppear move the alpha. The live colour is read back
 * from the owner's material, so brightness steps and the engine's alpha tweens can build on each
 * other. Set-up happens once, on Awake or on the first call that needs it, whichever comes first.
 */
#include "view/tween/Colorizer.h"

#include "engine/World.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TweenSystem.h"
#include "view/control/GameDef.h"
#include "view/items/ArcMarker.h"

#include <limits>
#include <utility>

namespace View::Tween
{
namespace
{

// Shorter than the smallest positive float: zero or negative.
bool AtOnce(float time)
{
    return time < std::numeric_limits<float>::denorm_min();
}

const Control::GameDef& Definitions(const Engine::World& world)
{
    return Control::GameDef::Get(world);
}

} // namespace

Colorizer::Colorizer(Engine::SceneObject& owner) : Behaviour(owner) {}

void Colorizer::Awake()
{
    SetUp();
}

void Colorizer::SetUp()
{
    // The flag is raised before the work starts because SetPrimaryColor below calls SetUp again;
    // raised at the end, it would let the two call each other without end.
    if (_setUp)
        return;
    _setUp = true;
    for (Engine::Renderer* renderer : Owner().GetComponentsInChildren<Engine::Renderer>())
    {
        Engine::SceneObject& object = renderer->Owner();
        // Parts with an ArcMarker stay out of the list and keep their own colours. The list is
        // filled only here, so a part added later is not coloured either.
        if (object.GetComponent<Items::ArcMarker>() == nullptr)
            _childMaterials.push_back({object.Id(), renderer});
    }
    if (const Engine::Material* material = OwnMaterial())
        _ownColor = material->Color();
    // Also paints the listed children in the owner's colour. With no renderer on the owner, that
    // is the value _ownColor began with.
    SetPrimaryColor(_ownColor);
}

Engine::Material* Colorizer::OwnMaterial() const
{
    Engine::Renderer* renderer = Owner().Renderer();
    return renderer != nullptr ? &renderer->Material() : nullptr;
}

float Colorizer::TransitionTime() const
{
    return Definitions(World()).ColorTransitionTime;
}

Engine::EaseType Colorizer::Ease() const
{
    return Definitions(World()).ColorEase;
}

float Colorizer::DarkBrightnessScale() const
{
    return Definitions(World()).DarkBrightnessScale;
}

Engine::Color Colorizer::PrimaryColor()
{
    SetUp();
    return _primaryColor;
}

// Remembers the old primary colour as the previous one, not the live colour as the transitions do.
// The dark brightness is worked out here, so a changed scale counts only from the next call; with
// a scale of 0.5, a brightness of 0.8 darkens to 0.4.
void Colorizer::SetPrimaryColor(Engine::Color color)
{
    SetUp();
    _previousColor = _primaryColor;
    _primaryColor = color;
    _primaryHsb = Utility::HsbColor::FromColor(color);
    _darkHsb =
        Utility::HsbColor(_primaryHsb.H, _primaryHsb.S, _primaryHsb.B * DarkBrightnessScale(), _primaryHsb.A);
    // Replaces the live colour with its alpha, so a faded object shows again if the new colour is
    // opaque.
    SetCurrentColor(color);
}

Engine::Color Colorizer::PreviousColor()
{
    SetUp();
    return _previousColor;
}

Engine::Color Colorizer::CurrentColor()
{
    SetUp();
    const Engine::Material* material = OwnMaterial();
    // Without a renderer of its own, the owner reports the colour last given to SetCurrentColor.
    return material != nullptr ? material->Color() : _ownColor;
}

// Does not run SetUp itself: before set-up the child list is empty and only the owner's material
// changes.
void Colorizer::SetCurrentColor(Engine::Color color)
{
    _ownColor = color;
    if (Engine::Material* material = OwnMaterial())
        material->SetColor(color);
    const Engine::World& world = World();
    // The object is looked up by its id first, because the stored renderer pointer may be used
    // only while that object exists.
    for (const Target& target : _childMaterials)
    {
        // A part destroyed since the set-up is skipped.
        if (world.FindObject(target.object) != nullptr)
            target.renderer->Material().SetColor(color);
    }
}

Utility::HsbColor Colorizer::CurrentHsb()
{
    return Utility::HsbColor::FromColor(CurrentColor());
}

Engine::Color Colorizer::Brightness(Engine::Color color, float brightness)
{
    Utility::HsbColor hsb = Utility::HsbColor::FromColor(color);
    hsb.B = brightness;
    return Utility::HsbColor::ToColor(hsb);
}

// The previous colour and the starting brightness are taken at the call, not when the delay ends.
// A time of zero or less jumps to the target, ignores the delay and returns an empty id, as no
// tween was started.
Engine::TweenId Colorizer::BrightnessTransition(float target, float time, float delay, Engine::EaseType ease)
{
    _previousColor = CurrentColor();
    if (AtOnce(time))
    {
        SetCurrentColor(Brightness(CurrentColor(), target));
        return {};
    }
    // Hue, saturation and alpha come from the live colour at every step, so an alpha transition
    // running at the same time keeps its effect.
    return Engine::TweenSystem::Of(World())
        .Value(&Owner(), CurrentHsb().B, target, time,
               [this](float value) { SetCurrentColor(Brightness(CurrentColor(), value)); })
        .SetDelay(delay)
        .SetEase(ease);
}

Engine::TweenId Colorizer::Highlight()
{
    return Highlight(TransitionTime(), 0.0f, Ease());
}

Engine::TweenId Colorizer::Highlight(float time)
{
    return Highlight(time, 0.0f, Ease());
}

Engine::TweenId Colorizer::Highlight(float time, float delay, Engine::EaseType ease)
{
    // Needed before the next line, which reads the primary brightness as an argument; Darken does
    // the same for the dark one.
    SetUp();
    return BrightnessTransition(_primaryHsb.B, time, delay, ease);
}

Engine::TweenId Colorizer::Darken()
{
    return Darken(TransitionTime(), 0.0f, Ease());
}

Engine::TweenId Colorizer::Darken(float time)
{
    return Darken(time, 0.0f, Ease());
}

Engine::TweenId Colorizer::Darken(float time, float delay, Engine::EaseType ease)
{
    SetUp();
    return BrightnessTransition(_darkHsb.B, time, delay, ease);
}

Engine::Tween Colorizer::AlphaTween(float to, float time)
{
    return Engine::TweenSystem::Of(World()).Alpha(Owner(), to, time);
}

Engine::TweenId Colorizer::Appear()
{
    return Appear(TransitionTime(), 0.0f, Ease());
}

Engine::TweenId Colorizer::Appear(float time)
{
    return Appear(time, 0.0f, Ease());
}

// Both factors multiply: a time of 0.5 with an animationSpeed of 2 takes 1 second. The test for an
// immediate change looks at the unscaled time.
Engine::TweenId Colorizer::Appear(float time, float delay, Engine::EaseType ease, float animationSpeed,
                                  float delayScale)
{
    SetUp();
    _previousColor = CurrentColor();
    if (AtOnce(time))
    {
        Engine::Color color = CurrentColor();
        color.a = _primaryColor.a;
        SetCurrentColor(color);
        return {};
    }
    return Engine::TweenSystem::Of(World())
        .Alpha(Owner(), _primaryColor.a, time * animationSpeed)
        .SetDelay(delay * delayScale)
        .SetEase(ease);
}

Engine::TweenId Colorizer::Fade(Action onComplete)
{
    return Fade(TransitionTime(), 0.0f, Ease(), std::move(onComplete));
}

Engine::TweenId Colorizer::Fade(float time, Action onComplete)
{
    return Fade(time, 0.0f, Ease(), std::move(onComplete));
}

Engine::TweenId Colorizer::Fade(float time, float delay, Engine::EaseType ease, Action onComplete)
{
    SetUp();
    _previousColor = CurrentColor();
    if (AtOnce(time))
    {
        Engine::Color color = CurrentColor();
        color.a = 0.0f;
        SetCurrentColor(color);
        // The fade is over, so whoever waits for its end hears of it now.
        if (onComplete)
            onComplete();
        return {};
    }
    Engine::Tween tween = AlphaTween(0.0f, time).SetDelay(delay).SetEase(ease);
    // An empty action is not attached, since calling an empty std::function throws.
    if (onComplete)
        tween.OnComplete([done = std::move(onComplete)] { done(); });
    return tween;
}

// Rises to 0.1 above the primary alpha, then swings between there and the primary alpha for good:
// with 0.4 it climbs to 0.5 and moves between 0.5 and 0.4, each way taking the given time. The
// returned id is that of the first rise; the swing is a separate tween started when it ends.
Engine::TweenId Colorizer::PulseAppear(float time)
{
    SetUp();
    _previousColor = CurrentColor();
    return AlphaTween(_primaryColor.a + 0.1f, time)
        .SetEase(Engine::EaseType::InOutSine)
        .OnComplete(
            [this, time]
            {
                AlphaTween(_primaryColor.a, time)
                    .SetEase(Engine::EaseType::InOutSine)
                    .SetPingPong(Engine::Tween::Forever);
            });
}

// Brings back only the alpha of the previous colour. After a Fade begun at 0.6 it returns to 0.6,
// and it leaves the remembered colour as it is.
Engine::TweenId Colorizer::Previous(float time, float delay, Engine::EaseType ease)
{
    SetUp();
    return AlphaTween(_previousColor.a, time).SetDelay(delay).SetEase(ease);
}

} // namespace View::Tween
