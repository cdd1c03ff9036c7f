// The interface layer: drawn by its own camera after the world, pinned to the window's edges, and
// first to take a press, which then never reaches the gesture recognizers.
#include "engine/World.h"
#include "engine/camera/Camera.h"
#include "engine/camera/ScreenAnchor.h"
#include "engine/input/PanRecognizer.h"
#include "engine/input/SwipeRecognizer.h"
#include "engine/input/TapRecognizer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Canvas.h"
#include "engine/render/DrawList.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

using Engine::Layer;
using Engine::PointerPhase;
using Engine::SceneObject;
using Engine::ScreenAnchor;

constexpr float LayerFrame = 0.02f;

void ExpectNear(glm::vec3 actual, glm::vec3 expected, const std::string& what)
{
    EXPECT_LT(glm::length(actual - expected), 1e-4f)
        << what << ": (" << actual.x << ", " << actual.y << ", " << actual.z << ") instead of (" << expected.x
        << ", " << expected.y << ", " << expected.z << ")";
}

// A portrait window of 1000 x 2000 pixels at 254 dpi (100 pixels a centimetre). The main camera
// shows 5 units above and below the centre (200 pixels a unit), the screen camera 10 (100 pixels
// a unit); both stand at z = -10 looking along +z, the screen camera added first.
struct ScreenScene : testing::Test
{
    ScreenScene()
    {
        world.SetScreen({1000, 2000, 254.0f});
        SceneObject& screenEye = world.CreateObject("Screen Camera");
        screenEye.SetLocalPosition({0, 0, -10});
        screenCamera = &screenEye.AddComponent<Engine::Camera>();
        screenCamera->SetLayer(Layer::Screen);
        screenCamera->SetOrthographicSize(10.0f);
        SceneObject& eye = world.CreateObject("Main Camera");
        eye.SetLocalPosition({0, 0, -10});
        mainCamera = &eye.AddComponent<Engine::Camera>();
        mainCamera->SetOrthographicSize(5.0f);
    }

    Engine::World world;
    Engine::Camera* screenCamera = nullptr;
    Engine::Camera* mainCamera = nullptr;
};

TEST_F(ScreenScene, EachLayerHasItsOwnCameraAndThePassesDrawTheWorldFirst)
{
    EXPECT_EQ(world.MainCamera(), mainCamera) << "a screen camera is never the main camera";
    screenCamera->Owner().SetTag(Engine::Camera::MainCameraTag);
    EXPECT_EQ(world.MainCamera(), mainCamera) << "not even when tagged so";
    EXPECT_EQ(world.ScreenCamera(), screenCamera);
    EXPECT_EQ(world.CameraFor(Layer::World), mainCamera);
    EXPECT_EQ(world.CameraFor(Layer::Screen), screenCamera);

    SceneObject& board = world.CreateObject("Board");
    auto& node = board.CreateChild("Node").AddComponent<Engine::MeshRenderer>("Sphere");
    SceneObject& display = world.CreateObject("MoveDisplay");
    display.SetLayer(Layer::Screen);
    display.AddComponent<Engine::Canvas>();
    auto& panel = display.AddComponent<Engine::MeshRenderer>("RoundedCube");
    // Children are on their parent's layer whatever their own setting says.
    SceneObject& text = display.CreateChild("MoveText");
    auto& moves = text.AddComponent<Engine::TextLabel>("12");
    EXPECT_EQ(text.Layer(), Layer::World);
    EXPECT_EQ(text.LayerInHierarchy(), Layer::Screen);

    Engine::DrawList list;
    list.Collect(world);
    ASSERT_EQ(list.Passes().size(), 2u);
    EXPECT_EQ(list.Passes()[0].Layer, Layer::World);
    EXPECT_EQ(list.Passes()[0].Camera, mainCamera);
    EXPECT_EQ(list.Passes()[1].Layer, Layer::Screen);
    EXPECT_EQ(list.Passes()[1].Camera, screenCamera);
    ASSERT_EQ(list.Meshes(Layer::World).size(), 1u);
    EXPECT_EQ(list.Meshes(Layer::World)[0].Renderer, &node);
    ASSERT_EQ(list.Meshes(Layer::Screen).size(), 1u);
    EXPECT_EQ(list.Meshes(Layer::Screen)[0].Renderer, &panel);
    ASSERT_EQ(list.Texts(Layer::Screen).size(), 1u);
    EXPECT_EQ(list.Texts(Layer::Screen)[0].Label, &moves);
    EXPECT_TRUE(list.Texts(Layer::World).empty());

    // Without a screen camera the pass has nothing to be drawn by.
    screenCamera->SetEnabled(false);
    list.Collect(world);
    EXPECT_EQ(list.Pass(Layer::Screen).Camera, nullptr);
    EXPECT_EQ(list.Meshes(Layer::Screen).size(), 1u);
}

