#pragma once

#include "engine/Time.h"
#include "engine/WorldSystem.h"
#include "engine/input/Gestures.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/physics/Physics.h"
#include "engine/render/Gui.h"
#include "engine/render/PointerImage.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine
{

class Camera;
class ScreenAnchor;

// The scene and its frame loop. A world owns its root objects (which own their children and
// components) and its systems; nothing in the engine is global, so tests make as many worlds as
// they like. Everything runs on the thread that calls Advance.
//
// One frame, World::Advance(deltaSeconds):
//  1. the clock moves on (Time::BeginFrame), input queued since the last frame takes effect, and
//     the screen anchors put their objects in place;
//  2. AwakePending, then Start for every behaviour that is awake, enabled, active and not started;
//  3. each physics step owed: FixedUpdate of every system, then of every behaviour;
//  4. Update of every system (tweens, delayed calls, ...), in the order they were added;
//  5. gesture recognizers report, then every primary pointer press goes to the behaviours on the
//     collider under it: a collider of the screen layer first (a ray from the screen camera),
//     which also takes the touch from the recognizers, else the nearest world collider;
//  6. Update of every behaviour, then OnGui of every behaviour;
//  7. objects whose destruction is due are destroyed (OnDestroy, systems told, memory freed).
// Destruction is always deferred to step 7, so a behaviour may destroy any object, itself
// included, at any time without pulling anything from under a loop.
class World
{
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // --- Objects --------------------------------------------------------------------------
    // A new empty object at the local origin, last child of parent (nullptr: a new root).
    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    // A fresh copy of the template: the root takes the template's name and placement (local to
    // parent, or world when parent is nullptr) and the recipe fills it. The copy is returned
    // awoken (if active): called outside an Awake, this runs AwakePending, so behaviours added
    // before it are awoken first; called inside an Awake, only the new tree is awoken at once.
    SceneObject& Instantiate(const Template& source, SceneObject* parent = nullptr);
    // Destroys the object and everything below it delaySeconds from now, at the end of the frame
    // in which that time is reached (delay 0: at the end of the current or, between frames, the
    // next frame). Until then the object lives on as usual. Calling it again may only bring the
    // time forward.
    void Destroy(SceneObject& object, float delaySeconds = 0.0f);

    // The object with this id, or nullptr once it is destroyed. Constant time.
    SceneObject* FindObject(ObjectId id) const;
    // Lookups over the active objects in hierarchy order: roots in order, each one's tree depth
    // first, parents before children.
    // The first active object with this tag, or nullptr.
    SceneObject* FindWithTag(std::string_view tag) const;
    std::vector<SceneObject*> FindObjectsWithTag(std::string_view tag) const;
    // The first component of type T on an active object.
    template <typename T> T* FindComponent() const
    {
        T* found = nullptr;
        VisitActive([&found](SceneObject& object) { return (found = object.GetComponent<T>()) != nullptr; });
        return found;
    }

    std::span<const std::unique_ptr<SceneObject>> Roots() const { return _roots; }
    // Objects that exist now, destruction scheduled or not.
    std::size_t ObjectCount() const { return _objectCount; }

    // --- Frame loop -----------------------------------------------------------------------
    // Runs one frame that lasted deltaSeconds (cut to Time::MaximumDeltaTime; never negative).
    void Advance(float deltaSeconds);
    // Runs frames of deltaSeconds until at least `seconds` have passed (none for no time); for
    // tests and tools that let time run. Returns the number of frames run.
    int AdvanceFor(float seconds, float deltaSeconds);
    // Awakes every behaviour that is waiting (added, or on an object that became active) and whose
    // object is active in the hierarchy, in the order they started waiting. Advance begins with it,
    // top-level Instantiate and SetActive(true) run it; scene set-up code may call it once its
    // objects are complete.
    void AwakePending();
    bool InFrame() const { return _inFrame; }

    const Engine::Time& Time() const { return _time; }
    Engine::Time& Time() { return _time; }

    // --- Services -------------------------------------------------------------------------
    // The backend sets the screen and feeds Input; the game reads both. A new screen puts the
    // screen anchors' objects in place at once.
    const Engine::Screen& Screen() const { return _screen; }
    void SetScreen(const Engine::Screen& screen);
    Engine::Input& Input() { return _input; }
    const Engine::Input& Input() const { return _input; }
    Engine::Gestures& Gestures() { return _gestures; }
    Engine::Physics& Physics() { return _physics; }
    const Engine::Physics& Physics() const { return _physics; }
    // The screen labels asked for by this frame's OnGui calls.
    const Engine::Gui& Gui() const { return _gui; }

    // Among the enabled cameras of the world layer on active objects: the first one tagged
    // Camera::MainCameraTag, else the first one, else nullptr (cameras in the order they were added).
    Camera* MainCamera() const;
    // The first enabled camera of the screen layer on an active object, or nullptr; without one
    // the screen layer is neither drawn nor hit.
    Camera* ScreenCamera() const;
    // The camera that shows a layer: MainCamera or ScreenCamera.
    Camera* CameraFor(Layer layer) const { return layer == Layer::Screen ? ScreenCamera() : MainCamera(); }
    std::span<Camera* const> Cameras() const { return _cameras; }
    // Ray cast through a screen point from the camera of the layer against that layer's colliders;
    // false without such a camera or a hit.
    bool RaycastFromScreen(glm::vec2 screenPoint, float maxDistance, RaycastHit& hit,
                           Layer layer = Layer::World) const;

    // The mouse pointer's image, for the backend.
    const Engine::PointerImage& PointerImage() const { return _pointerImage; }
    void SetPointerImage(const Texture& image, glm::vec2 hotSpot, CursorMode mode = CursorMode::Auto)
    {
        _pointerImage = Engine::PointerImage{image, hotSpot, mode};
    }

    // The application was asked to quit (the back key); the backend ends the run.
    void Quit() { _quitRequested = true; }
    bool QuitRequested() const { return _quitRequested; }

    // --- Systems --------------------------------------------------------------------------
    // Makes a system of type T (constructor: World&, args...) and keeps it for the world's life.
    // One system per type: adding a second one of the same type returns the first.
    template <typename T, typename... Args> T& AddSystem(Args&&... args)
    {
        static_assert(std::is_base_of_v<WorldSystem, T>, "systems derive from Engine::WorldSystem");
        if (T* existing = GetSystem<T>())
            return *existing;
        auto system = std::make_unique<T>(*this, std::forward<Args>(args)...);
        T& result = *system;
        _systems.push_back(std::move(system));
        return result;
    }

    // The system of type T (or derived from it), or nullptr.
    template <typename T> T* GetSystem() const
    {
        for (const auto& system : _systems)
        {
            if (auto* found = dynamic_cast<T*>(system.get()))
                return found;
        }
        return nullptr;
    }

    // Hands out one of the SceneObject::SystemSlot words for a system's own use; false when all
    // are taken.
    bool ClaimObjectSlot(std::size_t& slot);

private:
    friend class SceneObject;

    struct Slot
    {
        SceneObject* object = nullptr;
        std::uint32_t generation = 1;
    };

    struct PendingBehaviour
    {
        ObjectId object = NoObject;
        Behaviour* behaviour = nullptr;
    };

    struct PendingDestroy
    {
        double due = 0.0;
        ObjectId object = NoObject;
    };

    // Called by SceneObject.
    void ComponentAdded(Component& component);
    void ObjectActivated(SceneObject& object);
    void MoveObject(SceneObject& object, SceneObject* newParent);
    const std::vector<std::unique_ptr<SceneObject>>& RootList() const { return _roots; }

    ObjectId AllocateId();
    // Calls visit(object) for the active objects in hierarchy order until it returns true.
    template <typename Visit> bool VisitActive(const Visit& visit) const
    {
        for (const auto& root : _roots)
        {
            if (VisitActive(*root, visit))
                return true;
        }
        return false;
    }
    template <typename Visit> static bool VisitActive(SceneObject& object, const Visit& visit)
    {
        if (!object.ActiveInHierarchy())
            return false;
        if (visit(object))
            return true;
        for (const auto& child : object.Children())
        {
            if (VisitActive(*child, visit))
                return true;
        }
        return false;
    }
    void AwakeTree(SceneObject& root);
    void EnqueueTree(SceneObject& root);
    void AwakeBehaviour(Behaviour& behaviour);
    void RunStarts();
    void RunFixedStep();
    // Calls call(behaviour) for each of the first count behaviours that has started and is active
    // and enabled now; behaviours added meanwhile wait for the next loop.
    template <typename Call> void CallRunningBehaviours(std::size_t count, Call call);
    void RunDueDestroys();
    void DestroyNow(SceneObject& object);
    void Unregister(SceneObject& object);
    void CompactBehaviours();
    void PlaceAnchors();
    // Step 5: gestures and pointer presses.
    void DispatchPointers(const GestureFrame& frame);
    void DeliverPress(ObjectId target);

    Engine::Time _time;
    Engine::Screen _screen;
    Engine::Input _input;
    Engine::Gestures _gestures;
    Engine::Physics _physics;
    Engine::Gui _gui;
    Engine::PointerImage _pointerImage;
    std::vector<Camera*> _cameras;
    std::vector<ScreenAnchor*> _anchors;
    std::vector<ScreenAnchor*> _anchorOrder; // this frame's, parents before children
    struct ScreenPress
    {
        std::size_t event = 0;
        ObjectId target = NoObject;
    };
    std::vector<ScreenPress> _screenPresses;
    std::vector<std::unique_ptr<SceneObject>> _roots;
    std::vector<Slot> _slots;
    std::vector<std::uint32_t> _freeSlots;
    std::size_t _objectCount = 0;

    std::vector<Behaviour*> _behaviours;
    bool _behavioursHaveGaps = false;
    std::vector<PendingBehaviour> _awakeQueue;
    int _awakeDepth = 0;
    int _constructionDepth = 0;
    std::vector<PendingBehaviour> _startQueue;

    std::vector<PendingDestroy> _destroyQueue;
    std::vector<ObjectId> _dueNow;
    std::vector<SceneObject*> _dying;

    std::vector<std::unique_ptr<WorldSystem>> _systems;
    std::size_t _claimedSlots = 0;

    bool _inFrame = false;
    bool _quitRequested = false;
    bool _tearingDown = false;
};

} // namespace Engine
