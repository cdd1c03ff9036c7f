#pragma once

namespace Engine
{

class SceneObject;
class World;

// Anything that sits on a scene object: behaviours, renderers, colliders, the camera, labels. The
// object owns its components; a component is made through SceneObject::AddComponent, whose first
// constructor argument is the owning object, and lives exactly as long as that object.
class Component
{
public:
    explicit Component(SceneObject& owner) : _owner(owner) {}
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& Owner() const { return _owner; }
    Engine::World& World() const;

    // A disabled component keeps its data; behaviours are not called, colliders are not hit, renderers
    // are not drawn.
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled) { _enabled = enabled; }
    // Enabled and on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;

private:
    SceneObject& _owner;
    bool _enabled = true;
};

} // namespace Engine
