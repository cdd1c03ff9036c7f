#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Layer.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine
{

class World;
class Renderer;

// Ids are never reused within a world; World::FindObject tells whether an object still exists, in
// constant time. 0 (NoObject) names no object.
using ObjectId = std::uint64_t;
inline constexpr ObjectId NoObject = 0;

enum class Space
{
    Self,  // along the object's own axes
    World, // along the world axes
};

// A node of the scene: name, tag, active flag, a place in the hierarchy, a transform and components.
// Parents own their children; the world owns the roots. Make objects with World::CreateObject,
// World::Instantiate or CreateChild, and take them away with World::Destroy.
//
// Axes: x right, y up, z forward (away from the camera, into the screen). Rotations are unit
// quaternions; Euler angles are degrees applied about z, then x, then y (see Euler.h).
class SceneObject
{
    struct PassKey
    {
    };

public:
    SceneObject(PassKey, Engine::World& world, ObjectId id, std::string name, SceneObject* parent);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    Engine::World& World() const { return _world; }
    ObjectId Id() const { return _id; }

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }

    // Activation. Inactive objects and everything below them get no calls and are not drawn or hit.
    // Behaviours of an object that is created inactive are awoken when it first becomes active in
    // the hierarchy.
    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    // The layer the object is set to, World unless changed. The layer it is drawn and hit on is
    // LayerInHierarchy: Screen when the object or any ancestor is set to Screen.
    Engine::Layer Layer() const { return _layer; }
    void SetLayer(Engine::Layer layer) { _layer = layer; }
    Engine::Layer LayerInHierarchy() const;

    // Set by World::Destroy; the object goes away when its time comes.
    bool IsDestroyScheduled() const { return _destroyScheduled; }

    // Hierarchy.
    SceneObject* Parent() const { return _parent; }
    // Moves the object under parent (nullptr: to the roots), last among its siblings. With
    // keepWorldPlacement the world position, rotation and scale stay as they were (the scale as far
    // as a rotated, non-uniformly scaled parent allows); otherwise the local values stay. A parent
    // below the object itself is refused (returns false).
    bool SetParent(SceneObject* parent, bool keepWorldPlacement = true);
    std::span<const std::unique_ptr<SceneObject>> Children() const { return _children; }
    std::size_t ChildCount() const { return _children.size(); }
    SceneObject& Child(std::size_t index) const { return *_children.at(index); }
    // The first direct child with this name, or nullptr.
    SceneObject* FindChild(std::string_view name) const;
    // A new empty child at local origin (World::CreateObject with this object as parent).
    SceneObject& CreateChild(std::string name);
    // True for the object itself and every object below ancestor.
    bool IsChildOf(const SceneObject& ancestor) const;
    std::size_t SiblingIndex() const;

    // Transform, local (relative to the parent).
    glm::vec3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(glm::vec3 position) { _localPosition = position; }
    glm::quat LocalRotation() const { return _localRotation; }
    void SetLocalRotation(const glm::quat& rotation) { _localRotation = rotation; }
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(glm::vec3 degrees);
    glm::vec3 LocalScale() const { return _localScale; }
    void SetLocalScale(glm::vec3 scale) { _localScale = scale; }

    // Transform, in the world.
    glm::vec3 Position() const;
    void SetPosition(glm::vec3 position);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& rotation);
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(glm::vec3 degrees);
    // The world scale as the product of the scales up the hierarchy (exact without rotated,
    // non-uniformly scaled parents).
    glm::vec3 LossyScale() const;

    glm::mat4 LocalMatrix() const;
    glm::mat4 LocalToWorldMatrix() const;
    glm::mat4 WorldToLocalMatrix() const;

    // The object's own axes in world space (unit vectors).
    glm::vec3 Right() const;
    glm::vec3 Up() const;
    glm::vec3 Forward() const;

    // Moves by delta: along the object's own axes (Space::Self, world units, scale not applied) or
    // along the world axes.
    void Translate(glm::vec3 delta, Space relativeTo = Space::Self);
    // Turns by degrees about axis, given in the object's own frame or in the world frame.
    void Rotate(glm::vec3 axis, float degrees, Space relativeTo = Space::Self);

    // Conversions between this object's frame and the world. Points take position, rotation and
    // scale; directions only rotation; vectors rotation and scale.
    glm::vec3 TransformPoint(glm::vec3 point) const;
    glm::vec3 InverseTransformPoint(glm::vec3 point) const;
    glm::vec3 TransformDirection(glm::vec3 direction) const;
    glm::vec3 InverseTransformDirection(glm::vec3 direction) const;
    glm::vec3 TransformVector(glm::vec3 vector) const;
    glm::vec3 InverseTransformVector(glm::vec3 vector) const;

    // Components. T's constructor takes the owning object first, then args.
    template <typename T, typename... Args> T& AddComponent(Args&&... args)
    {
        static_assert(std::is_base_of_v<Component, T>, "components derive from Engine::Component");
        auto component = std::make_unique<T>(*this, std::forward<Args>(args)...);
        T& result = *component;
        _components.push_back(std::move(component));
        ComponentAdded(result);
        return result;
    }

    std::span<const std::unique_ptr<Component>> Components() const { return _components; }

    // The object's first renderer (mesh or sprite), or nullptr; constant time, for the code that
    // fades whole trees every frame.
    Engine::Renderer* Renderer() const { return _renderer; }

    // The first component of type T on this object, or nullptr.
    template <typename T> T* GetComponent() const
    {
        for (const auto& component : _components)
        {
            if (auto* found = dynamic_cast<T*>(component.get()))
                return found;
        }
        return nullptr;
    }

    template <typename T> std::vector<T*> GetComponents() const
    {
        std::vector<T*> result;
        for (const auto& component : _components)
        {
            if (auto* found = dynamic_cast<T*>(component.get()))
                result.push_back(found);
        }
        return result;
    }

    // On this object, else on the nearest ancestor that has one.
    template <typename T> T* GetComponentInParent() const
    {
        for (const SceneObject* object = this; object != nullptr; object = object->_parent)
        {
            if (T* found = object->GetComponent<T>())
                return found;
        }
        return nullptr;
    }

    // On this object, else the first among its descendants, depth first in child order. Inactive
    // descendants count unless includeInactive is false.
    template <typename T> T* GetComponentInChildren(bool includeInactive = true) const
    {
        if (!includeInactive && !ActiveInHierarchy())
            return nullptr;
        if (T* found = GetComponent<T>())
            return found;
        for (const auto& child : _children)
        {
            if (!includeInactive && !child->_activeSelf)
                continue;
            if (T* found = child->GetComponentInChildren<T>(includeInactive))
                return found;
        }
        return nullptr;
    }

    // All on this object and its descendants, depth first, this object first.
    template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = true) const
    {
        std::vector<T*> result;
        CollectInChildren(result, includeInactive);
        return result;
    }

    // Words that world systems claim with World::ClaimObjectSlot to find their own records of this
    // object without a lookup (a tween system keeps the head of the object's tween list here, for
    // instance). Every slot starts as NoSlotValue.
    static constexpr std::size_t SystemSlotCount = 4;
    static constexpr std::uint32_t NoSlotValue = 0xFFFFFFFFu;
    std::uint32_t SystemSlot(std::size_t slot) const { return _systemSlots.at(slot); }
    void SetSystemSlot(std::size_t slot, std::uint32_t value) { _systemSlots.at(slot) = value; }

private:
    friend class World;

    template <typename T> void CollectInChildren(std::vector<T*>& result, bool includeInactive) const
    {
        if (!includeInactive && !_activeSelf)
            return;
        for (const auto& component : _components)
        {
            if (auto* found = dynamic_cast<T*>(component.get()))
                result.push_back(found);
        }
        for (const auto& child : _children)
            child->CollectInChildren(result, includeInactive);
    }

    void ComponentAdded(Component& component);
    void UpdateActiveInHierarchy(bool parentActive);
    glm::vec3 DivideScale(glm::vec3 value) const;

    Engine::World& _world;
    ObjectId _id;
    std::string _name;
    std::string _tag;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroyScheduled = false;
    Engine::Layer _layer = Engine::Layer::World;
    SceneObject* _parent = nullptr;
    std::vector<std::unique_ptr<SceneObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    Engine::Renderer* _renderer = nullptr;

    glm::vec3 _localPosition{0.0f};
    glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _localScale{1.0f};

    std::array<std::uint32_t, SystemSlotCount> _systemSlots{NoSlotValue, NoSlotValue, NoSlotValue,
                                                            NoSlotValue};
};

} // namespace Engine
