/*
 * Checks three pieces of view control against a simulated clock: the camera's zoom, the key that
 * quits, and the frame-time label. The zoom tests put a camera into a fresh world, ask
 * CameraScript for a zoom and then run frames to chosen moments, reading the size before, during
 * and after the tween. A zoom is a tween of the world's TweenSystem that first waits the level
 * delay, so expected times are that delay plus a share of the duration. RunUntil takes a moment on
 * the world's clock, while RunFor takes a length of time.
 */
#include "ViewTestWorld.h"
#include "engine/LogCapture.h"
#include "engine/camera/Camera.h"
#include "engine/tween/TweenSystem.h"
#include "view/control/CameraScript.h"
#include "view/control/FpsCounter.h"
#include "view/control/GameController.h"
#include "view/control/GameDef.h"

#include <array>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace
{

using Engine::EaseType;
using View::Control::CameraScript;
using View::Control::GameDef;

// Sizes in the middle of a zoom are checked to within a frame of 1/128 s of a zoom of 10 units/s.
constexpr float InFlight = 0.1f;

// A main camera at size 10 on a screen of 500 × 1000 pixels: a view of 10 × 20 world units.
Engine::Camera& AddCamera(Engine::World& world, float size = 10.0f)
{
    // The orthographic size is half the height of the view, so size 10 gives a height of 20, and
    // the aspect of 500 / 1000 gives a width of 10. On this screen the width of the view always
    // equals the size.
    world.SetScreen({500, 1000, 160.0f});
    Engine::SceneObject& object = world.CreateObject("Main Camera");
    object.SetTag(Engine::Camera::MainCameraTag);
    object.SetLocalPosition({3.0f, 1.0f, -10.0f});
    Engine::Camera& camera = object.AddComponent<Engine::Camera>();
    camera.SetOrthographicSize(size);
    return camera;
}

TEST(CameraScript, MeasuresTheView)
{
    ViewTest::TestWorld scene;
    Engine::Camera& camera = AddCamera(scene.world);
    const glm::vec2 view = CameraScript::CameraDimensions(scene.world);
    EXPECT_NEAR(view.x, 10.0f, 1e-4f);
    EXPECT_NEAR(view.y, 20.0f, 1e-4f);
    camera.SetOrthographicSize(2.5f);
    // The roll must not change the result: the view is measured along the camera's own axes, 2.5 ×
    // 5, not as the larger upright box around the turned rectangle.
    camera.Owner().SetLocalEulerAngles({0.0f, 0.0f, 30.0f});
    const glm::vec2 turned = CameraScript::CameraDimensions(scene.world);
    EXPECT_NEAR(turned.x, 2.5f, 1e-4f);
    EXPECT_NEAR(turned.y, 5.0f, 1e-4f);
}

// One fit: the content's dimensions, the margin added to them, the share of the view they may take
// on each axis, and the orthographic size expected from a camera that stands at size 10.
struct FitCase
{
    std::string name;
    glm::vec2 dimensions;
    glm::vec2 margin;
    glm::vec2 scaleRatio;
    float zoom;
    friend void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }
};

class CameraZoomToFit : public testing::TestWithParam<FitCase>
{
};

// The current size is scaled by the larger of the two ratios of needed length to allowed length,
// so content that fits the tighter axis also fits the other one.
TEST_P(CameraZoomToFit, TheTighterAxisDecides)
{
    const FitCase& c = GetParam();
    ViewTest::TestWorld scene;
    AddCamera(scene.world);
    EXPECT_NEAR(CameraScript::CameraZoomToFit(scene.world, c.dimensions, c.margin, c.scaleRatio), c.zoom,
                1e-4f);
}

// WidthDecides needs 6 + 2 of 10 and 4 + 3 of 20, that is 0.8 against 0.35, so the size is 10 ×
// 0.8 = 8. With shares of 0.9 and 0.5 the same content needs 8 / 9 against 7 / 10, and the width
// still decides. A share of zero would mean a division by zero, so the zoom stays at 10.
INSTANTIATE_TEST_SUITE_P(
    Cases, CameraZoomToFit,
    testing::Values(FitCase{"WidthDecides", {6, 4}, {2, 3}, {1, 1}, 8.0f},
                    FitCase{"HeightDecides", {2, 30}, {0, 2}, {1, 1}, 16.0f},
                    FitCase{"AShareOfTheView", {6, 4}, {2, 3}, {0.9f, 0.5f}, 8.0f / 0.9f},
                    FitCase{"AShareOfTheHeightDecides", {1, 8}, {1, 2}, {1, 0.5f}, 10.0f},
                    FitCase{"NoShareKeepsTheZoom", {6, 4}, {2, 3}, {0, 1}, 10.0f}),
    [](const testing::TestParamInfo<FitCase>& param) { return param.param.name; });

