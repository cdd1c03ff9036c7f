/*
 * Implements the scene tree's nodes: activity, parenting, layers and placement. Only the local
 * position, rotation and scale are stored; world values are worked out through the parent chain on
 * each call, so moving a parent needs no update below it. Activity is the opposite: the effective
 * flag is cached per object and must be pushed down whenever an object's own flag or parent
 * changes. Changes to the tree's structure go through the world, which is also told when an object
 * becomes active.
 */
#include "engine/scene/SceneObject.h"

#include "engine/World.h"
#include "engine/scene/Euler.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace Engine
{

SceneObject::SceneObject(PassKey, Engine::World& world, ObjectId id, std::string name, SceneObject* parent)
    : _world(world), _id(id), _name(std::move(name)), _parent(parent)
{
    _activeInHierarchy = parent == nullptr || parent->_activeInHierarchy;
}

SceneObject::~SceneObject() = default;

void SceneObject::SetActive(bool active)
{
    if (_activeSelf == active)
        return;
    _activeSelf = active;
    const bool wasActive = _activeInHierarchy;
    // The parent's effective state still counts: switching on an object under an inactive parent
    // leaves it inactive, and the world is not notified.
    UpdateActiveInHierarchy(_parent == nullptr || _parent->_activeInHierarchy);
    if (!wasActive && _activeInHierarchy)
        _world.ObjectActivated(*this);
}

void SceneObject::UpdateActiveInHierarchy(bool parentActive)
{
    const bool active = parentActive && _activeSelf;
    // Children depend on this object only through its effective flag, so if that is unchanged the
    // subtree is already right.
    if (active == _activeInHierarchy)
        return;
    _activeInHierarchy = active;
    for (const auto& child : _children)
        child->UpdateActiveInHierarchy(active);
}

bool SceneObject::SetParent(SceneObject* parent, bool keepWorldPlacement)
{
    if (parent == _parent)
        return true;
    // IsChildOf counts the object itself, so this refuses both parenting to itself and to a
    // descendant, either of which would close a loop that the parent walks never leave. Objects of
    // another world are refused too.
    if (parent != nullptr && (parent->IsChildOf(*this) || &parent->_world != &_world))
        return false;

    // Read before the move, because these values are computed through the old parent.
    const glm::vec3 position = Position();
    const glm::quat rotation = Rotation();
    const glm::vec3 scale = LossyScale();

    _world.MoveObject(*this, parent);

    // The setters convert through _parent, so they must run after the move. Without
    // keepWorldPlacement the local values stay and the object shifts with its new parent.
    if (keepWorldPlacement)
    {
        SetPosition(position);
        SetRotation(rotation);
        // Inverts LossyScale axis by axis: a world scale of 6 under a parent scale of 2 gives a
        // local scale of 3.
        const glm::vec3 parentScale = _parent != nullptr ? _parent->LossyScale() : glm::vec3{1.0f};
        // A zero parent scale collapses every placement below it; the local scale cannot undo that.
        for (int axis = 0; axis < 3; ++axis)
            _localScale[axis] = parentScale[axis] != 0.0f ? scale[axis] / parentScale[axis] : scale[axis];
    }
    // Comes after the placement is restored, so the world hears of an activation only once the
    // object is in its final place.
    const bool wasActive = _activeInHierarchy;
    UpdateActiveInHierarchy(_parent == nullptr || _parent->_activeInHierarchy);
    if (!wasActive && _activeInHierarchy)
        _world.ObjectActivated(*this);
    return true;
}

// Looks at direct children only; among equal names the first in sibling order wins.
SceneObject* SceneObject::FindChild(std::string_view name) const
{
    for (const auto& child : _children)
    {
        if (child->_name == name)
            return child.get();
    }
    return nullptr;
}

SceneObject& SceneObject::CreateChild(std::string name)
{
    return _world.CreateObject(std::move(name), this);
}

// One screen object anywhere up the chain decides the result, matching what DrawList::Visit passes
// downwards.
Layer SceneObject::LayerInHierarchy() const
{
    for (const SceneObject* object = this; object != nullptr; object = object->_parent)
    {
        if (object->_layer == Engine::Layer::Screen)
            return Engine::Layer::Screen;
    }
    return Engine::Layer::World;
}

bool SceneObject::IsChildOf(const SceneObject& ancestor) const
{
    for (const SceneObject* object = this; object != nullptr; object = object->_parent)
    {
        if (object == &ancestor)
            return true;
    }
    return false;
}

std::size_t SceneObject::SiblingIndex() const
{
    // Objects without a parent are siblings in the world's root list.
    const auto& siblings = _parent != nullptr ? _parent->_children : _world.RootList();
    const auto found =
        std::find_if(siblings.begin(), siblings.end(),
                     [this](const std::unique_ptr<SceneObject>& sibling) { return sibling.get() == this; });
    return static_cast<std::size_t>(found - siblings.begin());
}

// Computed from the quaternion, so the angles may read back differently from those set: -90 about
// y comes back as about 270.
glm::vec3 SceneObject::LocalEulerAngles() const
{
    return Euler::FromQuaternion(_localRotation);
}
void SceneObject::SetLocalEulerAngles(glm::vec3 degrees)
{
    _localRotation = Euler::ToQuaternion(degrees);
}

glm::vec3 SceneObject::Position() const
{
    return _parent != nullptr ? _parent->TransformPoint(_localPosition) : _localPosition;
}

void SceneObject::SetPosition(glm::vec3 position)
{
    _localPosition = _parent != nullptr ? _parent->InverseTransformPoint(position) : position;
}

glm::quat SceneObject::Rotation() const
{
    // Products of unit quaternions stay unit up to rounding; nothing is stored, so nothing drifts.
    return _parent != nullptr ? _parent->Rotation() * _localRotation : _localRotation;
}

// Solves parent * local = rotation for local. Without a parent the value is stored as given, so
// callers should pass a unit quaternion.
void SceneObject::SetRotation(const glm::quat& rotation)
{
    _localRotation =
        _parent != nullptr ? glm::normalize(glm::inverse(_parent->Rotation()) * rotation) : rotation;
}

glm::vec3 SceneObject::EulerAngles() const
{
    return Euler::FromQuaternion(Rotation());
}
void SceneObject::SetEulerAngles(glm::vec3 degrees)
{
    SetRotation(Euler::ToQuaternion(degrees));
}

// Multiplies scales per axis and ignores rotations, so it is exact only while no rotated object
// sits under an unevenly scaled one.
glm::vec3 SceneObject::LossyScale() const
{
    glm::vec3 scale = _localScale;
    for (const SceneObject* object = _parent; object != nullptr; object = object->_parent)
        scale *= object->_localScale;
    return scale;
}

glm::mat4 SceneObject::LocalMatrix() const
{
    // Builds translate * rotate * scale, so a point is scaled first and moved last, the same order
    // as TransformPoint.
    glm::mat4 matrix = glm::translate(glm::mat4{1.0f}, _localPosition);
    matrix *= glm::mat4_cast(_localRotation);
    return glm::scale(matrix, _localScale);
}

glm::mat4 SceneObject::LocalToWorldMatrix() const
{
    return _parent != nullptr ? _parent->LocalToWorldMatrix() * LocalMatrix() : LocalMatrix();
}

// Needs a nonzero scale on each axis up the chain, as a collapsed matrix has no inverse;
// InverseTransformPoint handles that case through DivideScale.
glm::mat4 SceneObject::WorldToLocalMatrix() const
{
    return glm::inverse(LocalToWorldMatrix());
}

glm::vec3 SceneObject::Right() const
{
    return Rotation() * glm::vec3{1.0f, 0.0f, 0.0f};
}
glm::vec3 SceneObject::Up() const
{
    return Rotation() * glm::vec3{0.0f, 1.0f, 0.0f};
}
glm::vec3 SceneObject::Forward() const
{
    return Rotation() * glm::vec3{0.0f, 0.0f, 1.0f};
}

// Self turns the delta by the rotation but does not scale it, so distances are in world units:
// moving 1 under a parent scaled by 2 adds 0.5 to the local position.
void SceneObject::Translate(glm::vec3 delta, Space relativeTo)
{
    const glm::vec3 worldDelta = relativeTo == Space::Self ? Rotation() * delta : delta;
    _localPosition += _parent != nullptr ? _parent->InverseTransformVector(worldDelta) : worldDelta;
}

void SceneObject::Rotate(glm::vec3 axis, float degrees, Space relativeTo)
{
    const float length = glm::length(axis);
    // Written as a negation so that a NaN length is turned away along with a zero axis, before the
    // division below.
    if (!(length > 0.0f))
        return;
    const glm::quat turn = glm::angleAxis(glm::radians(degrees), axis / length);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (relativeTo == Space::Self)
        _localRotation = glm::normalize(_localRotation * turn);
    else
        SetRotation(glm::normalize(turn * Rotation()));
}

glm::vec3 SceneObject::TransformPoint(glm::vec3 point) const
{
    const glm::vec3 local = _localRotation * (point * _localScale) + _localPosition;
    return _parent != nullptr ? _parent->TransformPoint(local) : local;
}

// Undoes TransformPoint from the root downwards, each level in reverse order: subtract position,
// unrotate, divide by scale. With no parent or rotation, position 1 and scale 2, world 5 becomes
// (5 - 1) / 2 = 2.
glm::vec3 SceneObject::InverseTransformPoint(glm::vec3 point) const
{
    const glm::vec3 inParent = _parent != nullptr ? _parent->InverseTransformPoint(point) : point;
    return DivideScale(glm::inverse(_localRotation) * (inParent - _localPosition));
}

// Directions only rotate and keep their length; TransformVector also applies scale, and
// TransformPoint adds position as well.
glm::vec3 SceneObject::TransformDirection(glm::vec3 direction) const
{
    return Rotation() * direction;
}

glm::vec3 SceneObject::InverseTransformDirection(glm::vec3 direction) const
{
    return glm::inverse(Rotation()) * direction;
}

glm::vec3 SceneObject::TransformVector(glm::vec3 vector) const
{
    const glm::vec3 local = _localRotation * (vector * _localScale);
    return _parent != nullptr ? _parent->TransformVector(local) : local;
}

// Like InverseTransformPoint without the positions, so it suits offsets; Translate uses it to
// bring a world delta into the parent's space.
glm::vec3 SceneObject::InverseTransformVector(glm::vec3 vector) const
{
    const glm::vec3 inParent = _parent != nullptr ? _parent->InverseTransformVector(vector) : vector;
    return DivideScale(glm::inverse(_localRotation) * inParent);
}

glm::vec3 SceneObject::DivideScale(glm::vec3 value) const
{
    // An axis scaled to zero has no inverse; the value keeps that component as it is.
    for (int axis = 0; axis < 3; ++axis)
    {
        if (_localScale[axis] != 0.0f)
            value[axis] /= _localScale[axis];
    }
    return value;
}

void SceneObject::ComponentAdded(Component& component)
{
    _world.ComponentAdded(component);
}

} // namespace Engine
