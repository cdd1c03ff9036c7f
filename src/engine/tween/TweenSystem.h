#pragma once

#include "engine/SmallFunction.h"
#include "engine/WorldSystem.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenId.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

namespace Engine
{

class SceneObject;
class TweenSystem;
class World;

// What a tween runs when it starts, repeats or ends. Captures of up to 72 bytes fit (`this`, a
// std::function completion and a position with its direction, or a std::vector iterator, two ints
// and a std::function, for instance); the pool never allocates for them.
using TweenAction = SmallFunction<void(), 72>;
// Called after every step with the tween's value: the number for value, alpha, angle and one-axis
// tweens, the eased fraction of the way for tweens of a whole vector. Captures of up to 48 bytes
// fit (`this` and a std::function, for instance): the action every step calls keeps to one cache
// line with its bookkeeping.
using TweenUpdateAction = SmallFunction<void(float), 48>;

// Sets up a tween right after it was made, for example
//     TweenId id = tweens.MoveLocal(node,
//     home, 1.0f).SetDelay(d).SetEase(EaseType::OutBack).OnComplete(done);
// The settings are meant for the moment of creation: the delay and the start value count only before
// the tween has started, the others from the next step on. On a tween that has ended they do nothing.
class Tween
{
public:
    // Runs every leg until the end, and runs it again without end.
    static constexpr int Forever = -1;

    // Seconds to wait before starting; nothing moves and no start value is read until then.
    Tween& SetDelay(float seconds);
    Tween& SetEase(EaseType ease);
    // Runs to the end and the same curve backwards to the start, count times (Forever: without end).
    Tween& SetPingPong(int count = 1);
    // Runs count times in all, each time again from the start value (Forever: without end).
    Tween& SetRepeat(int count = Forever);
    // The start value, in place of the one read from the object when the tween starts.
    Tween& SetFrom(float value);
    Tween& SetFrom(glm::vec3 value);

    // When the delay is over, before the first step.
    Tween& OnStart(TweenAction action);
    // At the start of every leg after the first (each repeat, each turn of a ping-pong).
    Tween& OnRepeat(TweenAction action);
    // After every step; see TweenUpdateAction.
    Tween& OnUpdate(TweenUpdateAction action);
    // Once, after the last step, when the tween has ended by itself (not when it is cancelled). The
    // tween no longer counts as running then, so the action may start or cancel any tweens, its
    // object's included.
    Tween& OnComplete(TweenAction action);

    TweenId Id() const { return _id; }
    operator TweenId() const { return _id; } // NOLINT: lets a chain end in a TweenId

private:
    friend class TweenSystem;
    Tween(TweenSystem& system, TweenId id) : _system(&system), _id(id) {}

    TweenSystem* _system;
    TweenId _id;
};

// All tweens of a world: motions of scene objects (local or world position, one axis of the local
// position, turns about a local axis, local Euler angles, local scale, the alpha of an object's
// materials and its descendants'), plain values reported each step, and delayed calls.
//
// Tweens live in a pool with room for Capacity() at once; the room is reserved, and its slots are
// filled in blocks as tweens first use them. Once a block is in use, making or advancing tweens in
// it allocates nothing; past Capacity() the pool grows. Every tween bound to an object is
// cancelled when the object is destroyed (quietly: no completion action), so no tween ever touches
// a destroyed object. Update advances the running tweens in the order they were made, so of two
// tweens that write the same value in one frame, the later one wins.
//
// One per world, advanced by the frame loop before the behaviours' Update: TweenSystem::Of(world).
class TweenSystem final : public WorldSystem
{
public:
    // The world's tween system, made on first use.
    static TweenSystem& Of(Engine::World& world);

    explicit TweenSystem(Engine::World& world);
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    // Local position to `to`.
    Tween MoveLocal(SceneObject& object, glm::vec3 to, float duration);
    // One coordinate of the local position; the others stay free for other tweens.
    Tween MoveLocalX(SceneObject& object, float to, float duration);
    Tween MoveLocalY(SceneObject& object, float to, float duration);
    Tween MoveLocalZ(SceneObject& object, float to, float duration);
    // World position to `to`.
    Tween Move(SceneObject& object, glm::vec3 to, float duration);
    // Turns the object by `degrees` about `axis` given in its own frame, on top of whatever else turns
    // it: each step adds the change of the eased angle. The update action gets the angle so far.
    Tween RotateAroundLocal(SceneObject& object, glm::vec3 axis, float degrees, float duration);
    // Local Euler angles (degrees, read back as the object reports them) to `to`.
    Tween RotateLocal(SceneObject& object, glm::vec3 to, float duration);
    Tween ScaleLocal(SceneObject& object, glm::vec3 to, float duration);
    // The alpha of every material of the object and its descendants to `to`, starting from the alpha
    // of the object's own material; the other colour channels are left alone.
    Tween Alpha(SceneObject& object, float to, float duration);
    // A number from `from` to `to`, handed to onUpdate every step. With an owner, the tween counts
    // among the owner's tweens (cancelled with them, and with the owner's destruction).
    Tween Value(SceneObject* owner, float from, float to, float duration, TweenUpdateAction onUpdate);
    // Runs action once, `delay` seconds from now.
    Tween DelayedCall(SceneObject* owner, float delay, TweenAction action);

