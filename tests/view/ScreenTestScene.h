#pragma once

#include "engine/World.h"
#include "engine/camera/Camera.h"
#include "engine/input/Input.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace ViewTest
{

// The interface's camera as the game sets it up: the screen layer, at z = -10 looking along +z,
// showing ScreenHalfHeight units above and below the centre of a 1080 x 1920 window.
inline constexpr float ScreenHalfHeight = 10.0f;

inline Engine::Camera& AddScreenCamera(Engine::World& world)
{
    world.SetScreen({1080, 1920, 254.0f});
    Engine::SceneObject& eye = world.CreateObject("Screen Camera");
    eye.SetLocalPosition({0.0f, 0.0f, -10.0f});
    auto& camera = eye.AddComponent<Engine::Camera>();
    camera.SetLayer(Engine::Layer::Screen);
    camera.SetOrthographicSize(ScreenHalfHeight);
    return camera;
}

// Where a world point of the screen layer appears, in screen pixels.
inline glm::vec2 ScreenPointOf(const Engine::World& world, glm::vec3 point)
{
    const glm::vec3 screen = world.ScreenCamera()->WorldToScreenPoint(point);
    return {screen.x, screen.y};
}

// A quick press and release at a screen point; it takes effect in the next frame.
inline void QueueTap(Engine::World& world, glm::vec2 screenPoint)
{
    world.Input().PushPointer({Engine::PointerEvent::MouseId, Engine::PointerPhase::Down, screenPoint});
    world.Input().PushPointer({Engine::PointerEvent::MouseId, Engine::PointerPhase::Up, screenPoint});
}

} // namespace ViewTest
