#pragma once

#include "engine/Color.h"
#include "engine/physics/Ray.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layer.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Engine
{

// An orthographic camera at its object, looking along the object's forward axis (+z) with the
// object's up as the screen's up. It shows OrthographicSize world units above and below the
// centre of the view, and as much sideways as the screen's aspect (World::Screen) gives. Scale
// of the camera's object plays no part.
//
// Coordinates: screen points are pixels from the bottom left (y up), with z the distance in
// front of the camera in world units; viewport points are the same with x and y in 0..1.
//
// A camera shows one layer (World unless set): the main camera (World::MainCamera) the world, the
// screen camera (World::ScreenCamera) the interface, drawn after the world and on top of it. Each
// has its own orthographic size, so zooming the main camera leaves the interface as it is.
class Camera : public Component
{
public:
    // The tag that marks the main camera (World::MainCamera).
    static constexpr const char* MainCameraTag = "MainCamera";

    explicit Camera(SceneObject& owner) : Component(owner, ComponentKind::Camera) {}

    float OrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size) { _orthographicSize = size; }
    float NearClipPlane() const { return _near; }
    void SetNearClipPlane(float distance) { _near = distance; }
    float FarClipPlane() const { return _far; }
    void SetFarClipPlane(float distance) { _far = distance; }
    // The layer this camera draws and casts rays into.
    Engine::Layer Layer() const { return _layer; }
    void SetLayer(Engine::Layer layer) { _layer = layer; }
    // The main camera clears the frame to this colour; the screen camera draws over the world.
    Engine::Color BackgroundColor() const { return _background; }
    void SetBackgroundColor(Engine::Color color) { _background = color; }

    // The screen this camera renders to (the world's screen).
    float PixelWidth() const;
    float PixelHeight() const;
    float Aspect() const;

    glm::vec3 ScreenToViewportPoint(glm::vec3 screen) const;
    glm::vec3 ViewportToScreenPoint(glm::vec3 viewport) const;
    glm::vec3 ViewportToWorldPoint(glm::vec3 viewport) const;
    glm::vec3 WorldToViewportPoint(glm::vec3 world) const;
    glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;
    glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
    // For the backend, in OpenGL's conventions: the view matrix looks down -z (our forward +z is
    // turned to -z), the projection maps the view box between the clip planes to -1..1.
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix() const;

    // The ray through a screen point: it starts on the near plane and runs along the view.
    Ray ScreenPointToRay(glm::vec2 screen) const;
    Ray ViewportPointToRay(glm::vec2 viewport) const;

private:
    float _orthographicSize = 5.0f;
    float _near = 0.3f;
    float _far = 1000.0f;
    Engine::Color _background = Colors::Black;
    Engine::Layer _layer = Engine::Layer::World;
};

} // namespace Engine
