/*
 * Each test builds its own World, adds objects and behaviours, drives it with Advance,
 * AwakePending or Instantiate, and checks the order of calls or the state left behind. Probe turns
 * those calls into journal entries, so one comparison proves both what ran and in which order.
 * Journals, and other locals that behaviours or systems refer to, are declared before the World,
 * because its end still calls into them. Tests that care only about a later frame clear the
 * journal after the setup frames. The cases go from waking and templates through activation, the
 * clock and destruction to systems, slots and tags.
 */
#include "engine/World.h"

#include "TestNames.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace
{

using Engine::Behaviour;
using Engine::SceneObject;
using Engine::World;
using Journal = std::vector<std::string>;

// Short frames: a few of them owe no physics step, which keeps the journals short.
constexpr float WorldFrame = 0.005f;

// Writes every call it gets into a shared journal as "name.Call"; hooks let a test act inside.
class Probe : public Behaviour
{
public:
    Probe(SceneObject& owner, Journal& journal, std::string name)
        : Behaviour(owner), _journal(journal), _name(std::move(name))
    {
    }

    // The hooks are optional. Each call is journalled before its hook runs, so whatever the hook
    // sets off appears after the entry that caused it. Locals a hook captures by reference must
    // live as long as the hook can fire, which for OnDestroyed includes the end of the world.
    std::function<void()> OnAwake;
    std::function<void()> OnUpdate;
    std::function<void()> OnDestroyed;

    void Awake() override
    {
        Write("Awake");
        // Calling an empty std::function throws, so each hook is tested first.
        if (OnAwake)
            OnAwake();
    }
    void Start() override { Write("Start"); }
    void Update() override
    {
        Write("Update");
        if (OnUpdate)
            OnUpdate();
    }
    void FixedUpdate() override { Write("FixedUpdate"); }
    void OnDestroy() override
    {
        Write("OnDestroy");
        if (OnDestroyed)
            OnDestroyed();
    }

private:
    void Write(const char* call) { _journal.push_back(_name + "." + call); }

    // Held by reference so that several probes write into one list and their relative order can be
    // compared.
    Journal& _journal;
    std::string _name;
};

TEST(WorldTest, FirstFrameRunsAwakeStartPhysicsThenUpdate)
{
    Journal journal; // outlives the world, whose end calls OnDestroy
    World world;
    world.CreateObject("a").AddComponent<Probe>(journal, "a");
    EXPECT_TRUE(journal.empty()) << "nothing is called before the objects are complete";

    // One frame of exactly one physics step, so FixedUpdate is due once and no time is left over
    // for the next frame.
    world.Advance(Engine::Time::FixedDeltaTime);
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.Start", "a.FixedUpdate", "a.Update"}));
    journal.clear();
    // About 0.0167 s, which is less than the 0.02 s step, so only Update runs. Awake and Start are
    // missing too, as they run once in a behaviour's life.
    world.Advance(1.0f / 60.0f);
    EXPECT_EQ(journal, (Journal{"a.Update"})) << "a 60 Hz frame owes no physics step yet";
}

TEST(WorldTest, AwakeFindsSiblingsAddedAfterIt)
{
    Journal journal;
    World world;
    SceneObject& object = world.CreateObject("board");
    Probe& first = object.AddComponent<Probe>(journal, "first");
    Probe* seen = nullptr;
    // The hook runs only in AwakePending, after second has been added, so back() is second. If
    // AddComponent called Awake at once, back() would be first itself.
    first.OnAwake = [&] { seen = object.GetComponents<Probe>().back(); };
    Probe& second = object.AddComponent<Probe>(journal, "second");
    world.AwakePending();
    EXPECT_EQ(seen, &second);
    EXPECT_EQ(journal, (Journal{"first.Awake", "second.Awake"}));
}

TEST(WorldTest, InstantiateAwakesTheWholeTreeOnceTheRecipeIsDone)
{
    Journal journal;
    World world;
    Engine::Template board("Board",
                           [&journal](SceneObject& root)
                           {
                               // Compared with the size at entry, not with an empty journal,
                               // because the recipe runs twice and the second run finds the two
                               // entries of the first copy.
                               const std::size_t before = journal.size();
                               root.AddComponent<Probe>(journal, "root");
                               EXPECT_EQ(journal.size(), before) << "awoken too early";
                               root.CreateChild("Node").AddComponent<Probe>(journal, "node");
                           });
    board.SetLocalPosition({1.0f, 2.0f, 3.0f});
    SceneObject& copy = world.Instantiate(board);
    // No Advance has run: Instantiate itself wakes the tree before it returns, root before child.
    EXPECT_EQ(journal, (Journal{"root.Awake", "node.Awake"}));
    EXPECT_EQ(copy.Name(), "Board");
    EXPECT_EQ(copy.LocalPosition(), (glm::vec3{1.0f, 2.0f, 3.0f}));

    SceneObject& second = world.Instantiate(board);
    EXPECT_NE(second.Id(), copy.Id());
    // One child, not two: the recipe ran on a new root and added nothing to the first copy.
    EXPECT_EQ(second.ChildCount(), 1u) << "each copy is built fresh";
}

TEST(WorldTest, ATemplateCopiedInsideARecipeWaitsForTheOuterOne)
{
    Journal journal;
    World world;
    Engine::Template mark("Checkmark",
                          [&journal](SceneObject& root) { root.AddComponent<Probe>(journal, "mark"); });
    Engine::Template node("Node",
                          [&](SceneObject& root)
                          {
                              // An Instantiate within a running recipe builds its tree under the
                              // given parent but leaves the waking to the outermost call.
                              // Otherwise mark would wake while its parent is half built.
                              world.Instantiate(mark, &root);
                              EXPECT_TRUE(journal.empty()) << "the inner copy is part of the outer tree";
                              root.AddComponent<Probe>(journal, "node");
                          });
    world.Instantiate(node);
    // The child's behaviour wakes before its parent's here, since it was added first. The order
    // follows the adding, not the depth in the tree.
    EXPECT_EQ(journal, (Journal{"mark.Awake", "node.Awake"})) << "in the order they were added";
}

TEST(WorldTest, ThingsMadeEarlierAwakeBeforeACopy)
{
    // The definitions object is made first and must be awake before any copy reads it.
    Journal journal;
    World world;
    world.CreateObject("definitions").AddComponent<Probe>(journal, "definitions");
    Engine::Template list("List",
                          [&journal](SceneObject& root) { root.AddComponent<Probe>(journal, "list"); });
    // Nothing has woken the definitions object yet, so Instantiate must first wake what was
    // already pending and then its own copy.
    world.Instantiate(list);
    EXPECT_EQ(journal, (Journal{"definitions.Awake", "list.Awake"}));
}

TEST(WorldTest, ACopyMadeInsideAnAwakeComesBackAwoken)
{
    Journal journal;
    World world;
    SceneObject& pool = world.CreateObject("pool");
    Probe& maker = pool.AddComponent<Probe>(journal, "maker");
    pool.AddComponent<Probe>(journal, "sibling");
    Engine::Template node("Node",
                          [&journal](SceneObject& root) { root.AddComponent<Probe>(journal, "node"); });
    // The opposite of a copy made in a recipe: here no recipe is running, so the copy is woken
    // before Instantiate returns, even though a round of waking is under way. Its entry therefore
    // falls between maker and sibling, which is still waiting its turn.
    maker.OnAwake = [&]
    {
        const SceneObject& copy = world.Instantiate(node);
        EXPECT_TRUE(copy.GetComponent<Probe>()->IsAwake());
    };
    world.AwakePending();
    EXPECT_EQ(journal, (Journal{"maker.Awake", "node.Awake", "sibling.Awake"}));
}

TEST(WorldTest, InactiveObjectsAreAwokenWhenActivated)
{
    Journal journal;
    World world;
    SceneObject& parent = world.CreateObject("parent");
    parent.SetActive(false);
    SceneObject& child = parent.CreateChild("child");
    child.AddComponent<Probe>(journal, "child");
    // The child's own flag stays on while an inactive parent switches it off in the hierarchy.
    // Waking goes by the hierarchy, not by the own flag.
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(child.ActiveSelf());

    world.Advance(WorldFrame);
    EXPECT_TRUE(journal.empty());

    parent.SetActive(true);
    EXPECT_EQ(journal, (Journal{"child.Awake"})) << "activation awakes at once";
    // Activation ran only Awake. Start waits for the next frame, where it comes just before the
    // first Update.
    world.Advance(WorldFrame);
    EXPECT_EQ(journal, (Journal{"child.Awake", "child.Start", "child.Update"}));
}

TEST(WorldTest, ObjectsActivatedInsideARecipeAreAwokenWithTheCopy)
{
    Journal journal;
    World world;
    Engine::Template panel("Panel",
                           [&journal](SceneObject& root)
                           {
                               SceneObject& text = root.CreateChild("text");
                               text.SetActive(false);
                               text.AddComponent<Probe>(journal, "text");
                               // Activation normally wakes at once, as the test above shows, but
                               // inside a recipe it must wait until the whole copy is built.
                               text.SetActive(true);
                               EXPECT_TRUE(journal.empty());
                           });
    world.Instantiate(panel);
    EXPECT_EQ(journal, (Journal{"text.Awake"}));
}

TEST(WorldTest, ABehaviourNeverAwokenGetsNoOnDestroy)
{
    Journal journal;
    World world;
    SceneObject& object = world.CreateObject("hidden");
    object.SetActive(false);
    object.AddComponent<Probe>(journal, "hidden");
    world.Advance(WorldFrame);
    // OnDestroy is paired with Awake. This probe was never active, so it has nothing to undo and
    // its journal stays empty even after it is destroyed.
    world.Destroy(object);
    world.Advance(WorldFrame);
    EXPECT_TRUE(journal.empty());
}

TEST(WorldTest, DisabledBehaviourWaitsForItsStart)
{
    Journal journal;
    World world;
    Probe& probe = world.CreateObject("a").AddComponent<Probe>(journal, "a");
    // Disabling a behaviour holds back Start and Update but not Awake, unlike deactivating its
    // object, which holds back all three.
    probe.SetEnabled(false);
    world.Advance(WorldFrame);
    EXPECT_EQ(journal, (Journal{"a.Awake"}));
    probe.SetEnabled(true);
    world.Advance(WorldFrame);
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.Start", "a.Update"}));
}

TEST(WorldTest, ObjectsMadeDuringAFrameFirstUpdateInTheNext)
{
    Journal journal;
    World world;
    Probe& maker = world.CreateObject("maker").AddComponent<Probe>(journal, "maker");
    world.Advance(WorldFrame);
    bool made = false;
    maker.OnUpdate = [&]
    {
        // The exchange returns the old value and sets the flag, so only the first Update after the
        // hook is set makes an object.
        if (!std::exchange(made, true))
            world.CreateObject("late").AddComponent<Probe>(journal, "late");
    };
    journal.clear();
    world.Advance(WorldFrame);
    EXPECT_EQ(journal, (Journal{"maker.Update"}));
    journal.clear();
    world.Advance(WorldFrame);
    // The newcomer is woken and started at the head of the next frame, before any Update, and then
    // updates after the older maker.
    EXPECT_EQ(journal, (Journal{"late.Awake", "late.Start", "maker.Update", "late.Update"}));
}

struct StepCase
{
    std::vector<float> frames;
    std::int64_t expectedSteps;
};

// Every case gets a new World, so no leftover time passes from one case to the next.
class FixedStepTest : public testing::TestWithParam<StepCase>
{
};

TEST_P(FixedStepTest, PhysicsStepsFollowTheClock)
{
    World world;
    for (const float frame : GetParam().frames)
        world.Advance(frame);
    EXPECT_EQ(world.Time().FixedStepCount(), GetParam().expectedSteps);
}

// Time short of a step is carried over: 0.05 s pays for two steps of 0.02 s and leaves 0.01 s, so
// a further 0.01 s frame completes the third. Zero and negative frames add nothing.
INSTANTIATE_TEST_SUITE_P(Frames, FixedStepTest,
                         testing::Values(StepCase{{0.02f}, 1}, StepCase{{0.01f, 0.01f}, 1},
                                         StepCase{{0.019f}, 0}, StepCase{{0.05f}, 2},
                                         StepCase{{0.05f, 0.01f}, 3}, StepCase{{0.0f, -1.0f}, 0},
                                         // a stall is cut to a third of a second: 16 steps, not 500
                                         StepCase{{10.0f}, 16}),
                         [](const testing::TestParamInfo<StepCase>& param)
                         {
                             // Test names must be unique within the suite and may not hold a point
                             // or a minus sign, so the frame lengths go through FromNumber.
                             std::string name = "frames";
                             for (const float frame : param.param.frames)
                                 name += "_" + TestNames::FromNumber(frame);
                             return name;
                         });

TEST(WorldTest, TimeCountsFramesAndSeconds)
{
    World world;
    // Both lengths are exact in binary and below the third of a second limit, so the sum is
    // exactly 0.375. DeltaTime holds only the last frame.
    world.Advance(0.25f);
    world.Advance(0.125f);
    EXPECT_EQ(world.Time().FrameCount(), 2);
    EXPECT_DOUBLE_EQ(world.Time().Now(), 0.375);
    EXPECT_FLOAT_EQ(world.Time().DeltaTime(), 0.125f);
}

TEST(WorldTest, AdvanceForRunsWholeFramesUntilTheTimeHasPassed)
{
    World world;
    EXPECT_EQ(world.AdvanceFor(1.0f, 0.02f), 50);
    EXPECT_EQ(world.Time().FixedStepCount(), 50);
    // Two frames reach 0.04 s, which is short of 0.05 s, so a third full frame runs and the clock
    // ends at 0.06 s.
    EXPECT_EQ(world.AdvanceFor(0.05f, 0.02f), 3) << "a part frame is a whole frame";
    EXPECT_EQ(world.AdvanceFor(0.0f, 0.02f), 0);
    EXPECT_EQ(world.AdvanceFor(1.0f, 0.0f), 0);
    // With a maximum of zero each frame moves the clock by nothing, so waiting for the time to
    // pass would never end. One frame runs, then the call gives up.
    world.Time().SetMaximumDeltaTime(0.0f);
    EXPECT_EQ(world.AdvanceFor(1.0f, 0.02f), 1) << "a stopped clock does not loop for ever";
}

TEST(WorldTest, BehaviourMayDestroyItselfAndOthersMidFrame)
{
    Journal journal;
    World world;
    Probe& a = world.CreateObject("a").AddComponent<Probe>(journal, "a");
    SceneObject& bObject = world.CreateObject("b");
    bObject.AddComponent<Probe>(journal, "b");
    // The ids are copied while both objects exist, since the references may not be used after the
    // frame that destroys them. An id can still be looked up and then gives null.
    const Engine::ObjectId aId = a.Owner().Id();
    const Engine::ObjectId bId = bObject.Id();
    world.Advance(WorldFrame);
    journal.clear();

    a.OnUpdate = [&]
    {
        world.Destroy(a.Owner());
        world.Destroy(bObject);
        world.Destroy(bObject); // twice is harmless
    };
    world.Advance(WorldFrame);
    // Destroy only marks the objects: b still gets its Update after a has asked for its removal.
    EXPECT_EQ(journal, (Journal{"a.Update", "b.Update", "a.OnDestroy", "b.OnDestroy"}))
        << "the frame finishes before anything goes";
    EXPECT_EQ(world.FindObject(aId), nullptr);
    EXPECT_EQ(world.FindObject(bId), nullptr);
    EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST(WorldTest, DestroyAfterADelay)
{
    Journal journal;
    World world;
    SceneObject& object = world.CreateObject("view");
    object.AddComponent<Probe>(journal, "view");
    const Engine::ObjectId id = object.Id();
    world.Destroy(object, 3.0f);
    EXPECT_TRUE(object.IsDestroyScheduled());
    // The first of eight frames, which bring the clock to 2.67 s. The ninth reaches 3.0 s, and the
    // object goes within that same frame.
    world.Advance(1.0f / 3.0f);
    for (int i = 0; i < 7; ++i)
        world.Advance(1.0f / 3.0f); // 2.67 s
    EXPECT_NE(world.FindObject(id), nullptr) << "still alive before its time";
    world.Advance(1.0f / 3.0f); // 3.0 s: due
    EXPECT_EQ(world.FindObject(id), nullptr);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "view.OnDestroy"), 1);
}