TEST(CameraScript, AZoomStartsAfterTheLevelDelay)
{
    ViewTest::TestWorld scene;
    Engine::Camera& camera = AddCamera(scene.world);
    const Engine::TweenId id = CameraScript::ZoomCamera(scene.world, 5.0f, 1.0f, EaseType::Linear);
    EXPECT_EQ(CameraScript::ZoomId(scene.world), id);
    // With a delay of 0.2 s the size has not moved at 0.19. At 0.7 half of the one second has
    // passed, giving 7.5, and 1.21 lies just after the end at 1.2.
    scene.RunUntil(0.19);
    EXPECT_EQ(camera.OrthographicSize(), 10.0f);
    scene.RunUntil(0.7);
    EXPECT_NEAR(camera.OrthographicSize(), 7.5f, InFlight);
    scene.RunUntil(1.21);
    EXPECT_EQ(camera.OrthographicSize(), 5.0f);
    EXPECT_FALSE(Engine::TweenSystem::Of(scene.world).IsRunning(id));

    // The delay is read at each zoom.
    GameDef::GetMutable(scene.world).LevelDelay = 0.5f;
    // RunUntil counts from the start of the world, so the second zoom is timed from here. It waits
    // until t0 + 0.5, and at t0 + 1.0 it is halfway from 5 to 9.
    const double t0 = scene.Now();
    CameraScript::ZoomCamera(scene.world, 9.0f, 1.0f, EaseType::Linear);
    scene.RunUntil(t0 + 0.49);
    EXPECT_EQ(camera.OrthographicSize(), 5.0f);
    scene.RunUntil(t0 + 1.0);
    EXPECT_NEAR(camera.OrthographicSize(), 7.0f, InFlight);
}

TEST(CameraScript, ANewZoomStopsTheRunningOneWhereItStands)
{
    ViewTest::TestWorld scene;
    Engine::Camera& camera = AddCamera(scene.world);
    const Engine::TweenId first = CameraScript::ZoomCamera(scene.world, 0.0f, 1.0f, EaseType::Linear);
    scene.RunUntil(0.7);
    // The exact size is kept because frames need not land on 0.7 precisely, and the checks below
    // compare with the place where the first zoom really stopped.
    const float stopped = camera.OrthographicSize();
    ASSERT_NEAR(stopped, 5.0f, InFlight);

    const Engine::TweenId second = CameraScript::ZoomCamera(scene.world, 10.0f, 1.0f, EaseType::Linear);
    Engine::TweenSystem& tweens = Engine::TweenSystem::Of(scene.world);
    EXPECT_FALSE(tweens.IsRunning(first));
    EXPECT_TRUE(tweens.IsRunning(second));
    // The second zoom was requested near 0.7, so it waits until about 0.9, is halfway at 1.4 and
    // has ended before 2.0.
    scene.RunUntil(0.89);
    EXPECT_EQ(camera.OrthographicSize(), stopped) << "the second waits its delay where the first stopped";
    scene.RunUntil(1.4);
    EXPECT_NEAR(camera.OrthographicSize(), stopped + (10.0f - stopped) / 2.0f, InFlight);
    scene.RunUntil(2.0);
    EXPECT_EQ(camera.OrthographicSize(), 10.0f);
}

TEST(CameraScript, AZoomRequestedDuringTheDelayOfAnotherReplacesIt)
{
    ViewTest::TestWorld scene;
    Engine::Camera& camera = AddCamera(scene.world);
    CameraScript::ZoomCamera(scene.world, 0.0f, 1.0f, EaseType::Linear);
    // The first zoom is still waiting here and has not moved the camera. The second starts from
    // size 10 at about 0.3 and is halfway to 20 at 0.8; a surviving first zoom would pull the size
    // towards 0 from 0.2 on.
    scene.RunUntil(0.1);
    CameraScript::ZoomCamera(scene.world, 20.0f, 1.0f, EaseType::Linear);
    scene.RunUntil(0.8);
    EXPECT_NEAR(camera.OrthographicSize(), 15.0f, InFlight);
}

