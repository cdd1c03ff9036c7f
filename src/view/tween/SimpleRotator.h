#pragma once

#include "engine/scene/Behaviour.h"

#include <glm/vec3.hpp>

namespace View::Tween
{

// Turns its object once, after a pause, from the negation of StartRotation to EndRotation (local
// Euler angles in degrees), easing in and out.
class SimpleRotator final : public Engine::Behaviour
{
public:
    explicit SimpleRotator(Engine::SceneObject& owner) : Behaviour(owner) {}

    void Start() override;

    // Seconds before the turn starts.
    float Delay = 1.0f;
    // Duration of the turn, seconds.
    float Time = 5.0f;
    // Its negation is the orientation the object takes at start.
    glm::vec3 StartRotation{0.0f};
    // The orientation the object turns to.
    glm::vec3 EndRotation{0.0f};
};

} // namespace View::Tween
