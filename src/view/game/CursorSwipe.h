#pragma once

#include "core/data/Direction.h"
#include "engine/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/tween/TweenId.h"
#include "engine/tween/TweenSystem.h"

#include <glm/vec3.hpp>

namespace Engine
{
class SpriteRenderer;
}

namespace View::Game
{

// The tutorial cursor: a sprite that shows over the node to swipe from and glides, again and
// again, in the swipe's direction while it fades in and out. It needs a sprite renderer on its
// own object, whose colour as made in the scene gives the cursor's full opacity; it starts
// invisible.
class CursorSwipe final : public Engine::Behaviour
{
public:
    // Duration of one glide, seconds.
    static constexpr float Time = 1.8f;
    // Delay before a glide, seconds.
    static constexpr float Delay = 0.0f;
    // Length of one glide, world units.
    static constexpr float MoveDistance = 1.2f;
    // The fade in (and again out) that goes with each glide, seconds each way.
    static constexpr float FadeTime = 0.9f;
    // Hiding fades out in this long, seconds.
    static constexpr float HideTime = 0.225f;

    explicit CursorSwipe(Engine::SceneObject& owner) : Behaviour(owner) {}

    void Awake() override;

    // Shows the glide for a swipe from the board-local point pos in direction dir: the cursor
    // fades out where it stands first, then glides from pos without end.
    void Show(glm::vec3 pos, Core::Data::Direction dir);
    // Stops the glide where it stands, fades the cursor out and then runs onComplete (may be empty).
    void Hide(Engine::TweenAction onComplete = {});

    // Half the sprite's world size in x and y.
    glm::vec3 HotSpot() const { return _hotSpot; }
    // The local position from which glides are placed.
    glm::vec3 InitPos() const { return _initPos; }

private:
    void StartGlide(glm::vec3 pos, Core::Data::Direction dir);
    void StartFade(float delay);
    float Alpha() const;
    void SetAlpha(float alpha);

    Engine::SpriteRenderer* _spriteRenderer = nullptr;
    Engine::Color _initColor{1.0f};
    glm::vec3 _initPos{0.0f};
    glm::vec3 _hotSpot{0.0f};
    Engine::TweenId _colorTween;
    Engine::TweenId _moveTween;
};

} // namespace View::Game