TEST(WorldTest, DestroyingAParentTakesItsTreeAndTellsTheSystems)
{
    // Keeps a word on every object it knows, and reads it back when told the object goes.
    struct Witness : Engine::WorldSystem
    {
        Witness(Engine::World& world, std::vector<std::string>& names) : WorldSystem(world), seen(names)
        {
            // The world writes the claimed index into slot, which then picks this system's own
            // word on every object.
            world.ClaimObjectSlot(slot);
        }
        void OnObjectDestroyed(SceneObject& object) override
        {
            // Objects that never got a value are skipped, so seen also proves that the word can
            // still be read while the object is going.
            if (object.SystemSlot(slot) != SceneObject::NoSlotValue)
                seen.push_back(object.Name());
        }
        std::vector<std::string>& seen;
        std::size_t slot = 0;
    };

    Journal journal;
    std::vector<std::string> seen;
    World world;
    const std::size_t slot = world.AddSystem<Witness>(seen).slot;
    SceneObject& parent = world.CreateObject("parent");
    SceneObject& child = parent.CreateChild("child");
    child.AddComponent<Probe>(journal, "child");
    SceneObject& grandchild = child.CreateChild("grandchild");
    // The bystander carries a value as well, so its absence from seen shows that it was not
    // destroyed, not that it was passed over.
    world.CreateObject("bystander").SetSystemSlot(slot, 1);
    for (SceneObject* object : {&parent, &child, &grandchild})
        object->SetSystemSlot(slot, 1);
    world.Advance(WorldFrame);

    world.Destroy(parent);
    world.Advance(WorldFrame);
    // Systems are told of the parent first, then down the tree.
    EXPECT_EQ(seen, (std::vector<std::string>{"parent", "child", "grandchild"}));
    EXPECT_EQ(journal.back(), "child.OnDestroy");
    ASSERT_EQ(world.Roots().size(), 1u);
    EXPECT_EQ(world.Roots()[0]->Name(), "bystander");
}

