#include "engine/tween/TweenSystem.h"

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/EaseCurves.h"
#include "engine/tween/TweenAlpha.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>
#include <limits>
#include <stdexcept>

namespace Engine
{
namespace
{

constexpr std::size_t InitialCapacity = 256;
static_assert(SceneObject::NoSlotValue == 0xFFFFFFFFu, "an empty object slot reads as an empty tween list");
constexpr std::uint32_t LastGeneration = std::numeric_limits<std::uint32_t>::max();

float NonNegative(float seconds)
{
    return seconds > 0.0f ? seconds : 0.0f; // NaN counts as 0 too
}

// The scene objects of the tweens a few places ahead are fetched into the cache while the current
// ones are stepped: the objects lie all over the heap, and waiting for each in turn is most of the
// cost of a step.
constexpr std::size_t PrefetchDistance = 16;
constexpr std::size_t TouchedBytes = sizeof(SceneObject) < 128 ? sizeof(SceneObject) : 128;

// q turned further by degrees about a unit axis of its own frame (the zero vector: not turned): q
// times the rotation (cos h, sin h · axis), h half the angle, multiplied out. A frame's change of
// angle is small, and for half-angles up to 0.25 rad (about 28 degrees of turn) three terms of the
// series give sine and cosine to float precision, much faster than the library calls.
[[gnu::always_inline]] inline glm::quat TurnedAbout(const glm::quat& q, glm::vec3 axis, float degrees)
{
    const float half = glm::radians(degrees) * 0.5f;
    float sine;
    float cosine;
    if (std::abs(half) <= 0.25f)
    {
        const float h2 = half * half;
        sine = half * (1.0f + h2 * (-1.0f / 6.0f + h2 * (1.0f / 120.0f)));
        cosine = 1.0f + h2 * (-0.5f + h2 * (1.0f / 24.0f + h2 * (-1.0f / 720.0f)));
    }
    else
    {
        sine = std::sin(half);
        cosine = std::cos(half);
    }
    const glm::vec3 v(q.x, q.y, q.z);
    const glm::vec3 turned = v * cosine + (axis * q.w + glm::cross(v, axis)) * sine;
    return {q.w * cosine - glm::dot(v, axis) * sine, turned.x, turned.y, turned.z};
}

// Brings a nearly unit quaternion (a unit one times a small turn, off by rounding only) back to unit
// length without a square root: one Newton step towards 1 / |q|. Anything further off (a rotation
// someone set unnormalised) gets the full division.
[[gnu::always_inline]] inline glm::quat Renormalized(const glm::quat& q)
{
    const float lengthSquared = q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z;
    if (std::abs(lengthSquared - 1.0f) > 1e-3f)
        return lengthSquared > 0.0f ? q / std::sqrt(lengthSquared) : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    const float scale = (3.0f - lengthSquared) * 0.5f;
    return {q.w * scale, q.x * scale, q.y * scale, q.z * scale};
}

glm::vec3 Mix(glm::vec3 from, glm::vec3 to, float fraction)
{
    return from + (to - from) * fraction;
}

} // namespace

// Tween: settings on a tween that has not started yet.

Tween& Tween::SetDelay(float seconds)
{
    if (auto* tween = _system->Find(_id); tween != nullptr && (tween->flags & TweenSystem::Started) == 0)
        tween->time = -NonNegative(seconds);
    return *this;
}

Tween& Tween::SetEase(EaseType ease)
{
    if (auto* tween = _system->Find(_id))
        tween->ease = ease;
    return *this;
}

Tween& Tween::SetPingPong(int count)
{
    if (auto* tween = _system->Find(_id))
    {
        tween->flags = static_cast<std::uint8_t>(tween->flags | TweenSystem::PingPong);
        tween->legsLeft = count < 0 ? -1 : std::max(count, 1) * 2;
    }
    return *this;
}

Tween& Tween::SetRepeat(int count)
{
    if (auto* tween = _system->Find(_id))
    {
        tween->flags = static_cast<std::uint8_t>(tween->flags & ~TweenSystem::PingPong);
        tween->legsLeft = count < 0 ? -1 : std::max(count, 1);
    }
    return *this;
}

Tween& Tween::SetFrom(float value)
{
    return SetFrom(glm::vec3(value, 0.0f, 0.0f));
}

Tween& Tween::SetFrom(glm::vec3 value)
{
    if (auto* tween = _system->Find(_id);
        tween != nullptr && tween->kind != TweenSystem::Kind::RotateAroundLocal)
    {
        tween->from = value;
        tween->flags = static_cast<std::uint8_t>(tween->flags | TweenSystem::ExplicitFrom);
    }
    return *this;
}

Tween& Tween::OnStart(TweenAction action)
{
    if (auto* tween = _system->Find(_id))
    {
        tween->flags = static_cast<std::uint8_t>(action ? tween->flags | TweenSystem::HasStart
                                                        : tween->flags & ~TweenSystem::HasStart);
        _system->ActionsOf(tween->slot).onStart = std::move(action);
    }
    return *this;
}

Tween& Tween::OnRepeat(TweenAction action)
{
    if (auto* tween = _system->Find(_id))
    {
        tween->flags = static_cast<std::uint8_t>(action ? tween->flags | TweenSystem::HasRepeat
                                                        : tween->flags & ~TweenSystem::HasRepeat);
        _system->ActionsOf(tween->slot).onRepeat = std::move(action);
    }
    return *this;
}

Tween& Tween::OnUpdate(TweenUpdateAction action)
{
    if (auto* tween = _system->Find(_id))
    {
        tween->flags = static_cast<std::uint8_t>(action ? tween->flags | TweenSystem::HasUpdate
                                                        : tween->flags & ~TweenSystem::HasUpdate);
        _system->ActionsOf(tween->slot).onUpdate = std::move(action);
    }
    return *this;
}

Tween& Tween::OnComplete(TweenAction action)
{
    if (auto* tween = _system->Find(_id))
    {
        tween->flags = static_cast<std::uint8_t>(action ? tween->flags | TweenSystem::HasComplete
                                                        : tween->flags & ~TweenSystem::HasComplete);
        _system->ActionsOf(tween->slot).onComplete = std::move(action);
    }
    return *this;
}

// TweenSystem: making tweens.

TweenSystem& TweenSystem::Of(Engine::World& world)
{
    return world.AddSystem<TweenSystem>();
}

TweenSystem::TweenSystem(Engine::World& world) : WorldSystem(world)
{
    if (!world.ClaimObjectSlot(_objectSlot))
        throw std::logic_error("no object slot left for the tween system");
    Grow(InitialCapacity);
}

TweenSystem::~TweenSystem()
{
    // Objects that outlive the system must not point into it.
    CancelEverything();
}

Tween TweenSystem::MoveLocal(SceneObject& object, glm::vec3 to, float duration)
{
    Tween tween = Make(Kind::MoveLocal, &object, duration);
    _active.back().to = to;
    return tween;
}

Tween TweenSystem::MoveLocalX(SceneObject& object, float to, float duration)
{
    Tween tween = Make(Kind::MoveLocalX, &object, duration);
    _active.back().to.x = to;
    return tween;
}

Tween TweenSystem::MoveLocalY(SceneObject& object, float to, float duration)
{
    Tween tween = Make(Kind::MoveLocalY, &object, duration);
    _active.back().to.x = to;
    return tween;
}

Tween TweenSystem::MoveLocalZ(SceneObject& object, float to, float duration)
{
    Tween tween = Make(Kind::MoveLocalZ, &object, duration);
    _active.back().to.x = to;
    return tween;
}

Tween TweenSystem::Move(SceneObject& object, glm::vec3 to, float duration)
{
    Tween tween = Make(Kind::Move, &object, duration);
    _active.back().to = to;
    return tween;
}

Tween TweenSystem::RotateAroundLocal(SceneObject& object, glm::vec3 axis, float degrees, float duration)
{
    Tween tween = Make(Kind::RotateAroundLocal, &object, duration);
    const float length = glm::length(axis);
    // No axis, no turn: the tween still runs its time and actions.
    _active.back().from = length > 1e-6f ? axis / length : glm::vec3(0.0f);
    _active.back().to = glm::vec3(degrees, 0.0f, 0.0f);
    return tween;
}

Tween TweenSystem::RotateLocal(SceneObject& object, glm::vec3 to, float duration)
{
    Tween tween = Make(Kind::RotateLocal, &object, duration);
    _active.back().to = to;
    return tween;
}

Tween TweenSystem::ScaleLocal(SceneObject& object, glm::vec3 to, float duration)
{
    Tween tween = Make(Kind::ScaleLocal, &object, duration);
    _active.back().to = to;
    return tween;
}

Tween TweenSystem::Alpha(SceneObject& object, float to, float duration)
{
    Tween tween = Make(Kind::Alpha, &object, duration);
    _active.back().to.x = to;
    return tween;
}

Tween TweenSystem::Value(SceneObject* owner, float from, float to, float duration, TweenUpdateAction onUpdate)
{
    Tween tween = Make(Kind::Value, owner, duration);
    Active& made = _active.back();
    made.from.x = from;
    made.to.x = to;
    made.flags = static_cast<std::uint8_t>(made.flags | ExplicitFrom);
    tween.OnUpdate(std::move(onUpdate));
    return tween;
}

Tween TweenSystem::DelayedCall(SceneObject* owner, float delay, TweenAction action)
{
    Tween tween = Make(Kind::DelayedCall, owner, 0.0f);
    tween.SetDelay(delay).OnComplete(std::move(action));
    return tween;
}

Tween TweenSystem::Make(Kind kind, SceneObject* object, float duration)
{
    std::uint32_t slot = 0;
    if (!_free.empty())
    {
        slot = _free.back();
        _free.pop_back();
    }
    else
    {
        if (_slots.size() == _capacity)
        {
            const std::size_t capacity = _capacity * 2;
            if (_requestedCapacity != 0 && _capacity >= _requestedCapacity)
                Log::Warning(fmt::format("More than {} tweens at once; the tween pool grows to {}", _capacity,
                                         capacity));
            Grow(capacity);
        }
        // A slot never used before: its action block is made with the block's first slot.
        slot = static_cast<std::uint32_t>(_slots.size());
        if (slot % ActionBlockSize == 0)
            _actions.push_back(std::make_unique<ActionBlock>());
        _slots.emplace_back();
    }
    SlotInfo& info = _slots[slot];
    info.live = true;
    info.dense = static_cast<std::uint32_t>(_active.size());
    Active& made = _active.emplace_back();
    made.target = object;
    made.duration = NonNegative(duration);
    made.inverseDuration = made.duration > 0.0f ? 1.0f / made.duration : 0.0f;
    made.slot = slot;
    made.kind = kind;
    if (object != nullptr)
        Link(slot, *object);
    ++_count;
    return Tween(*this, TweenId((static_cast<std::uint64_t>(info.generation) << 32) | slot));
}

void TweenSystem::SetCapacity(std::size_t capacity)
{
    _requestedCapacity = std::max(_requestedCapacity, capacity);
    Grow(capacity);
}

void TweenSystem::Grow(std::size_t capacity)
{
    capacity = (capacity + ActionBlockSize - 1) / ActionBlockSize * ActionBlockSize;
    if (capacity <= _capacity)
        return;
    _capacity = capacity;
    // Only room is reserved: the slots and their action blocks come into being as tweens first use
    // them, so a large capacity costs no memory until it is needed.
    _slots.reserve(capacity);
    _actions.reserve(capacity / ActionBlockSize);
    _active.reserve(capacity);
    _free.reserve(capacity);
    _retired.reserve(capacity);
}

// Ids and lists.

std::uint32_t TweenSystem::SlotOf(TweenId id) const
{
    const auto slot = static_cast<std::uint32_t>(id.Value() & 0xFFFFFFFFu);
    const auto generation = static_cast<std::uint32_t>(id.Value() >> 32);
    if (!id.IsValid() || slot >= _slots.size())
        return NoSlot;
    const SlotInfo& info = _slots[slot];
    return info.live && info.generation == generation ? slot : NoSlot;
}

TweenSystem::Active* TweenSystem::Find(TweenId id)
{
    const std::uint32_t slot = SlotOf(id);
    return slot != NoSlot ? &_active[_slots[slot].dense] : nullptr;
}

bool TweenSystem::IsRunning(TweenId id) const
{
    return SlotOf(id) != NoSlot;
}

bool TweenSystem::Cancel(TweenId id)
{
    const std::uint32_t slot = SlotOf(id);
    if (slot == NoSlot)
        return false;
    Retire(slot);
    return true;
}

void TweenSystem::CancelAll(SceneObject& object)
{
    for (std::uint32_t head = object.SystemSlot(_objectSlot); head != NoSlot;
         head = object.SystemSlot(_objectSlot))
        Retire(head);
}

bool TweenSystem::IsTweening(const SceneObject& object) const
{
    return object.SystemSlot(_objectSlot) != NoSlot;
}

void TweenSystem::CancelEverything()
{
    for (const Active& tween : _active)
    {
        if (tween.slot != Dead)
            Retire(tween.slot);
    }
}

void TweenSystem::OnObjectDestroyed(SceneObject& object)
{
    CancelAll(object);
}

void TweenSystem::Link(std::uint32_t slot, SceneObject& owner)
{
    SlotInfo& info = _slots[slot];
    info.owner = &owner;
    info.previous = NoSlot;
    info.next = owner.SystemSlot(_objectSlot);
    if (info.next != NoSlot)
        _slots[info.next].previous = slot;
    owner.SetSystemSlot(_objectSlot, slot);
}

void TweenSystem::Unlink(std::uint32_t slot)
{
    SlotInfo& info = _slots[slot];
    if (info.owner == nullptr)
        return;
    if (info.previous != NoSlot)
        _slots[info.previous].next = info.next;
    else
        info.owner->SetSystemSlot(_objectSlot, info.next);
    if (info.next != NoSlot)
        _slots[info.next].previous = info.previous;
    info.owner = nullptr;
    info.previous = NoSlot;
    info.next = NoSlot;
}

void TweenSystem::Retire(std::uint32_t slot)
{
    SlotInfo& info = _slots[slot];
    Unlink(slot);
    _active[info.dense].slot = Dead;
    info.live = false;
    --_count;
    // The id goes stale now; the slot (and the actions in it, one of which may be running) waits
    // until Update has dropped the entry from the active list.
    _retired.push_back(slot);
}

void TweenSystem::Release(std::uint32_t slot)
{
    SlotInfo& info = _slots[slot];
    Actions& actions = ActionsOf(slot);
    actions.onStart.Reset();
    actions.onRepeat.Reset();
    actions.onComplete.Reset();
    actions.onUpdate.Reset();
    // A slot whose generations are used up is never handed out again, so no id repeats.
    if (info.generation != LastGeneration)
    {
        ++info.generation;
        _free.push_back(slot);
    }
}

// Running.

[[gnu::always_inline]] inline void TweenSystem::Step(std::size_t index, float deltaSeconds)
{
    Active* tween = &_active[index];
    const std::uint32_t slot = tween->slot;
    // After an action ran: the entry may have moved in memory (tweens were made) or died.
    const auto gone = [&]
    {
        tween = &_active[index];
        return tween->slot != slot;
    };

    tween->time += deltaSeconds;
    // Most steps: a started tween in the middle of a leg.
    if ((tween->flags & Started) != 0 && tween->time < tween->duration)
    {
        const float fraction = tween->time * tween->inverseDuration;
        const float value =
            Apply(*tween, Eases::Curves::Evaluate(
                              tween->ease, (tween->flags & Backward) != 0 ? 1.0f - fraction : fraction));
        if ((tween->flags & HasUpdate) != 0)
            ActionsOf(slot).onUpdate(value);
        return;
    }
    if ((tween->flags & Started) == 0)
    {
        if (tween->time < 0.0f)
            return;
        Begin(*tween);
        if ((tween->flags & HasStart) != 0)
        {
            ActionsOf(slot).onStart();
            if (gone())
                return;
        }
    }

    if (tween->time >= tween->duration && tween->legsLeft != 1)
    {
        // The leg is over and another follows: finish this one exactly, then carry the time over
        // (one leg per step, so that a zero duration cannot loop forever).
        Apply(*tween, Eases::Curves::Evaluate(tween->ease, (tween->flags & Backward) != 0 ? 0.0f : 1.0f));
        if (tween->legsLeft > 0)
            --tween->legsLeft;
        tween->time =
            tween->duration > 0.0f ? std::min(tween->time - tween->duration, tween->duration) : 0.0f;
        if ((tween->flags & PingPong) != 0)
            tween->flags = static_cast<std::uint8_t>(tween->flags ^ Backward);
        else if (tween->kind == Kind::RotateAroundLocal)
            tween->to.y = 0.0f; // turns again from where it is
        if ((tween->flags & HasRepeat) != 0)
        {
            ActionsOf(slot).onRepeat();
            if (gone())
                return;
        }
    }

    const bool ended = tween->legsLeft == 1 && tween->time >= tween->duration;
    float fraction = ended || tween->duration <= 0.0f ? 1.0f : tween->time * tween->inverseDuration;
    if ((tween->flags & Backward) != 0)
        fraction = 1.0f - fraction;
    const float value = Apply(*tween, Eases::Curves::Evaluate(tween->ease, fraction));
    if ((tween->flags & HasUpdate) != 0)
    {
        ActionsOf(slot).onUpdate(value);
        if (gone())
            return;
    }
    if (ended)
    {
        const bool hasComplete = (tween->flags & HasComplete) != 0;
        Retire(slot);
        if (hasComplete)
            ActionsOf(slot).onComplete();
    }
}

[[gnu::always_inline]] inline void TweenSystem::Prefetch(const Active& tween)
{
    // A step touches the object's children, renderer and transform, which lie in its last
    // TouchedBytes; the names and components before them stay out of the cache. A prefetch never
    // faults, so dead entries and tweens without an object need no test (the address is worked out
    // as a number, not by pointer arithmetic on a null pointer).
    const std::uintptr_t touched =
        reinterpret_cast<std::uintptr_t>(tween.target) + sizeof(SceneObject) - TouchedBytes;
    // NOLINTBEGIN(performance-no-int-to-ptr): these addresses are only prefetched, never read
    __builtin_prefetch(reinterpret_cast<const void*>(touched));
    __builtin_prefetch(reinterpret_cast<const void*>(touched + 64));
    __builtin_prefetch(reinterpret_cast<const void*>(touched + TouchedBytes - 1));
    // NOLINTEND(performance-no-int-to-ptr)
    if ((tween.flags & HasUpdate) != 0 && tween.slot != Dead)
        __builtin_prefetch(&ActionsOf(tween.slot));
}

inline void TweenSystem::Begin(Active& tween)
{
    tween.flags = static_cast<std::uint8_t>(tween.flags | Started);
    SceneObject* object = tween.target;
    if (tween.kind == Kind::RotateAroundLocal)
    {
        tween.to.y = 0.0f;
        return;
    }
    if ((tween.flags & ExplicitFrom) != 0 || object == nullptr)
        return;
    switch (tween.kind)
    {
    case Kind::MoveLocal:
        tween.from = object->LocalPosition();
        break;
    case Kind::MoveLocalX:
    case Kind::MoveLocalY:
    case Kind::MoveLocalZ:
        tween.from.x =
            object->LocalPosition()[static_cast<int>(tween.kind) - static_cast<int>(Kind::MoveLocalX)];
        break;
    case Kind::Move:
        tween.from = object->Position();
        break;
    case Kind::RotateLocal:
        tween.from = object->LocalEulerAngles();
        break;
    case Kind::ScaleLocal:
        tween.from = object->LocalScale();
        break;
    case Kind::Alpha:
        tween.from.x = TweenAlpha::Read(*object);
        break;
    case Kind::RotateAroundLocal:
    case Kind::Value:
    case Kind::DelayedCall:
        break;
    }
}

[[gnu::always_inline]] inline float TweenSystem::Apply(Active& tween, float eased)
{
    SceneObject* object = tween.target;
    switch (tween.kind)
    {
    case Kind::MoveLocal:
        object->SetLocalPosition(Mix(tween.from, tween.to, eased));
        return eased;
    case Kind::MoveLocalX:
    case Kind::MoveLocalY:
    case Kind::MoveLocalZ:
    {
        const float value = tween.from.x + (tween.to.x - tween.from.x) * eased;
        glm::vec3 position = object->LocalPosition();
        position[static_cast<int>(tween.kind) - static_cast<int>(Kind::MoveLocalX)] = value;
        object->SetLocalPosition(position);
        return value;
    }
    case Kind::Move:
        object->SetPosition(Mix(tween.from, tween.to, eased));
        return eased;
    case Kind::RotateAroundLocal:
    {
        const float angle = tween.to.x * eased;
        const float change = angle - tween.to.y;
        tween.to.y = angle;
        if (change != 0.0f)
            object->SetLocalRotation(Renormalized(TurnedAbout(object->LocalRotation(), tween.from, change)));
        return angle;
    }
    case Kind::RotateLocal:
        object->SetLocalEulerAngles(Mix(tween.from, tween.to, eased));
        return eased;
    case Kind::ScaleLocal:
        object->SetLocalScale(Mix(tween.from, tween.to, eased));
        return eased;
    case Kind::Alpha:
    {
        const float value = tween.from.x + (tween.to.x - tween.from.x) * eased;
        TweenAlpha::Write(*object, value);
        return value;
    }
    case Kind::Value:
        return tween.from.x + (tween.to.x - tween.from.x) * eased;
    case Kind::DelayedCall:
        break;
    }
    return eased;
}

void TweenSystem::Update(float deltaSeconds)
{
    if (_updating)
        return;
    _updating = true;
    const float delta = NonNegative(deltaSeconds);

    // Steps every tween that existed when the frame began, and packs the survivors to the front in
    // their order; tweens made meanwhile are appended behind and follow them.
    const std::size_t existing = _active.size();
    std::size_t kept = 0;
    const auto keep = [&](std::size_t index)
    {
        const std::uint32_t slot = _active[index].slot;
        if (slot == Dead)
            return;
        if (kept != index)
        {
            _active[kept] = _active[index];
            _slots[slot].dense = static_cast<std::uint32_t>(kept);
        }
        ++kept;
    };
    const std::size_t prefetched = existing > PrefetchDistance ? existing - PrefetchDistance : 0;
    for (std::size_t index = 0; index < existing; ++index)
    {
        if (index < prefetched)
            Prefetch(_active[index + PrefetchDistance]);
        if (_active[index].slot != Dead)
            Step(index, delta);
        keep(index);
    }
    for (std::size_t index = existing; index < _active.size(); ++index)
        keep(index);
    _active.resize(kept);
    for (std::uint32_t slot : _retired)
        Release(slot);
    _retired.clear();
    _updating = false;
}

} // namespace Engine