TEST_F(ScreenScene, AnchoredObjectsKeepTheirPlaceAtTheEdgesWhenTheWindowChanges)
{
    // The screen camera shows 10 units above and below its centre, and half as many sideways.
    SceneObject& menu = world.CreateObject("Menu");
    menu.SetLayer(Layer::Screen);
    menu.AddComponent<ScreenAnchor>(ScreenAnchor::UpperRight, glm::vec2{-1.0f, -0.5f}, 5.0f);
    SceneObject& moves = world.CreateObject("MoveDisplay");
    moves.SetLayer(Layer::Screen);
    moves.AddComponent<ScreenAnchor>(ScreenAnchor::Bottom, glm::vec2{0.0f, 2.0f});
    world.Advance(LayerFrame);
    ExpectNear(menu.Position(), {4.0f, 9.5f, -5.0f}, "upper right corner");
    ExpectNear(moves.Position(), {0.0f, -8.0f, 0.0f}, "bottom edge");

    // A shorter window: still the same units from the corner, placed as soon as the screen changes.
    world.SetScreen({1000, 1600, 254.0f});
    ExpectNear(menu.Position(), {5.25f, 9.5f, -5.0f}, "after a resize");
    // The world camera's zoom plays no part; the screen camera's size does.
    mainCamera->SetOrthographicSize(2.0f);
    world.Advance(LayerFrame);
    ExpectNear(menu.Position(), {5.25f, 9.5f, -5.0f}, "after a zoom of the world");
    screenCamera->SetOrthographicSize(8.0f);
    world.Advance(LayerFrame);
    ExpectNear(menu.Position(), {4.0f, 7.5f, -5.0f}, "with a smaller screen camera");
    const glm::vec3 pixels = screenCamera->WorldToScreenPoint(menu.Position());
    EXPECT_NEAR(pixels.x, 1000.0f - 100.0f, 1e-2f) << "one unit (100 pixels) in from the right edge";
    EXPECT_NEAR(pixels.y, 1600.0f - 50.0f, 1e-2f);

    // A world object anchored follows the main camera instead.
    SceneObject& worldMark = world.CreateObject("Mark");
    worldMark.AddComponent<ScreenAnchor>(ScreenAnchor::UpperLeft);
    world.Advance(LayerFrame);
    ExpectNear(worldMark.Position(), {-1.25f, 2.0f, 0.0f}, "pinned to the main camera's corner");
}

TEST_F(ScreenScene, AnAnchorBelowAnotherIsPlacedAfterItsParent)
{
    SceneObject& panel = world.CreateObject("Panel");
    panel.SetLayer(Layer::Screen);
    SceneObject& badge = panel.CreateChild("Badge");
    badge.AddComponent<ScreenAnchor>(ScreenAnchor::LowerLeft, glm::vec2{1.0f, 1.0f});
    panel.AddComponent<ScreenAnchor>(ScreenAnchor::Top); // added later, placed first
    panel.SetLocalScale(glm::vec3{2.0f});
    world.Advance(LayerFrame);
    ExpectNear(panel.Position(), {0.0f, 10.0f, 0.0f}, "panel");
    ExpectNear(badge.Position(), {-4.0f, -9.0f, 0.0f}, "badge");
    world.Advance(LayerFrame);
    ExpectNear(badge.Position(), {-4.0f, -9.0f, 0.0f}, "badge, a frame later");
}

// A button that counts its presses, and a board underneath that counts the presses that reach it.
struct Pressed : Engine::Behaviour
{
    using Behaviour::Behaviour;
    void OnPointerDown() override { ++presses; }
    int presses = 0;
};

struct ButtonOverBoard : ScreenScene
{
    ButtonOverBoard()
    {
        SceneObject& boardObject = world.CreateObject("PuzzleGame (0)");
        boardObject.AddComponent<Engine::BoxCollider>(glm::vec3{0.0f}, glm::vec3{20, 20, 0});
        board = &boardObject.AddComponent<Pressed>();
        // Two by two screen units around the centre: pixels 400..600 by 900..1100.
        SceneObject& buttonObject = world.CreateObject("Button");
        buttonObject.SetLayer(Layer::Screen);
        buttonObject.AddComponent<Engine::BoxCollider>(glm::vec3{0.0f}, glm::vec3{2, 2, 0});
        button = &buttonObject.AddComponent<Pressed>();

        swipe.MinimumDistanceCm = 0.5f;
        swipe.MaximumTouches = 10;
        swipe.Recognized.Subscribe([this](const Engine::Swipe&) { ++swipes; });
        pan.Moved.Subscribe([this](const Engine::Pan&) { ++pans; });
        tap.Recognized.Subscribe([this](const Engine::Tap&) { ++taps; });
        world.Gestures().Register(swipe);
        world.Gestures().Register(pan);
        world.Gestures().Register(tap);
    }

