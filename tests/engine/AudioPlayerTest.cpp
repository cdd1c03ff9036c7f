/*
 * Checks when and how the audio player starts, changes and stops sounds, using a silent backend
 * that keeps a list of events in place of making noise. Tests ask the player for one-shots or
 * loops, advance the world frame by frame so that delays run out, and then read the events. The
 * backend has to outlive the world, because destroying the world's player still sends stop events
 * to it.
 */
#include "engine/audio/AudioPlayer.h"

#include "TestNames.h"
#include "engine/World.h"
#include "engine/audio/SilentAudioBackend.h"

#include <cmath>
#include <gtest/gtest.h>

namespace Engine
{
namespace
{

using Kind = AudioEvent::Kind;

class AudioPlayerTest : public ::testing::Test
{
protected:
    // Frames of 1/64 s: exact in binary, so times compare exactly.
    static constexpr float Frame = 1.0f / 64.0f;

    // Runs whole frames, rounding to the nearest: 0.5 s is 32 frames and 0.25 s less a frame is
    // 15. Stepping frame by frame lets a sound start at its own time within a long advance.
    void Advance(float seconds)
    {
        for (int frames = static_cast<int>(std::lround(seconds / Frame)); frames > 0; --frames)
            _world.Advance(Frame);
    }

    SilentAudioBackend _backend; // outlives the world and its player
    World _world;
    // Members are initialised in the order they are declared, so the backend and the world must
    // stay above this line.
    AudioPlayer& _player = _world.AddSystem<AudioPlayer>(_backend);
    const AudioClip _hop{"ArcMoveHigh", 0.5f};
    const AudioClip _music{"Ambient02", 60.0f};
};

TEST_F(AudioPlayerTest, AOneShotStartsInTheFirstFrameThatReachesItsDelay)
{
    Advance(0.5f);
    // Asked for at 0.5 s with a delay of 0.25 s, so it is due at 0.75 s. The last argument is the
    // place in the clip to start from, not a time to wait.
    _player.PlayOneShot(_hop, 0.3f, 0.25f, 0.125f);
    EXPECT_EQ(_backend.Events().size(), 0u);
    // Stops at 47/64 s, one frame short of the due time, to show that the sound does not start
    // early.
    Advance(0.25f - Frame);
    EXPECT_EQ(_backend.Events().size(), 0u);
    Advance(Frame);
    ASSERT_EQ(_backend.Events().size(), 1u);
    EXPECT_EQ(_backend.Events()[0], (AudioEvent{Kind::Start, 0.75, 1, "ArcMoveHigh", 0.3f, 0.125f, false}));
    EXPECT_EQ(_player.PendingCount(), 0u);
}

// The world is never advanced here, so both sounds must have started inside the call; a negative
// delay counts as none.
TEST_F(AudioPlayerTest, WithoutDelayASoundStartsInTheCall)
{
    _player.PlayOneShot(_hop, 1.0f);
    _player.PlayOneShot(_hop, 1.0f, -3.0f);
    EXPECT_EQ(_backend.StartCount("ArcMoveHigh"), 2u);
}

// Queued out of order on purpose. The two sounds due at 0.25 s must keep the order of their calls.
TEST_F(AudioPlayerTest, SoundsStartInTheOrderOfTheirTimes)
{
    _player.PlayOneShot(AudioClip{"late", 1.0f}, 1.0f, 0.5f);
    _player.PlayOneShot(AudioClip{"early", 1.0f}, 1.0f, 0.25f);
    _player.PlayOneShot(AudioClip{"early too", 1.0f}, 1.0f, 0.25f);
    Advance(1.0f);
    const auto starts = _backend.Starts();
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_EQ(starts[0].Clip, "early");
    EXPECT_EQ(starts[1].Clip, "early too");
    EXPECT_EQ(starts[2].Clip, "late");
    // The start carries the time of its frame, 0.5 s, not the 1.0 s at which the advance ended.
    EXPECT_EQ(starts[2].Time, 0.5);
}

// One request and what should reach the backend, measured against the 0.5 s clip of the fixture.
struct Clamping
{
    float Volume;
    float StartTime;
    float ExpectedVolume;
    float ExpectedStart; // < 0: not played at all
};

class AudioClampTest : public AudioPlayerTest, public ::testing::WithParamInterface<Clamping>
{
};

TEST_P(AudioClampTest, VolumesAndStartTimesAreKeptToTheClip)
{
    const Clamping& c = GetParam();
    _player.PlayOneShot(_hop, c.Volume, 0.0f, c.StartTime);
    const auto starts = _backend.Starts();
    if (c.ExpectedStart < 0.0f)
    {
        EXPECT_TRUE(starts.empty());
        return;
    }
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].Volume, c.ExpectedVolume);
    EXPECT_EQ(starts[0].StartTime, c.ExpectedStart);
}

