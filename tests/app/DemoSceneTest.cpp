/*
 * Runs the demo scene without a window or sound device and checks what it logs, plays and
 * requests. The fixture builds the scene on a 720 by 1280 screen and advances one frame, so each
 * test starts with the scene already running. Tests push input, advance the world by fixed frames
 * and then read the log capture, the silent backend's record or the quit flag.
 */
#include "app/DemoScene.h"

#include "engine/LogCapture.h"
#include "engine/World.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/audio/SilentAudioBackend.h"

#include <gtest/gtest.h>
#include <string>

namespace App
{
namespace
{

class DemoSceneTest : public ::testing::Test
{
protected:
    DemoSceneTest()
    {
        _world.SetScreen({720, 1280, 160.0f});
        DemoScene::Build(_world, _audio);
        _world.Advance(Frame);
    }

    // Takes frames + 2 world steps: one for the press, one per move and one for the release. From
    // x = 200 to 452 in 6 frames the moves land at 242, 284 and so on, the last exactly on `to`.
    void Stroke(glm::vec2 from, glm::vec2 to, int frames)
    {
        _world.Input().PushPointer({Engine::PointerEvent::MouseId, Engine::PointerPhase::Down, from});
        _world.Advance(Frame);
        for (int i = 1; i <= frames; ++i)
        {
            const float t = static_cast<float>(i) / static_cast<float>(frames);
            _world.Input().PushPointer(
                {Engine::PointerEvent::MouseId, Engine::PointerPhase::Move, from + (to - from) * t});
            _world.Advance(Frame);
        }
        _world.Input().PushPointer({Engine::PointerEvent::MouseId, Engine::PointerPhase::Up, to});
        _world.Advance(Frame);
    }

    bool Logged(const std::string& start) const
    {
        for (const Engine::LogEntry& entry : _log.Entries())
        {
            // rfind with position 0 can match only at the beginning, so this is a prefix test and
            // text after `start` is allowed.
            if (entry.Level == Engine::LogLevel::Info && entry.Text.rfind(start, 0) == 0)
            {
                return true;
            }
        }
        return false;
    }

    static constexpr float Frame = 1.0f / 60.0f;
    // Declaration order matters: _audio's initialiser uses _world and _backend, and the world is
    // destroyed before the backend and the log it may still use.
    Engine::LogCapture _log;
    Engine::SilentAudioBackend _backend;
    Engine::World _world;
    Engine::AudioPlayer& _audio = _world.AddSystem<Engine::AudioPlayer>(_backend);
};

TEST_F(DemoSceneTest, SwipesAndTapsAreRecognisedLoggedAndHeard)
{
    // 160 dpi: 1 cm is 63 pixels. A quick 4 cm stroke to the right, then a short one upwards.
    Stroke({200.0f, 600.0f}, {452.0f, 600.0f}, 6);
    EXPECT_TRUE(Logged("Swipe Right from (200, 600) to (452, 600)"));
    Stroke({300.0f, 300.0f}, {300.0f, 400.0f}, 3);
    EXPECT_TRUE(Logged("Swipe Up from (300, 300) to (300, 400)"));
    // About 2.2 pixels of travel, well under a millimetre at this density, still counts as a tap
    // and is logged where it was released.
    Stroke({500.0f, 500.0f}, {502.0f, 501.0f}, 1);
    EXPECT_TRUE(Logged("Tap at (502, 501)"));
    // Pushes of short strokes sound high, long ones low; the tap pops.
    EXPECT_EQ(_backend.StartCount("MovePushMid"), 1u);
    // The upward stroke is 100 pixels, about 1.6 cm, against 4 cm for the one to the right.
    EXPECT_EQ(_backend.StartCount("MovePushHigh"), 1u);
    EXPECT_EQ(_backend.StartCount("NodeEnter"), 1u);
}

TEST_F(DemoSceneTest, TheMusicStartsThirtyTwoSecondsInAndFadesIn)
{
    const auto starts = _backend.Starts();
    ASSERT_FALSE(starts.empty());
    EXPECT_EQ(starts[0].Clip, "Ambient02");
    EXPECT_TRUE(starts[0].Loop);
    EXPECT_EQ(starts[0].StartTime, 32.0f);
    EXPECT_EQ(starts[0].Volume, 0.0f);
    // 240 frames of 1/60 second, so four seconds for the fade to finish.
    for (int frame = 0; frame < 4 * 60; ++frame)
    {
        _world.Advance(Frame);
    }
    // Starts below any real volume, so the first event passes; if no event matched, the final
    // check would fail on -1.
    float last = -1.0f;
    for (const Engine::AudioEvent& event : _backend.Events())
    {
        // Only the music's own voice is followed, as other sounds may set volumes too.
        if (event.What == Engine::AudioEvent::Kind::Volume && event.Voice == starts[0].Voice)
        {
            EXPECT_GE(event.Volume, last); // rises, never dips
            last = event.Volume;
        }
    }
    EXPECT_FLOAT_EQ(last, 0.2f);
    EXPECT_EQ(_backend.StartCount("GameStart"), 1u);
}

TEST_F(DemoSceneTest, TheBackKeyQuits)
{
    EXPECT_FALSE(_world.QuitRequested());
    _world.Input().PushKey(Engine::Key::Back, true);
    _world.Advance(Frame);
    EXPECT_TRUE(_world.QuitRequested());
}

} // namespace
} // namespace App
