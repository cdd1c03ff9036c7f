/*
 * Keeps the object tree and drives it one frame at a time. Objects are owned by their parent or by
 * the root list, while flat lists of behaviours, cameras and anchors, and the physics, hold plain
 * pointers that ComponentAdded enters and Unregister takes out. Work that has to wait goes into
 * queues for awaking, starting and destroying; their entries carry an object id, which is looked
 * up again before the object is touched. Advance empties these queues at fixed points, and
 * destruction comes last, so the loops before it run over lists that do not shrink.
 */
#include "engine/World.h"

#include "engine/camera/Camera.h"
#include "engine/camera/ScreenAnchor.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <limits>

namespace Engine
{

namespace
{
// The component as the engine type its kind names, or nullptr.
template <typename T> T* As(Component* component, ComponentKind kind)
{
    // The kind alone decides the cast, so a component must report a kind that matches its real
    // type. Null gives null.
    return component != nullptr && component->Kind() == kind ? static_cast<T*>(component) : nullptr;
}

Behaviour* AsBehaviour(Component* component)
{
    return As<Behaviour>(component, ComponentKind::Behaviour);
}

constexpr std::uint32_t SlotIndex(ObjectId id)
{
    return static_cast<std::uint32_t>(id & 0xFFFFFFFFu);
}
constexpr std::uint32_t SlotGeneration(ObjectId id)
{
    return static_cast<std::uint32_t>(id >> 32);
}
} // namespace

World::World() = default;

World::~World()
{
    // Every object goes the ordinary way, so behaviours and systems hear of it; the systems go last.
    _tearingDown = true;
    // Looks at the list afresh each time, so a root that an OnDestroy creates is destroyed as
    // well.
    while (!_roots.empty())
        DestroyNow(*_roots.back());
    _systems.clear();
}

// --- Objects -------------------------------------------------------------------------------

ObjectId World::AllocateId()
{
    std::uint32_t index = 0;
    if (!_freeSlots.empty())
    {
        index = _freeSlots.back();
        _freeSlots.pop_back();
    }
    else
    {
        index = static_cast<std::uint32_t>(_slots.size());
        _slots.push_back(Slot{});
    }
    // The generation fills the high 32 bits and the slot index the low 32. Slot 0 first gives 1 *
    // 2^32 + 0 = 4294967296; once that object is gone, the same slot gives 8589934592. Generations
    // start at 1, so no id is 0.
    return (static_cast<ObjectId>(_slots[index].generation) << 32) | index;
}

SceneObject& World::CreateObject(std::string name, SceneObject* parent)
{
    // A parent from another world is ignored and the object becomes a root here, because a tree
    // must not span two worlds.
    if (parent != nullptr && &parent->_world != this)
        parent = nullptr;
    const ObjectId id = AllocateId();
    auto object = std::make_unique<SceneObject>(SceneObject::PassKey{}, *this, id, std::move(name), parent);
    // Taken before the pointer is moved into its list. The move changes the owner and not the
    // object's address, so the reference stays good.
    SceneObject& result = *object;
    _slots[SlotIndex(id)].object = &result;
    ++_objectCount;
    if (parent != nullptr)
        parent->_children.push_back(std::move(object));
    else
        _roots.push_back(std::move(object));
    return result;
}

SceneObject& World::Instantiate(const Template& source, SceneObject* parent)
{
    SceneObject& root = CreateObject(source.Name(), parent);
    root.SetLocalPosition(source.LocalPosition());
    root.SetLocalRotation(source.LocalRotation());
    root.SetLocalScale(source.LocalScale());
    {
        // Counted down even if the recipe throws.
        struct Construction
        {
            // While this is above 0, neither ObjectActivated nor a nested Instantiate awakes
            // anything. If a recipe instantiates another template, the inner call goes from 2 back
            // to 1 and leaves its behaviours queued; the outer one reaches 0 and awakes them all,
            // once the whole tree exists.
            int& depth;
            explicit Construction(int& d) : depth(++d) {}
            ~Construction() { --depth; }
            Construction(const Construction&) = delete;
            Construction& operator=(const Construction&) = delete;
        } construction(_constructionDepth);
        source.Build(root);
    }
    // The copy comes back awoken, so its behaviours can be set up at once. At the top level
    // everything that waits is awoken with it, in the order it became ready; inside an Awake the
    // running AwakePending keeps that order for the rest, and only the new tree goes ahead.
    if (_constructionDepth == 0)
    {
        if (_awakeDepth == 0)
            AwakePending();
        else
            AwakeTree(root);
    }
    return root;
}

void World::Destroy(SceneObject& object, float delaySeconds)
{
    // During teardown each object is destroyed directly by the destructor, so nothing more is
    // queued.
    if (&object._world != this || _tearingDown)
        return;
    // A negative or NaN delay counts as 0.
    const double delay = delaySeconds > 0.0f ? static_cast<double>(delaySeconds) : 0.0;
    object._destroyScheduled = true;
    // A second call adds a second entry instead of changing the first. The earlier one destroys
    // the object, and the later one then finds no object under its id.
    _destroyQueue.push_back(PendingDestroy{_time.Now() + delay, object._id});
}

SceneObject* World::FindObject(ObjectId id) const
{
    const std::uint32_t index = SlotIndex(id);
    if (index >= _slots.size())
        return nullptr;
    const Slot& slot = _slots[index];
    // An id kept from a destroyed object fails here even when its slot is in use again, because
    // the slot's generation has moved on. A retired slot keeps its generation, but its object is
    // null.
    return slot.generation == SlotGeneration(id) ? slot.object : nullptr;
}

SceneObject* World::FindWithTag(std::string_view tag) const
{
    SceneObject* found = nullptr;
    VisitActive(
        [&found, tag](SceneObject& object)
        {
            if (object.Tag() != tag)
                return false;
            found = &object;
            return true;
        });
    return found;
}

std::vector<SceneObject*> World::FindObjectsWithTag(std::string_view tag) const
{
    std::vector<SceneObject*> result;
    VisitActive(
        [&result, tag](SceneObject& object)
        {
            if (object.Tag() == tag)
                result.push_back(&object);
            // Returning false keeps the walk going, so that all matches are gathered.
            return false;
        });
    return result;
}

// The object must be in the list of its current parent, and newParent must not lie inside the
// object's own tree, or the tree would own itself. Moving to the same parent puts the object last
// among its siblings.
void World::MoveObject(SceneObject& object, SceneObject* newParent)
{
    auto& from = object._parent != nullptr ? object._parent->_children : _roots;
    const auto found =
        std::find_if(from.begin(), from.end(),
                     [&object](const std::unique_ptr<SceneObject>& entry) { return entry.get() == &object; });
    // Ownership is taken out before the erase, which then removes an empty entry and does not free
    // the object.
    std::unique_ptr<SceneObject> owned = std::move(*found);
    from.erase(found);
    object._parent = newParent;
    auto& to = newParent != nullptr ? newParent->_children : _roots;
    to.push_back(std::move(owned));
}

bool World::ClaimObjectSlot(std::size_t& slot)
{
    if (_claimedSlots >= SceneObject::SystemSlotCount)
        return false;
    // Slots are handed out in rising order from 0 and are not given back.
    slot = _claimedSlots++;
    return true;
}

// --- Life cycle ----------------------------------------------------------------------------

void World::ComponentAdded(Component& component)
{
    SceneObject& owner = component.Owner();
    if (auto* behaviour = AsBehaviour(&component))
    {
        // The position is remembered so that Unregister can clear the entry without a search.
        // CompactBehaviours must keep it up to date.
        behaviour->_worldIndex = _behaviours.size();
        _behaviours.push_back(behaviour);
        // The owner's id goes along with the raw pointer, so AwakePending can find out that the
        // object is gone before it reads the behaviour.
        _awakeQueue.push_back(PendingBehaviour{owner.Id(), behaviour});
    }
    else if (component.Kind() == ComponentKind::MeshRenderer ||
             component.Kind() == ComponentKind::SpriteRenderer)
    {
        // The first renderer added stays the object's renderer; later ones do not replace it.
        if (owner._renderer == nullptr)
            owner._renderer = static_cast<Renderer*>(&component);
    }
    else if (auto* collider = As<BoxCollider>(&component, ComponentKind::BoxCollider))
    {
        _physics.Add(*collider);
    }
    else if (auto* camera = As<Camera>(&component, ComponentKind::Camera))
    {
        _cameras.push_back(camera);
    }
    else if (auto* anchor = As<ScreenAnchor>(&component, ComponentKind::ScreenAnchor))
    {
        _anchors.push_back(anchor);
    }
}

Camera* World::MainCamera() const
{
    Camera* fallback = nullptr;
    for (Camera* camera : _cameras)
    {
        if (!camera->IsActiveAndEnabled() || camera->Layer() != Layer::World)
            continue;
        if (camera->Owner().Tag() == Camera::MainCameraTag)
            return camera;
        // The search goes on after this, as a tagged camera may still follow.
        if (fallback == nullptr)
            fallback = camera;
    }
    return fallback;
}

Camera* World::ScreenCamera() const
{
    for (Camera* camera : _cameras)
    {
        if (camera->IsActiveAndEnabled() && camera->Layer() == Layer::Screen)
            return camera;
    }
    return nullptr;
}

bool World::RaycastFromScreen(glm::vec2 screenPoint, float maxDistance, RaycastHit& hit, Layer layer) const
{
    const Camera* camera = CameraFor(layer);
    return camera != nullptr &&
           _physics.Raycast(camera->ScreenPointToRay(screenPoint), maxDistance, hit, layer);
}

void World::SetScreen(const Engine::Screen& screen)
{
    _screen = screen;
    PlaceAnchors();
}

void World::PlaceAnchors()
{
    // Parents before children, so an anchor below another one is placed from its parent's new
    // place. Depths are few and anchors a handful: an insertion sort by depth, stable.
    _anchorOrder.assign(_anchors.begin(), _anchors.end());
    // Counts the parents above the anchor's object: 0 for a root, 1 for its child.
    const auto depth = [](const ScreenAnchor* anchor)
    {
        int levels = 0;
        for (const SceneObject* object = anchor->Owner().Parent(); object != nullptr;
             object = object->Parent())
            ++levels;
        return levels;
    };
    for (std::size_t i = 1; i < _anchorOrder.size(); ++i)
    {
        ScreenAnchor* anchor = _anchorOrder[i];
        const int level = depth(anchor);
        std::size_t j = i;
        // Moves deeper anchors one place up to make room. Depths 2, 0, 1 become 0, 2, 1 and then
        // 0, 1, 2. The strict comparison leaves anchors of equal depth in the order they were
        // added.
        for (; j > 0 && depth(_anchorOrder[j - 1]) > level; --j)
            _anchorOrder[j] = _anchorOrder[j - 1];
        _anchorOrder[j] = anchor;
    }
    for (ScreenAnchor* anchor : _anchorOrder)
    {
        if (anchor->IsActiveAndEnabled())
            anchor->Place();
    }
}

void World::DispatchPointers(const GestureFrame& frame)
{
    // A press on the interface belongs to the interface: its touch is taken from the recognizers
    // before they see it.
    const auto events = _input.FrameEvents();
    // Filled in rising event order, which lets the second loop below match it with a single
    // cursor. With presses at events 0 and 2 and just the latter on the interface, the list holds
    // event 2: event 0 is cast into the world, and event 2 takes the stored target.
    _screenPresses.clear();
    for (std::size_t i = 0; i < events.size(); ++i)
    {
        RaycastHit hit;
        if (_input.IsPrimaryDown(i) &&
            RaycastFromScreen(events[i].Position, Physics::Infinity, hit, Layer::Screen))
        {
            _screenPresses.push_back(ScreenPress{i, hit.Collider->Owner().Id()});
            _gestures.ConsumeTouch(i);
        }
    }
    _gestures.Dispatch(events, frame);

    std::size_t nextScreenPress = 0;
    for (std::size_t i = 0; i < events.size(); ++i)
    {
        if (!_input.IsPrimaryDown(i))
            continue;
        if (nextScreenPress < _screenPresses.size() && _screenPresses[nextScreenPress].event == i)
        {
            DeliverPress(_screenPresses[nextScreenPress++].target);
            continue;
        }
        // Cast only now, after the recognizers and earlier presses have run, so the ray meets the
        // world as they left it.
        RaycastHit hit;
        if (RaycastFromScreen(events[i].Position, Physics::Infinity, hit, Layer::World))
            DeliverPress(hit.Collider->Owner().Id());
    }
}

// The object is looked up again after each component and the size is read again, as a handler may
// change both. The test asks for _awake and not _started, so a behaviour awoken after this frame's
// RunStarts can get a press before its Start.
void World::DeliverPress(ObjectId target)
{
    SceneObject* object = FindObject(target);
    for (std::size_t c = 0; object != nullptr && c < object->_components.size(); ++c)
    {
        auto* behaviour = AsBehaviour(object->_components[c].get());
        if (behaviour != nullptr && behaviour->_awake && behaviour->IsActiveAndEnabled())
            behaviour->OnPointerDown();
        object = FindObject(target);
    }
}

// Queues the whole active tree. During a recipe or an Awake it stops there, and the AwakePending
// that follows or is already running takes the entries up.
void World::ObjectActivated(SceneObject& object)
{
    EnqueueTree(object);
    if (_constructionDepth == 0 && _awakeDepth == 0)
        AwakePending();
}

void World::AwakeBehaviour(Behaviour& behaviour)
{
    // Set before the call, so that a nested pass started from inside Awake does not awake this
    // behaviour twice.
    behaviour._awake = true;
    // Queued before Awake runs, so a behaviour starts ahead of those its Awake creates: if A
    // instantiates B in its Awake, the start order is A, B.
    _startQueue.push_back(PendingBehaviour{behaviour.Owner().Id(), &behaviour});
    behaviour.Awake();
}

// Awakes the object's own behaviours first and then each child's tree. Their entries stay in
// _awakeQueue, where the running AwakePending passes over them because _awake is set.
void World::AwakeTree(SceneObject& root)
{
    // Ids, not references: an Awake may destroy (schedule) or re-parent parts of the tree, but
    // nothing is freed before the end of the frame, so walking by index stays safe.
    if (!root._activeInHierarchy)
        return;
    const ObjectId rootId = root._id;
    for (std::size_t i = 0; i < root._components.size(); ++i)
    {
        if (auto* behaviour = AsBehaviour(root._components[i].get());
            behaviour != nullptr && !behaviour->_awake)
            AwakeBehaviour(*behaviour);
    }
    SceneObject* self = FindObject(rootId);
    if (self == nullptr)
        return;
    for (std::size_t i = 0; i < self->_children.size(); ++i)
        AwakeTree(*self->_children[i]);
}

// May queue a behaviour that is waiting already; the _awake test in AwakePending makes the second
// entry harmless.
void World::EnqueueTree(SceneObject& root)
{
    if (!root._activeInHierarchy)
        return;
    for (const auto& component : root._components)
    {
        if (auto* behaviour = AsBehaviour(component.get()); behaviour != nullptr && !behaviour->_awake)
            _awakeQueue.push_back(PendingBehaviour{root._id, behaviour});
    }
    for (const auto& child : root._children)
        EnqueueTree(*child);
}

void World::AwakePending()
{
    ++_awakeDepth;
    // Index loop: an Awake may add behaviours, which join the end of the queue.
    for (std::size_t i = 0; i < _awakeQueue.size(); ++i)
    {
        // Copied, because an Awake may add to the queue and move its memory.
        const PendingBehaviour pending = _awakeQueue[i];
        const SceneObject* object = FindObject(pending.object);
        // Inactive objects are awoken when they become active (ObjectActivated).
        if (object == nullptr || !object->_activeInHierarchy || pending.behaviour->_awake)
            continue;
        AwakeBehaviour(*pending.behaviour);
    }
    // Only the outermost call clears the queue. A nested one would otherwise empty it under the
    // loop that is still walking it.
    if (--_awakeDepth == 0)
        _awakeQueue.clear();
}

void World::RunStarts()
{
    // Behaviours that are disabled, or on inactive objects, wait in the queue for a later frame.
    std::size_t kept = 0;
    // The size is read each time round, so behaviours that a Start brings in are started in this
    // same pass.
    for (std::size_t i = 0; i < _startQueue.size(); ++i)
    {
        const PendingBehaviour pending = _startQueue[i];
        if (FindObject(pending.object) == nullptr || pending.behaviour->_started)
            continue;
        if (!pending.behaviour->IsActiveAndEnabled())
        {
            // kept is at most i, so this overwrites just entries that were already read. For A, B,
            // C with B disabled, A and C start, B moves to place 0, and the resize leaves one
            // entry.
            _startQueue[kept++] = pending;
            continue;
        }
        pending.behaviour->_started = true;
        pending.behaviour->Start();
    }
    _startQueue.resize(kept);
}

// Goes by index because a call may add behaviours and move the vector's memory. count stays in
// range, as destroyed behaviours leave null entries and the list shrinks only in
// CompactBehaviours.
template <typename Call> void World::CallRunningBehaviours(std::size_t count, Call call)
{
    for (std::size_t i = 0; i < count; ++i)
    {
        Behaviour* behaviour = _behaviours[i];
        if (behaviour != nullptr && behaviour->_started && behaviour->IsActiveAndEnabled())
            call(*behaviour);
    }
}

void World::RunFixedStep()
{
    // From here to EndFixedStep, DeltaTime gives the fixed step to whoever asks for it.
    _time.BeginFixedStep();
    for (std::size_t i = 0; i < _systems.size(); ++i)
        _systems[i]->FixedUpdate();
    CallRunningBehaviours(_behaviours.size(), [](Behaviour& behaviour) { behaviour.FixedUpdate(); });
    _time.EndFixedStep();
}

void World::Advance(float deltaSeconds)
{
    if (_inFrame)
        return; // a frame cannot run inside a frame
    _inFrame = true;
    const int fixedSteps = _time.BeginFrame(deltaSeconds);
    _input.BeginFrame();
    PlaceAnchors();

    AwakePending();
    RunStarts();
    for (int step = 0; step < fixedSteps; ++step)
        RunFixedStep();

    // Read outside the fixed steps, so it is the length of the frame after the cut. A frame of
    // 0.05 s on an empty accumulator runs two steps of 0.02 s and then updates once with 0.05.
    const float deltaTime = _time.DeltaTime();
    for (std::size_t i = 0; i < _systems.size(); ++i)
        _systems[i]->Update(deltaTime);

    DispatchPointers(GestureFrame{_time.Now(), _time.FrameCount(), &_screen});

    const std::size_t count = _behaviours.size();
    CallRunningBehaviours(count, [](Behaviour& behaviour) { behaviour.Update(); });
    // Cleared just before the new labels are asked for, so the last frame's labels can be read
    // until then.
    _gui.Clear();
    CallRunningBehaviours(count, [this](Behaviour& behaviour) { behaviour.OnGui(_gui); });

    // Still inside the frame, so an OnDestroy that calls Advance gets no nested frame.
    RunDueDestroys();
    _inFrame = false;
}

int World::AdvanceFor(float seconds, float deltaSeconds)
{
    // Written as negated comparisons so that NaN also runs no frames.
    if (!(deltaSeconds > 0.0f) || !(seconds > 0.0f))
        return 0;
    const double end = _time.Now() + static_cast<double>(seconds);
    int frames = 0;
    // A small allowance, so that 1 s in frames of 0.02 f is 50 frames and not 51.
    const double allowance = static_cast<double>(deltaSeconds) * 1e-3;
    while (_time.Now() + allowance < end)
    {
        const double before = _time.Now();
        // The clock moves by the cut length, so long frames take more rounds: 1 s in frames of 0.5
        // s, with the default maximum of a third of a second, runs 3 frames and not 2.
        Advance(deltaSeconds);
        ++frames;
        if (!(_time.Now() > before))
            break; // the clock did not move (a frame inside a frame, or a zero maximum frame time)
    }
    return frames;
}

// --- Destruction ---------------------------------------------------------------------------

void World::RunDueDestroys()
{
    // The clock stands still during this call. A delay of 0 asked for in this frame is therefore
    // due at exactly now and is caught by the <= below.
    const double now = _time.Now();
    // An OnDestroy may schedule more destruction that is due at once; keep going until none is.
    for (;;)
    {
        _dueNow.clear();
        std::size_t kept = 0;
        for (std::size_t i = 0; i < _destroyQueue.size(); ++i)
        {
            const PendingDestroy pending = _destroyQueue[i];
            if (pending.due <= now)
                _dueNow.push_back(pending.object);
            else
                _destroyQueue[kept++] = pending;
        }
        _destroyQueue.resize(kept);
        if (_dueNow.empty())
            break;
        // New requests go to _destroyQueue and not to this list, so the loop is not disturbed. An
        // id that is listed twice, or that went with its parent, is no longer found.
        for (const ObjectId id : _dueNow)
        {
            if (SceneObject* object = FindObject(id))
                DestroyNow(*object);
        }
    }
    CompactBehaviours();
}

// Works in a fixed order: OnDestroy for the tree, then the systems, then the registers, and the
// memory last. Behaviours and systems thus still see whole objects that can be found by id.
void World::DestroyNow(SceneObject& object)
{
    const ObjectId id = object._id;

    // The tree as it stands, parents before children.
    const std::size_t first = _dying.size();
    _dying.push_back(&object);
    // The list grows while it is walked, level by level: A with children B and C, and D below B,
    // gives A, B, C, D.
    for (std::size_t i = first; i < _dying.size(); ++i)
    {
        for (const auto& child : _dying[i]->_children)
            _dying.push_back(child.get());
    }
    const std::size_t last = _dying.size();
    for (std::size_t i = first; i < last; ++i)
    {
        SceneObject& dying = *_dying[i];
        dying._destroyScheduled = true;
        for (std::size_t c = 0; c < dying._components.size(); ++c)
        {
            auto* behaviour = AsBehaviour(dying._components[c].get());
            // A behaviour that was not awoken gets no OnDestroy.
            if (behaviour != nullptr && behaviour->_awake)
            {
                behaviour->_awake = false; // OnDestroy runs once
                behaviour->OnDestroy();
            }
        }
    }
    _dying.resize(first);

    // An OnDestroy may have destroyed the object already (through the world going away) or
    // added children to it; look again.
    SceneObject* self = FindObject(id);
    if (self == nullptr)
        return;
    _dying.push_back(self);
    for (std::size_t i = first; i < _dying.size(); ++i)
    {
        for (const auto& child : _dying[i]->_children)
            _dying.push_back(child.get());
    }
    for (std::size_t i = first; i < _dying.size(); ++i)
    {
        for (std::size_t s = 0; s < _systems.size(); ++s)
            _systems[s]->OnObjectDestroyed(*_dying[i]);
    }
    // A separate pass after the systems, so that no object loses its id while a system is still
    // being told about another one of the tree.
    for (std::size_t i = first; i < _dying.size(); ++i)
        Unregister(*_dying[i]);
    _dying.resize(first);

    auto& owner = self->_parent != nullptr ? self->_parent->_children : _roots;
    const auto found =
        std::find_if(owner.begin(), owner.end(),
                     [self](const std::unique_ptr<SceneObject>& entry) { return entry.get() == self; });
    // Taken out of its list before it is freed, so the list holds no dying entry while destructors
    // run. The children go with it.
    std::unique_ptr<SceneObject> doomed = std::move(*found);
    owner.erase(found);
    doomed.reset();
}

// Leaves the awake, start and destroy queues alone; their entries hold the old id, which stops
// matching here.
void World::Unregister(SceneObject& object)
{
    for (const auto& component : object._components)
    {
        if (auto* behaviour = AsBehaviour(component.get()))
        {
            // Nulled and not erased, because erasing would shift the remembered positions of the
            // behaviours behind it.
            _behaviours[behaviour->_worldIndex] = nullptr;
            _behavioursHaveGaps = true;
        }
        else if (auto* collider = As<BoxCollider>(component.get(), ComponentKind::BoxCollider))
        {
            _physics.Remove(*collider);
        }
        else if (auto* camera = As<Camera>(component.get(), ComponentKind::Camera))
        {
            std::erase(_cameras, camera);
        }
        else if (auto* anchor = As<ScreenAnchor>(component.get(), ComponentKind::ScreenAnchor))
        {
            std::erase(_anchors, anchor);
        }
    }
    Slot& slot = _slots[SlotIndex(object._id)];
    slot.object = nullptr;
    // A slot whose generation would wrap is retired, so an id is never handed out twice.
    if (slot.generation != std::numeric_limits<std::uint32_t>::max())
    {
        // The new generation makes ids held elsewhere go stale at once, before the slot can be
        // reused.
        ++slot.generation;
        _freeSlots.push_back(SlotIndex(object._id));
    }
    --_objectCount;
}

void World::CompactBehaviours()
{
    if (!_behavioursHaveGaps)
        return;
    std::size_t kept = 0;
    for (Behaviour* behaviour : _behaviours)
    {
        if (behaviour == nullptr)
            continue;
        // Closes the gaps in place and keeps the order: A, null, C becomes A, C, and C's position
        // changes from 2 to 1.
        behaviour->_worldIndex = kept;
        _behaviours[kept++] = behaviour;
    }
    _behaviours.resize(kept);
    _behavioursHaveGaps = false;
}

} // namespace Engine
