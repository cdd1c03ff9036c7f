// Whole-frame scenarios: input through gestures and ray casts into behaviours, and replays.
#include "engine/World.h"
#include "engine/camera/Camera.h"
#include "engine/input/SwipeRecognizer.h"
#include "engine/physics/BoxCollider.h"

#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace
{

using Engine::PointerPhase;
using Engine::SceneObject;
using Engine::World;

constexpr float SceneFrame = 1.0f / 60.0f;

// Like the board input: a swipe recognizer made before the first frame, a ray from the main camera
// through the swipe's start point against the hit box, and gone with its object.
class SwipeToHit : public Engine::Behaviour
{
public:
    using Behaviour::Behaviour;

    void Start() override
    {
        _swipe = std::make_unique<Engine::SwipeRecognizer>();
        // On the scene's screen of 100 pixels a centimetre this asks for at least 50 pixels of
        // movement.
        _swipe->MinimumDistanceCm = 0.5f;
        _swipe->MaximumTouches = 10;
        // The handler keeps a bare pointer to this behaviour. That holds because the behaviour
        // owns the recognizer, so the two go together.
        _swipe->Recognized.Subscribe([this](const Engine::Swipe& swipe) { OnSwipe(swipe); });
        World().Gestures().Register(*_swipe);
    }

    // The recognizer has to be unregistered while it still exists, since the world was only given
    // a reference and this behaviour frees it. Start must have run and the counter must be set, as
    // both pointers are used without a check.
    void OnDestroy() override
    {
        World().Gestures().Unregister(*_swipe);
        ++*destroyed;
    }

    // Kept in the object's own frame, so the board's tilt does not matter when they are compared.
    std::vector<glm::vec3> hits;
    // The count lives outside the behaviour, so it can still be read after the behaviour is gone.
    int* destroyed = nullptr;
    bool destroyOnHit = false;

private:
    // Aims from where the swipe began, not from where it ended. The collider is looked at only
    // after the cast has succeeded, and a hit on another object is ignored.
    void OnSwipe(const Engine::Swipe& swipe)
    {
        Engine::RaycastHit hit;
        if (!World().RaycastFromScreen(swipe.StartPoint, 100.0f, hit) || &hit.Collider->Owner() != &Owner())
            return;
        // Recorded before the object is destroyed, because the conversion needs its transform.
        hits.push_back(Owner().InverseTransformPoint(hit.Point));
        if (destroyOnHit)
            World().Destroy(Owner());
    }

    std::unique_ptr<Engine::SwipeRecognizer> _swipe;
};

struct BoardScene
{
    explicit BoardScene(World& world)
    {
        world.SetScreen({1000, 2000, 254.0f}); // 100 pixels a centimetre
        SceneObject& cameraObject = world.CreateObject("Main Camera");
        cameraObject.SetTag(Engine::Camera::MainCameraTag);
        cameraObject.SetLocalPosition({0, 0, -20});
        // Size 10 makes the view 20 units high, so 2000 pixels give 100 a unit, and 10 units wide.
        cameraObject.AddComponent<Engine::Camera>().SetOrthographicSize(10.0f); // 100 pixels a unit

        board = &world.CreateObject("PuzzleGame (0)");
        board->SetLocalEulerAngles({24, 12, 0});
        board->AddComponent<Engine::BoxCollider>(glm::vec3{0, 0, -0.5f}, glm::vec3{10, 10, 0});
        input = &board->AddComponent<SwipeToHit>();
        input->destroyed = &destroyed;
    }

    SceneObject* board = nullptr;
    SwipeToHit* input = nullptr;
    int destroyed = 0;
};

// Each phase gets a frame of its own, so the recognizer sees the press, the halfway point and the
// release one after another. From (500, 1000) to (500, 1100) the middle step is (500, 1050).
void Swipe(World& world, glm::vec2 from, glm::vec2 to)
{
    world.Input().PushPointer({1, PointerPhase::Down, from});
    world.Advance(SceneFrame);
    world.Input().PushPointer({1, PointerPhase::Move, (from + to) * 0.5f});
    world.Advance(SceneFrame);
    world.Input().PushPointer({1, PointerPhase::Up, to});
    world.Advance(SceneFrame);
}

TEST(SceneIntegrationTest, ASwipeOnTheBoardFindsThePointOnItsHitBox)
{
    World world;
    BoardScene scene(world);
    // This frame lets Start register the recognizer before the first press arrives.
    world.Advance(SceneFrame);
    Swipe(world, {500, 1000}, {500, 1100}); // from the centre of the screen, upwards
    ASSERT_EQ(scene.input->hits.size(), 1u);
    EXPECT_NEAR(scene.input->hits[0].z, -0.5f, 1e-4f) << "on the hit box's plane, in the board's frame";

    Swipe(world, {500, 1000}, {520, 1000}); // 0.2 cm: not a swipe
    // Long enough at 290 pixels, but it starts 9.9 units below the centre, while the board reaches
    // at most 5 units from it.
    Swipe(world, {10, 10}, {10, 300});      // a swipe beside the board
    EXPECT_EQ(scene.input->hits.size(), 1u);
}

TEST(SceneIntegrationTest, AHandlerMayDestroyTheBoardItSitsOn)
{
    World world;
    BoardScene scene(world);
    scene.input->destroyOnHit = true;
    // The id is taken beforehand because the board pointer must not be followed once the object is
    // gone.
    const Engine::ObjectId id = scene.board->Id();
    world.Advance(SceneFrame);
    Swipe(world, {500, 1000}, {500, 1100});
    EXPECT_EQ(world.FindObject(id), nullptr);
    EXPECT_EQ(scene.destroyed, 1);
    EXPECT_EQ(world.Gestures().Count(), 0u) << "its recognizer left with it";
    Swipe(world, {500, 1000}, {500, 1100}); // nothing left to answer
}

// A little scene that moves by itself and by input: two runs with the same input and frames must
// end bit for bit alike.
class Drifter : public Engine::Behaviour
{
public:
    using Behaviour::Behaviour;
    void Update() override
    {
        // The turn scales with the frame's length: a frame of 0.05 s adds 37 * 0.05 = 1.85.
        Owner().Rotate({0.3f, 1.0f, 0.2f}, 37.0f * World().Time().DeltaTime());
        if (World().Input().PrimaryButtonDown())
            Owner().Translate(glm::vec3{World().Input().PointerPosition(), 0.0f} * 0.001f);
    }
    // A fixed amount per call without a time factor, so the total depends on how many fixed steps
    // the frames add up to.
    void FixedUpdate() override { Owner().Translate({0.0f, 0.013f, 0.0f}, Engine::Space::World); }
};

// Builds a new world on each call, so nothing carries over from one run to the next. The result
// has seven floats for each of the five children, 35 in all.
std::vector<float> RunScene()
{
    World world;
    SceneObject& parent = world.CreateObject("parent");
    parent.SetLocalEulerAngles({24, 12, 0});
    for (int i = 0; i < 5; ++i)
    {
        SceneObject& child = parent.CreateChild("child");
        child.SetLocalPosition({static_cast<float>(i), 0, 0});
        child.AddComponent<Drifter>();
    }
    // Uneven lengths on purpose, so that the frames do not line up evenly with fixed steps. Frames
    // repeat after 5 and input after 7, so the same pairing returns only after 35 frames.
    const float frames[] = {0.016f, 0.017f, 0.033f, 0.001f, 0.05f};
    for (int i = 0; i < 200; ++i)
    {
        if (i % 7 == 0)
            world.Input().PushPointer({1, PointerPhase::Down, {static_cast<float>(i), 50.0f}});
        if (i % 7 == 3)
            world.Input().PushPointer({1, PointerPhase::Up, {static_cast<float>(i), 50.0f}});
        world.Advance(frames[i % 5]);
    }
    std::vector<float> state;
    for (const auto& child : parent.Children())
    {
        // World values include the parent's turn, so a difference there would show up as well.
        const glm::vec3 position = child->Position();
        const glm::quat rotation = child->Rotation();
        state.insert(state.end(),
                     {position.x, position.y, position.z, rotation.w, rotation.x, rotation.y, rotation.z});
    }
    return state;
}

TEST(SceneIntegrationTest, TheSameInputAndFramesGiveTheSameSceneBitForBit)
{
    const std::vector<float> first = RunScene();
    const std::vector<float> second = RunScene();
    ASSERT_EQ(first.size(), second.size());
    // Compares bytes, not numbers, so even 0.0 against -0.0 would count as a difference. The sizes
    // are checked first because the comparison reads the first run's length from both.
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
}

} // namespace