TEST(WorldTest, OnDestroyMayDestroyMoreAndItIsDoneInTheSameFrame)
{
    Journal journal;
    World world;
    Probe& first = world.CreateObject("first").AddComponent<Probe>(journal, "first");
    SceneObject& second = world.CreateObject("second");
    second.AddComponent<Probe>(journal, "second");
    // Queues a second destruction while the first is being carried out. The count of zero after a
    // single Advance shows that the queue is worked until it is empty.
    first.OnDestroyed = [&] { world.Destroy(second); };
    world.Advance(WorldFrame);
    world.Destroy(first.Owner());
    world.Advance(WorldFrame);
    EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST(WorldTest, AFrameCannotRunInsideAFrame)
{
    Journal journal;
    World world;
    Probe& probe = world.CreateObject("a").AddComponent<Probe>(journal, "a");
    // The inner Advance returns without doing anything. If it ran a frame, that frame's Update
    // would call it again without end.
    probe.OnUpdate = [&world] { world.Advance(WorldFrame); };
    world.Advance(WorldFrame);
    world.Advance(WorldFrame);
    EXPECT_EQ(world.Time().FrameCount(), 2);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.Update"), 2);
}

TEST(WorldTest, ObjectsDoNotCrossWorlds)
{
    World first;
    World second;
    SceneObject& here = first.CreateObject("here");
    SceneObject& there = second.CreateObject("there");
    // SetParent reports the refusal with false, whereas CreateObject still makes the object, as a
    // root of its own world.
    EXPECT_FALSE(here.SetParent(&there));
    EXPECT_EQ(second.CreateObject("orphan", &here).Parent(), nullptr) << "a foreign parent is ignored";
    second.Destroy(here); // not second's to destroy
    // Both worlds run a frame, so a destruction queued in either of them would have been carried
    // out before the lookup.
    first.Advance(WorldFrame);
    second.Advance(WorldFrame);
    EXPECT_EQ(first.FindObject(here.Id()), &here);
}

TEST(WorldTest, IdsAreNeverReused)
{
    World world;
    SceneObject& first = world.CreateObject("first");
    const Engine::ObjectId old = first.Id();
    world.Destroy(first);
    world.Advance(WorldFrame);
    SceneObject& second = world.CreateObject("second"); // takes the freed slot
    EXPECT_NE(second.Id(), old);
    EXPECT_EQ(world.FindObject(old), nullptr) << "a stale id must not find the newcomer";
    EXPECT_EQ(world.FindObject(second.Id()), &second);
    EXPECT_EQ(world.FindObject(Engine::NoObject), nullptr);
}

TEST(WorldTest, TheWorldsEndCallsOnDestroyBeforeTheSystemsGo)
{
    struct Counter : Engine::WorldSystem
    {
        Counter(Engine::World& world, int& count) : WorldSystem(world), destroyed(count) {}
        void OnObjectDestroyed(SceneObject&) override { ++destroyed; }
        int& destroyed;
    };
    Journal journal;
    int destroyed = 0;
    {
        World world;
        world.AddSystem<Counter>(destroyed);
        world.CreateObject("a").AddComponent<Probe>(journal, "a");
        world.CreateObject("b").CreateChild("c");
        // Wakes the probe, without which the end of the world would not call its OnDestroy.
        world.Advance(WorldFrame);
    }
    // Objects a, b and c: a child is reported to the systems as well as the roots.
    EXPECT_EQ(destroyed, 3);
    EXPECT_EQ(journal.back(), "a.OnDestroy");
}

TEST(WorldTest, SystemsRunInOrderBeforeBehaviours)
{
    struct Stamp : Engine::WorldSystem
    {
        Stamp(Engine::World& world, Journal& journal, std::string name)
            : WorldSystem(world), log(journal), id(std::move(name))
        {
        }
        void Update(float) override { log.push_back(id + ".Update"); }
        void FixedUpdate() override { log.push_back(id + ".FixedUpdate"); }
        Journal& log;
        std::string id;
    };
    // A separate type with the same behaviour, needed because a world keeps one system per type
    // and a second Stamp would not be added.
    struct Other : Stamp
    {
        using Stamp::Stamp;
    };

    Journal journal;
    World world;
    Stamp& tweens = world.AddSystem<Stamp>(journal, "tweens");
    world.AddSystem<Other>(journal, "audio");
    // The existing system comes back and the new arguments have no effect, so no entry named again
    // turns up in the journal.
    EXPECT_EQ(&world.AddSystem<Stamp>(journal, "again"), &tweens) << "one system per type";
    EXPECT_EQ(world.GetSystem<Stamp>(), &tweens);
    world.CreateObject("a").AddComponent<Probe>(journal, "a");
    // Gets Awake out of the way before the clear, so the frame below shows Start ahead of the
    // systems' first step.
    world.AwakePending();
    journal.clear();
    world.Advance(0.02f);
    EXPECT_EQ(journal, (Journal{"a.Start", "tweens.FixedUpdate", "audio.FixedUpdate", "a.FixedUpdate",
                                "tweens.Update", "audio.Update", "a.Update"}));
}

TEST(WorldTest, ObjectSlotsAreHandedOutOnce)
{
    World world;
    std::vector<std::size_t> slots;
    std::size_t slot = 0;
    // The loop ends when ClaimObjectSlot returns false, which it does once all four slots of this
    // world are taken.
    while (world.ClaimObjectSlot(slot))
        slots.push_back(slot);
    EXPECT_EQ(slots, (std::vector<std::size_t>{0, 1, 2, 3}));
    SceneObject& object = world.CreateObject("a");
    EXPECT_EQ(object.SystemSlot(2), SceneObject::NoSlotValue);
    object.SetSystemSlot(2, 7);
    EXPECT_EQ(object.SystemSlot(2), 7u);
}

TEST(WorldTest, TagsFindActiveObjectsInHierarchyOrder)
{
    World world;
    SceneObject& hidden = world.CreateObject("hidden");
    hidden.SetTag("Button");
    hidden.SetActive(false);
    SceneObject& first = world.CreateObject("first");
    first.SetTag("Button");
    SceneObject& parent = world.CreateObject("parent");
    SceneObject& second = parent.CreateChild("second");
    second.SetTag("Button");
    SceneObject& moved = world.CreateObject("moved"); // made last, attached before second's parent
    moved.SetTag("Button");
    moved.SetParent(&first);

    EXPECT_EQ(world.FindWithTag("Button"), &first);
    // The order is that of a walk down the tree from each root in turn: moved comes before second
    // although it was made later, because its parent is the earlier root. The inactive hidden is
    // left out until it is switched on, and then comes first.
    EXPECT_EQ(world.FindObjectsWithTag("Button"), (std::vector<SceneObject*>{&first, &moved, &second}));
    hidden.SetActive(true);
    EXPECT_EQ(world.FindWithTag("Button"), &hidden);
    EXPECT_EQ(world.FindWithTag("MoveText"), nullptr);
}

} // namespace
