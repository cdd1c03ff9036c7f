#pragma once

#include "engine/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenId.h"
#include "engine/tween/TweenSystem.h"
#include "utility/HsbColor.h"
#include "view/tween/Action.h"

#include <vector>

namespace Engine
{
class Material;
class Renderer;
} // namespace Engine

namespace View::Tween
{

// Owns the colour of one coloured board item (node, arc, field, lattice line) and animates it.
// The item rests at its primary colour; Darken takes it to the dark variant of that colour and
// Highlight back to the primary brightness; Appear, Fade, PulseAppear and Previous change only
// its alpha. Every transition but Previous first remembers the colour the item had, so Previous
// can bring that alpha back.
//
// The colour lives in the material of the object's own renderer and is written to every renderer
// of the object and its descendants, except those on arc objects (View::Items::ArcMarker). That
// list is taken once, when the colorizer is set up (at Awake, or at its first use if that comes
// earlier). Alpha transitions are alpha tweens of the object: they change the alpha of all
// materials of the object and its descendants. Every tween is bound to the object, so cancelling
// the object's tweens stops them.
//
// A time of zero or less applies the end state at once (not for PulseAppear and Previous, which
// always run as tweens).
class Colorizer final : public Engine::Behaviour
{
public:
    explicit Colorizer(Engine::SceneObject& owner);

    void Awake() override;

    // The item's resting colour. Setting it remembers the old primary colour as the previous
    // colour, derives the dark variant with the darkening factor in force now, and shows the
    // colour at once.
    Engine::Color PrimaryColor();
    void SetPrimaryColor(Engine::Color color);
    // The colour before the last transition or primary change.
    Engine::Color PreviousColor();
    // What the item shows now (its own material's colour).
    Engine::Color CurrentColor();

    // The definitions' current colour timing, ease and darkening factor.
    float TransitionTime() const;
    Engine::EaseType Ease() const;
    float DarkBrightnessScale() const;

    // Brightness to the primary colour's.
    Engine::TweenId Highlight();
    Engine::TweenId Highlight(float time);
    Engine::TweenId Highlight(float time, float delay, Engine::EaseType ease);
    // Brightness to the dark variant's.
    Engine::TweenId Darken();
    Engine::TweenId Darken(float time);
    Engine::TweenId Darken(float time, float delay, Engine::EaseType ease);
    // Alpha to the primary colour's, over time × animationSpeed after delay × delayScale.
    Engine::TweenId Appear();
    Engine::TweenId Appear(float time);
    Engine::TweenId Appear(float time, float delay, Engine::EaseType ease, float animationSpeed = 1.0f,
                           float delayScale = 1.0f);
    // Alpha to 0; onComplete runs at the end (at once for a time of zero or less).
    Engine::TweenId Fade(Action onComplete = {});
    Engine::TweenId Fade(float time, Action onComplete = {});
    Engine::TweenId Fade(float time, float delay, Engine::EaseType ease, Action onComplete = {});
    // Alpha up to the primary alpha + 0.1, then back and forth between that and the primary alpha
    // until the object's tweens are cancelled.
    Engine::TweenId PulseAppear(float time);
    // Alpha to the previous colour's; the previous colour stays as it is.
    Engine::TweenId Previous(float time, float delay, Engine::EaseType ease);

    // The colour with its HSB brightness replaced by brightness (hue, saturation, alpha kept).
    static Engine::Color Brightness(Engine::Color color, float brightness);

private:
    struct Target
    {
        Engine::ObjectId object = Engine::NoObject;
        Engine::Renderer* renderer = nullptr;
    };

    void SetUp();
    Engine::Material* OwnMaterial() const;
    void SetCurrentColor(Engine::Color color);
    Utility::HsbColor CurrentHsb();
    Engine::TweenId BrightnessTransition(float target, float time, float delay, Engine::EaseType ease);
    Engine::Tween AlphaTween(float to, float time);

    bool _setUp = false;
    Engine::Color _primaryColor{0.0f};
    Engine::Color _previousColor{0.0f};
    Utility::HsbColor _primaryHsb;
    Utility::HsbColor _darkHsb;
    // The colour of an object without a renderer of its own.
    Engine::Color _ownColor = Engine::Colors::White;
    std::vector<Target> _childMaterials;
};

} // namespace View::Tween