TEST(CameraScript, FitsOverTheAppearTimeUnlessGivenATime)
{
    ViewTest::TestWorld scene;
    Engine::Camera& camera = AddCamera(scene.world);
    // This value serves as the duration when the call names none: after the delay of 0.2 s, one of
    // the two seconds has passed at 1.2, so the size is halfway from 10 to 8.
    GameDef::GetMutable(scene.world).WaveInMoveDelayStart = 2.0f;
    CameraScript::FitToDimensions(scene.world, {6, 4}, {2, 3}, EaseType::Linear);
    scene.RunUntil(1.2);
    EXPECT_NEAR(camera.OrthographicSize(), 9.0f, InFlight);
    scene.RunUntil(2.21);
    EXPECT_NEAR(camera.OrthographicSize(), 8.0f, 1e-4f);

    // From size 8 the view is 8 × 16: (14, 13) needs 8 × 14 / 8.
    const double t0 = scene.Now();
    // The explicit time replaces the two seconds, but the delay still applies, so the zoom ends at
    // t0 + 0.7.
    CameraScript::FitToDimensions(scene.world, {12, 10}, {2, 3}, 0.5f, EaseType::Linear);
    scene.RunUntil(t0 + 0.71);
    EXPECT_NEAR(camera.OrthographicSize(), 14.0f, 1e-4f);
}

TEST(CameraScript, EveryWorldKeepsItsOwnZoom)
{
    ViewTest::TestWorld first;
    ViewTest::TestWorld second;
    Engine::Camera& firstCamera = AddCamera(first.world);
    Engine::Camera& secondCamera = AddCamera(second.world);
    Engine::TweenSystem& firstTweens = Engine::TweenSystem::Of(first.world);
    Engine::TweenSystem& secondTweens = Engine::TweenSystem::Of(second.world);

    const Engine::TweenId firstZoom = CameraScript::ZoomCamera(first.world, 4.0f, 1.0f, EaseType::Linear);
    // The second world's first tween has the same number as the first world's zoom.
    float other = 0.0f;
    // Tween numbers are unique within one world only. If the running zoom were remembered outside
    // its world, the next zoom in the second world would take this tween for the old zoom and
    // cancel it.
    const Engine::TweenId unrelated =
        secondTweens.Value(nullptr, 0.0f, 1.0f, 1.0f, [&other](float v) { other = v; });
    ASSERT_EQ(unrelated, firstZoom);
    EXPECT_FALSE(CameraScript::ZoomId(second.world).IsValid());

    const Engine::TweenId secondZoom = CameraScript::ZoomCamera(second.world, 6.0f, 1.0f, EaseType::Linear);
    EXPECT_TRUE(secondTweens.IsRunning(unrelated)) << "a zoom cancels only its own world's zoom";
    EXPECT_TRUE(firstTweens.IsRunning(firstZoom));
    EXPECT_EQ(CameraScript::ZoomId(first.world), firstZoom);
    EXPECT_EQ(CameraScript::ZoomId(second.world), secondZoom);

    first.RunFor(1.5f);
    second.RunFor(1.5f);
    EXPECT_EQ(firstCamera.OrthographicSize(), 4.0f);
    EXPECT_EQ(secondCamera.OrthographicSize(), 6.0f);
    EXPECT_EQ(other, 1.0f);
}

TEST(CameraScript, WithoutACameraNothingHappensButAWarning)
{
    // Three calls give three warnings: the fit must not warn twice, once for measuring and once
    // for zooming, and the second of running frames must add none.
    Engine::LogCapture log;
    ViewTest::TestWorld scene;
    EXPECT_EQ(CameraScript::CameraDimensions(scene.world), glm::vec2(0.0f));
    EXPECT_FALSE(CameraScript::ZoomCamera(scene.world, 3.0f, 1.0f, EaseType::Linear).IsValid());
    EXPECT_FALSE(CameraScript::FitToDimensions(scene.world, {1, 1}, {1, 1}, EaseType::Linear).IsValid());
    scene.RunFor(1.0f);
    EXPECT_EQ(log.Entries().size(), 3u);
}

TEST(CameraScript, AZoomEndsWithItsCamera)
{
    ViewTest::TestWorld scene;
    Engine::Camera& camera = AddCamera(scene.world);
    const Engine::TweenId id = CameraScript::ZoomCamera(scene.world, 3.0f, 1.0f, EaseType::Linear);
    scene.RunFor(0.5f);
    // The camera goes while its zoom is under way, at 0.5 of 1.2 s. The tween has to end with it,
    // and the last run goes past the planned end to show that nothing still uses the destroyed
    // camera.
    scene.world.Destroy(camera.Owner());
    scene.RunFor(0.1f);
    EXPECT_FALSE(Engine::TweenSystem::Of(scene.world).IsRunning(id));
    scene.RunFor(1.0f);
}

struct KeyCase
{
    std::string name;
    Engine::Key key;
    bool quits;
    friend void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }
};