// Volumes are kept to 0 to 1, and NaN becomes 0 but the sound still starts. A negative start time
// becomes 0. Starting at 0.5, exactly the clip's length, already plays nothing.
INSTANTIATE_TEST_SUITE_P(Values, AudioClampTest,
                         ::testing::Values(Clamping{0.3f, 0.0f, 0.3f, 0.0f}, Clamping{1.5f, 0.0f, 1.0f, 0.0f},
                                           Clamping{-1.0f, 0.0f, 0.0f, 0.0f}, Clamping{NAN, 0.0f, 0.0f, 0.0f},
                                           Clamping{1.0f, -2.0f, 1.0f, 0.0f},
                                           Clamping{1.0f, 0.25f, 1.0f, 0.25f},
                                           Clamping{1.0f, 0.5f, 1.0f, -1.0f},
                                           Clamping{1.0f, 9.0f, 1.0f, -1.0f}),
                         [](const ::testing::TestParamInfo<Clamping>& param)
                         {
                             // The names must be unique within the suite, so two cases may not
                             // share both volume and start time.
                             return "volume_" + TestNames::FromNumber(param.param.Volume) + "_from_" +
                                    TestNames::FromNumber(param.param.StartTime);
                         });

TEST_F(AudioPlayerTest, ALoopingSourceTakesVolumeChangesBeforeAndWhileItPlays)
{
    AudioSource music = _player.PlayLooping(_music, 0.0f, 0.5f, 32.0f);
    // A source counts as playing from the call on, even while its delay is still running.
    EXPECT_TRUE(music.IsPlaying());
    music.SetVolume(0.1f); // during the delay: nothing to tell the backend yet
    EXPECT_TRUE(_backend.Events().empty());
    Advance(0.5f);
    ASSERT_EQ(_backend.Events().size(), 1u);
    EXPECT_EQ(_backend.Events()[0], (AudioEvent{Kind::Start, 0.5, 1, "Ambient02", 0.1f, 32.0f, true}));

    music.SetVolume(0.2f);
    // Clamped to 1 before it reaches the backend, as the third event shows.
    music.SetVolume(7.0f);
    EXPECT_EQ(music.Volume(), 1.0f);
    music.Stop();
    music.SetVolume(0.5f); // stopped: ignored
    EXPECT_FALSE(music.IsPlaying());
    EXPECT_EQ(music.Volume(), 0.0f);
    // One start, two volume changes and one stop: the changes made during the delay and after the
    // stop add no event.
    ASSERT_EQ(_backend.Events().size(), 4u);
    EXPECT_EQ(_backend.Events()[1].Volume, 0.2f);
    EXPECT_EQ(_backend.Events()[2].Volume, 1.0f);
    EXPECT_EQ(_backend.Events()[3].What, Kind::Stop);
}

// Unlike a one-shot, which is dropped when it starts past its end, a loop wraps: 150 s into a 60 s
// clip is 30 s.
TEST_F(AudioPlayerTest, ALoopStartingPastTheEndOfItsClipWrapsAround)
{
    _player.PlayLooping(_music, 1.0f, 0.0f, 150.0f);
    ASSERT_EQ(_backend.Starts().size(), 1u);
    EXPECT_EQ(_backend.Starts()[0].StartTime, 30.0f);
}

// Copies of a source control the same sound, so stopping the copy stops the original. As the sound
// never started, not even a stop is sent.
TEST_F(AudioPlayerTest, ASourceStoppedBeforeItsDelayNeverStarts)
{
    AudioSource music = _player.PlayLooping(_music, 1.0f, 1.0f);
    AudioSource copy = music;
    copy.Stop();
    EXPECT_FALSE(music.IsPlaying());
    Advance(2.0f);
    EXPECT_TRUE(_backend.Events().empty());
}

TEST_F(AudioPlayerTest, MissingClipsAndDefaultSourcesDoNothing)
{
    _player.PlayOneShot(AudioClip{}, 1.0f);
    // A clip without content gives a source on which each call is harmless, so callers need no
    // check of their own.
    AudioSource none = _player.PlayLooping(AudioClip{}, 1.0f);
    none.SetVolume(1.0f);
    none.Stop();
    AudioSource{}.SetVolume(1.0f);
    EXPECT_FALSE(none.IsPlaying());
    EXPECT_TRUE(_backend.Events().empty());
}

TEST_F(AudioPlayerTest, TheWorldsPlayerIsFoundAndAWorldWithoutOneIsSilent)
{
    EXPECT_EQ(AudioPlayer::Find(_world), &_player);
    // Const on purpose: looking up the player must work on a world that can't be changed.
    const World silent;
    EXPECT_EQ(AudioPlayer::Find(silent), nullptr);
}

// Does without the fixture, whose world would live until after the test body. The inner block ends
// the world while the backend can still be read.
TEST(AudioPlayerLifetimeTest, LoopsStopWithThePlayer)
{
    SilentAudioBackend backend;
    {
        World world;
        AudioPlayer& player = world.AddSystem<AudioPlayer>(backend);
        player.PlayLooping(AudioClip{"Ambient01", 10.0f}, 1.0f);
        player.PlayLooping(AudioClip{"Ambient02", 10.0f}, 1.0f, 5.0f); // never started
    }
    // Only the loop that had started is stopped: its start and its stop are the two events, and
    // the one still waiting leaves none.
    ASSERT_EQ(backend.Events().size(), 2u);
    EXPECT_EQ(backend.Events()[1].What, Kind::Stop);
    EXPECT_EQ(backend.Events()[1].Clip, "Ambient01");
}

} // namespace
} // namespace Engine