    void Push(PointerPhase phase, glm::vec2 at, std::int64_t id = Engine::PointerEvent::MouseId)
    {
        world.Input().PushPointer({id, phase, at});
    }
    // A swipe of 300 pixels to the right over three frames.
    void SwipeFrom(glm::vec2 start)
    {
        Push(PointerPhase::Down, start);
        world.Advance(LayerFrame);
        Push(PointerPhase::Move, start + glm::vec2{150, 0});
        world.Advance(LayerFrame);
        Push(PointerPhase::Up, start + glm::vec2{300, 0});
        world.Advance(LayerFrame);
    }

    Pressed* board = nullptr;
    Pressed* button = nullptr;
    Engine::SwipeRecognizer swipe;
    Engine::PanRecognizer pan;
    Engine::TapRecognizer tap;
    int swipes = 0;
    int pans = 0;
    int taps = 0;
};

TEST_F(ButtonOverBoard, APressOnTheInterfaceGoesToItsButtonAndIsNoGesture)
{
    SwipeFrom({500, 1000});
    EXPECT_EQ(button->presses, 1);
    EXPECT_EQ(board->presses, 0) << "the board underneath does not hear of it";
    EXPECT_EQ(swipes, 0);
    EXPECT_EQ(pans, 0);
    EXPECT_EQ(taps, 0);

    // The next touch, off the button, is the board's again.
    SwipeFrom({200, 1000});
    EXPECT_EQ(button->presses, 1);
    EXPECT_EQ(board->presses, 1);
    EXPECT_EQ(swipes, 1);
    EXPECT_GT(pans, 0);

    // A tap on the button is no tap for the level list either.
    Push(PointerPhase::Down, {550, 1050});
    world.Advance(LayerFrame);
    Push(PointerPhase::Up, {550, 1050});
    world.Advance(LayerFrame);
    EXPECT_EQ(button->presses, 2);
    EXPECT_EQ(taps, 0);
}

TEST_F(ButtonOverBoard, OnlyTheTouchThatPressedTheButtonIsTakenFromTheRecognizers)
{
    // In one frame: a press on the button and its release, then a swipe on the board by the
    // same pointer.
    Push(PointerPhase::Down, {500, 1000});
    Push(PointerPhase::Up, {500, 1000});
    Push(PointerPhase::Down, {100, 300});
    Push(PointerPhase::Move, {250, 300});
    Push(PointerPhase::Up, {400, 300});
    world.Advance(LayerFrame);
    EXPECT_EQ(button->presses, 1);
    EXPECT_EQ(board->presses, 1);
    EXPECT_EQ(swipes, 1);

    // A second finger that goes down on the board while the button is held is no press (it is
    // not the primary pointer), but the recognizers see it, and only it: the button's finger
    // travels without making a swipe, and the second finger's touch is a clean tap.
    Push(PointerPhase::Down, {500, 1000}, 1);
    world.Advance(LayerFrame);
    Push(PointerPhase::Down, {100, 300}, 2);
    Push(PointerPhase::Move, {800, 1000}, 1);
    world.Advance(LayerFrame);
    Push(PointerPhase::Up, {900, 1000}, 1);
    Push(PointerPhase::Up, {100, 300}, 2);
    world.Advance(LayerFrame);
    EXPECT_EQ(button->presses, 2);
    EXPECT_EQ(board->presses, 1);
    EXPECT_EQ(swipes, 1);
    EXPECT_EQ(taps, 1);
}

TEST_F(ButtonOverBoard, APressAfterALostReleaseIsAGestureAgain)
{
    Push(PointerPhase::Down, {500, 1000});
    world.Advance(LayerFrame);
    // The button's release never came; the same pointer swipes on the board.
    Push(PointerPhase::Down, {200, 1000});
    world.Advance(LayerFrame);
    Push(PointerPhase::Move, {350, 1000});
    world.Advance(LayerFrame);
    Push(PointerPhase::Up, {500, 1000});
    world.Advance(LayerFrame);
    EXPECT_EQ(button->presses, 1);
    EXPECT_EQ(swipes, 1);
}

TEST_F(ButtonOverBoard, WithoutAScreenCameraTheInterfaceIsNotHit)
{
    Engine::RaycastHit hit;
    EXPECT_TRUE(world.RaycastFromScreen({500, 1000}, Engine::Physics::Infinity, hit, Layer::Screen));
    EXPECT_EQ(&hit.Collider->Owner(), &button->Owner());
    EXPECT_TRUE(world.RaycastFromScreen({500, 1000}, Engine::Physics::Infinity, hit));
    EXPECT_EQ(&hit.Collider->Owner(), &board->Owner()) << "the world's rays pass through the interface";

    screenCamera->SetEnabled(false);
    SwipeFrom({500, 1000});
    EXPECT_EQ(button->presses, 0);
    EXPECT_EQ(board->presses, 1);
    EXPECT_EQ(swipes, 1);
}

} // namespace