class GameControllerKeys : public testing::TestWithParam<KeyCase>
{
};

TEST_P(GameControllerKeys, OnlyTheBackKeyQuits)
{
    const KeyCase& c = GetParam();
    ViewTest::TestWorld scene;
    scene.world.CreateObject("Game").AddComponent<View::Control::GameController>();
    // Running without input first shows that the controller does not ask to quit by itself.
    scene.RunFor(0.5f);
    EXPECT_FALSE(scene.world.QuitRequested());
    scene.world.Input().PushKey(c.key, true);
    scene.world.Advance(ViewTest::Step);
    EXPECT_EQ(scene.world.QuitRequested(), c.quits);
}

INSTANTIATE_TEST_SUITE_P(Keys, GameControllerKeys,
                         testing::Values(KeyCase{"Escape", Engine::Key::Back, true},
                                         KeyCase{"Space", Engine::Key::Space, false},
                                         KeyCase{"Return", Engine::Key::Return, false}),
                         [](const testing::TestParamInfo<KeyCase>& param) { return param.param.name; });

struct FpsCase
{
    std::string name;
    float deltaTime;
    std::string text;
    friend void PrintTo(const FpsCase& c, std::ostream* os) { *os << c.name; }
};

class FpsCounterFormat : public testing::TestWithParam<FpsCase>
{
};

TEST_P(FpsCounterFormat, ShowsMillisecondsAndFrames)
{
    const FpsCase& c = GetParam();
    // The caller supplies the memory for the text, so the buffer has to live until the comparison
    // is done.
    std::array<char, 64> buffer{};
    EXPECT_EQ(View::Control::FpsCounter::Format(c.deltaTime, buffer), c.text);
}

// The frame rate is the rounded inverse of the time: 1 / 2.0 = 0.5 becomes 1 fps. The milliseconds
// keep one decimal, so 0.977 ms shows as 1.0.
INSTANTIATE_TEST_SUITE_P(Cases, FpsCounterFormat,
                         testing::Values(FpsCase{"Fifty", 0.02f, "20.0 ms (50 fps)"},
                                         FpsCase{"OneDecimal", 0.0625f, "62.5 ms (16 fps)"},
                                         FpsCase{"ManyFrames", 1.0f / 1024.0f, "1.0 ms (1024 fps)"},
                                         FpsCase{"HalvesRoundUp", 2.0f, "2000.0 ms (1 fps)"},
                                         FpsCase{"ASlowFrame", 1.0f / 3.0f, "333.3 ms (3 fps)"}),
                         [](const testing::TestParamInfo<FpsCase>& param) { return param.param.name; });

TEST(FpsCounter, SmoothsTheFrameTimeIntoAScreenLabel)
{
    ViewTest::TestWorld scene;
    scene.world.SetScreen({1000, 1999, 160.0f});
    const auto& counter = scene.world.CreateObject("Fps").AddComponent<View::Control::FpsCounter>();
    scene.world.Advance(0.02f);
    // Each frame moves the smoothed time a tenth of the way to the measured one, starting from
    // zero: 0.02 × 0.1 = 0.002, then 0.002 + 0.018 × 0.1 = 0.0038.
    EXPECT_FLOAT_EQ(counter.DeltaTime(), 0.002f);
    scene.world.Advance(0.02f);
    EXPECT_FLOAT_EQ(counter.DeltaTime(), 0.0038f);

    const auto labels = scene.world.Gui().Labels();
    ASSERT_EQ(labels.size(), 1u);
    const Engine::GuiLabel& label = labels[0];
    EXPECT_EQ(label.Text, "3.8 ms (263 fps)");
    EXPECT_EQ(label.Rect.X, 480.0f);
    EXPECT_EQ(label.Rect.Y, 48.0f);
    EXPECT_EQ(label.Rect.Width, 1000.0f);
    // The height is 2% of the screen's 1999 pixels. The font size matches 4% of them, 79.96, with
    // the fraction dropped, which a round screen height would not reveal.
    EXPECT_FLOAT_EQ(label.Rect.Height, 39.98f);
    EXPECT_EQ(label.Style.FontSize, 79);
    EXPECT_EQ(label.Style.Alignment, Engine::TextAlignment::UpperLeft);
    EXPECT_EQ(label.Style.TextColor, Engine::Color(0.0f, 0.0f, 0.5f, 1.0f));

    scene.world.AdvanceFor(2.0f, 0.05f);
    // After 40 frames the remaining gap is 0.0462 × 0.9^40, about 0.0007, well within the
    // tolerance.
    EXPECT_NEAR(counter.DeltaTime(), 0.05f, 0.002f);
}

} // namespace
