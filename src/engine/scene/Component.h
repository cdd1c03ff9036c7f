#pragma once

#include <cstdint>

namespace Engine
{

class SceneObject;
class World;

// The engine's own kinds of component, so the frame loop and the draw list can sort components
// without a dynamic_cast each. Game components are Other or, through Behaviour, Behaviour.
enum class ComponentKind : std::uint8_t
{
    Other,
    Behaviour,
    MeshRenderer,
    SpriteRenderer,
    Canvas,
    TextLabel,
    ParticleEmitter,
    BoxCollider,
    Camera,
    ScreenAnchor,
};

// Anything that sits on a scene object: behaviours, renderers, colliders, the camera, labels. The
// object owns its components; a component is made through SceneObject::AddComponent, whose first
// constructor argument is the owning object, and lives exactly as long as that object.
// Inside a component's own code, World names the member function; write Engine::World for the type.
class Component
{
public:
    explicit Component(SceneObject& owner) : _owner(owner) {}
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& Owner() const { return _owner; }
    ComponentKind Kind() const { return _kind; }
    Engine::World& World() const;

    // A disabled component keeps its data; behaviours are not called, colliders are not hit, renderers
    // are not drawn.
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled) { _enabled = enabled; }
    // Enabled and on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;

protected:
    Component(SceneObject& owner, ComponentKind kind) : _owner(owner), _kind(kind) {}

private:
    SceneObject& _owner;
    ComponentKind _kind = ComponentKind::Other;
    bool _enabled = true;
};

} // namespace Engine
