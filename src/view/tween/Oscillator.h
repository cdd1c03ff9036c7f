#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/tween/Ease.h"

#include <glm/vec3.hpp>

namespace View::Tween
{

// Moves its object from where it starts to that place + MoveDirection (in the parent's frame) and
// back, without end.
class Oscillator final : public Engine::Behaviour
{
public:
    explicit Oscillator(Engine::SceneObject& owner) : Behaviour(owner) {}

    void Start() override;

    // Duration of one sweep, seconds.
    float MoveTime = 1.0f;
    Engine::EaseType MoveEase = Engine::EaseType::InOutSine;
    // The far end of the sweep, from the start position.
    glm::vec3 MoveDirection{1.0f, 0.0f, 0.0f};
};

} // namespace View::Tween