    // Waiting for its delay or running.
    bool IsRunning(TweenId id) const;
    // Stops the tween where it stands, without its completion action. False if it was not running.
    bool Cancel(TweenId id);
    // Cancels every tween bound to the object (not those of its children).
    void CancelAll(SceneObject& object);
    // Whether any tween bound to the object is waiting or running.
    bool IsTweening(const SceneObject& object) const;
    void CancelEverything();

    std::size_t Count() const { return _count; }
    std::size_t Capacity() const { return _capacity; }
    // Makes room for this many tweens at once (never shrinks).
    void SetCapacity(std::size_t capacity);

    // The frame loop: advances every tween by deltaSeconds (negative counts as 0) and runs their
    // actions. A tween made during Update takes its first step in the next frame.
    void Update(float deltaSeconds) override;
    // The scene: object is being destroyed. Its tweens stop at once, without their actions.
    void OnObjectDestroyed(SceneObject& object) override;

private:
    friend class Tween;

    enum class Kind : std::uint8_t
    {
        MoveLocal,
        MoveLocalX,
        MoveLocalY,
        MoveLocalZ,
        Move,
        RotateAroundLocal,
        RotateLocal,
        ScaleLocal,
        Alpha,
        Value,
        DelayedCall,
    };

    enum Flag : std::uint8_t
    {
        Started = 1u << 0,
        PingPong = 1u << 1,
        Backward = 1u << 2,
        ExplicitFrom = 1u << 3,
        HasStart = 1u << 4,
        HasRepeat = 1u << 5,
        HasUpdate = 1u << 6,
        HasComplete = 1u << 7,
    };

    // The data a step touches, packed, in the order the tweens were made.
    struct Active
    {
        SceneObject* target = nullptr;
        float time = 0.0f; // seconds into the current leg; negative while the delay runs
        float duration = 0.0f;
        float inverseDuration = 0.0f; // 0 for no duration
        // Start and end value; scalar kinds use x. Turns keep the unit axis in from and
        // (total angle, angle applied so far) in to.
        glm::vec3 from{0.0f};
        glm::vec3 to{0.0f};
        std::uint32_t slot = 0;
        std::int32_t legsLeft = 1; // legs still to run, this one included; negative: without end
        Kind kind = Kind::Value;
        EaseType ease = EaseType::Linear;
        std::uint8_t flags = 0;
    };

    // Per slot: the id's generation, where its tween sits in _active, and the links of the list of
    // tweens bound to one object.
    struct SlotInfo
    {
        std::uint32_t generation = 1;
        std::uint32_t dense = 0;
        std::uint32_t previous = NoSlot;
        std::uint32_t next = NoSlot;
        SceneObject* owner = nullptr;
        bool live = false;
    };

    // The update action, the one a step calls, fills the first cache line of the record.
    struct alignas(64) Actions
    {
        TweenUpdateAction onUpdate;
        TweenAction onStart;
        TweenAction onRepeat;
        TweenAction onComplete;
    };

    // Actions are kept in fixed blocks that never move, so an action can keep running while the
    // tweens it starts make the pool grow.
    static constexpr std::size_t ActionBlockSize = 1024;
    using ActionBlock = std::array<Actions, ActionBlockSize>;

    static constexpr std::uint32_t NoSlot = 0xFFFFFFFFu;
    static constexpr std::uint32_t Dead = 0xFFFFFFFFu;

    Tween Make(Kind kind, SceneObject* object, float duration);
    // The slot of a live tween with this id, or NoSlot.
    std::uint32_t SlotOf(TweenId id) const;
    Active* Find(TweenId id);
    Actions& ActionsOf(std::uint32_t slot)
    {
        return (*_actions[slot / ActionBlockSize])[slot % ActionBlockSize];
    }
    void Grow(std::size_t capacity);
    void Link(std::uint32_t slot, SceneObject& owner);
    void Unlink(std::uint32_t slot);
    // Ends the slot's tween: it no longer counts as running; the slot is reused once no action can
    // be running from it any more.
    void Retire(std::uint32_t slot);
    void Release(std::uint32_t slot);

    // Advances _active[index] and runs its actions; afterwards the entry may be dead.
    void Step(std::size_t index, float deltaSeconds);
    void Begin(Active& tween);
    void Prefetch(const Active& tween);
    // Writes the value at the eased fraction to the target; returns what OnUpdate reports.
    static float Apply(Active& tween, float eased);

    std::vector<Active> _active;
    std::vector<SlotInfo> _slots; // every slot used so far, at most _capacity
    std::vector<std::unique_ptr<ActionBlock>> _actions;
    std::vector<std::uint32_t> _free;    // released slots ready for new tweens, taken from the back
    std::vector<std::uint32_t> _retired; // ended or cancelled; released when Update ends
    std::size_t _objectSlot = 0;         // the SceneObject::SystemSlot holding the head of its tween list
    std::size_t _count = 0;
    std::size_t _capacity = 0;
    std::size_t _requestedCapacity = 0;
    bool _updating = false;
};

} // namespace Engine
