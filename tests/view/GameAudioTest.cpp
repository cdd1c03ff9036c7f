/*
 * Runs the game's audio component and the board's forwarder in a world whose audio player reports
 * to a silent backend, then checks the events the backend recorded. A call on the forwarder passes
 * through the audio component and the player before it shows up there as an event. Time moves only
 * when a test advances the world, so fades and delays are counted in fixed frames. The music and
 * sound switches live in a preference folder, which lets one test build two scenes in a row and
 * see what the second reads back.
 */
#include "view/control/GameAudio.h"

#include "SceneClips.h"
#include "engine/LogCapture.h"
#include "engine/World.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/prefs/PreferenceStore.h"
#include "view/control/GameBoardAudio.h"
#include "view/control/GameClip.h"
#include "view/control/GameDef.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{

namespace fs = std::filesystem;
using Engine::AudioEvent;
using View::Control::GameAudio;
using View::Control::GameBoardAudio;
using View::Control::GameClip;
using View::Control::MusicClip;

// A power of two, so the frame length and its sums are exact in binary: one second is exactly 64
// frames and no rounding builds up in the expected times.
constexpr float AudioFrame = 1.0f / 64.0f;

using ViewTest::EffectNames;

// One run of the game: a world with a silent backend and the game's audio on a preference store in
// the test's data folder. Two scenes on the same folder are a restart.
struct Scene
{
    explicit Scene(const fs::path& folder) : preferences(folder)
    {
        // The definitions have to exist before anything reads them, because GameDef::Get throws in
        // a world without them.
        world.CreateObject("Definitions").AddComponent<View::Control::GameDef>();
        world.AddSystem<Engine::AudioPlayer>(backend);
        Engine::SceneObject& object = world.CreateObject("Audio");
        object.SetTag(std::string(GameAudio::Tag));
        audio = &object.AddComponent<GameAudio>(preferences, ViewTest::MusicClips(), ViewTest::EffectClips());
        board = &world.CreateObject("PuzzleGame (0)").AddComponent<GameBoardAudio>();
    }

    void Run(float seconds)
    {
        // Rounds to the nearest whole frame: 0.125 s is 8 frames, while 1.1 s would be 70.4 and
        // run as 70. Anything under half a frame runs nothing.
        for (long frames = std::lround(seconds / AudioFrame); frames > 0; --frames)
            world.Advance(AudioFrame);
    }

    // The volume the backend last heard for the music's voice.
    std::optional<float> MusicVolume() const
    {
        // Stays empty until the clip is first mentioned, so callers can tell music that was never
        // started from music at volume zero.
        std::optional<float> volume;
        for (const AudioEvent& event : backend.Events())
        {
            // Matches the clip's name only and the last event wins, so a later volume change
            // overrides the start. Other music is not followed: once Ambient01 has taken over,
            // this still gives the last value for Ambient02.
            if (event.Clip == "Ambient02")
                volume = event.Volume;
        }
        return volume;
    }

    std::vector<AudioEvent> EffectStarts() const
    {
        std::vector<AudioEvent> starts = backend.Starts();
        // The loop flag is what separates music from effects here. An effect started as a loop
        // would be dropped as well.
        std::erase_if(starts, [](const AudioEvent& event) { return event.Loop; });
        return starts;
    }

    // The order matters: members are destroyed in reverse, so the world and its components go
    // first, while the backend and the preference store they were given still exist.
    Engine::SilentAudioBackend backend;
    Engine::PreferenceStore preferences;
    Engine::World world;
    // The world owns both components. After a test destroys one of their objects, the matching
    // pointer must not be used again.
    GameAudio* audio = nullptr;
    GameBoardAudio* board = nullptr;
};

class GameAudioTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps test programs running at the same time apart, and the suite and
        // test names keep the tests of one program apart.
        std::string name =
            "tarvex-audio-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name();
        // Names of parameterized tests contain slashes, which would otherwise turn into nested
        // folders.
        std::replace(name.begin(), name.end(), '/', '_');
        _folder = fs::temp_directory_path() / name;
        // Clears what an interrupted run with the same process id may have left, since a leftover
        // switch would change the first start. A folder that does not exist is no error.
        fs::remove_all(_folder);
    }
    // Scenes are locals of the test body, so they are already gone when their folder is deleted.
    void TearDown() override { fs::remove_all(_folder); }

    std::unique_ptr<Scene> StartScene() { return std::make_unique<Scene>(_folder); }

    fs::path _folder;
};

TEST_F(GameAudioTest, FirstStartCreatesBothKeysAndFadesTheMusicIn)
{
    auto scene = StartScene();
    scene->world.Advance(AudioFrame);
    // The fallback of -1 tells a stored 0 from a missing key. The stored value is inverted: 0
    // means on and 1 means off.
    EXPECT_EQ(scene->preferences.GetInt(GameAudio::MusicStatusKey, -1), 0);
    EXPECT_EQ(scene->preferences.GetInt(GameAudio::SfxStatusKey, -1), 0);
    EXPECT_TRUE(scene->audio->MusicEnabled());
    EXPECT_TRUE(scene->audio->SfxEnabled());

    // The music is the second piece, looping from 32 s in, started silent in the first frame.
    const std::vector<AudioEvent> starts = scene->backend.Starts();
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].Clip, "Ambient02");
    EXPECT_TRUE(starts[0].Loop);
    EXPECT_EQ(starts[0].StartTime, 32.0f);
    EXPECT_EQ(starts[0].Volume, 0.0f);
    EXPECT_EQ(starts[0].Time, 0.0); // before the first frame's time has passed

    // One frame has already run, so 95 more make 96, or 1.5 s of the 3 s fade. Half of the full
    // volume 0.2 is the expected 0.1.
    scene->Run(1.5f - AudioFrame); // half way: ease-in-out sine is at one half
    EXPECT_NEAR(scene->MusicVolume().value_or(-1.0f), 0.1f, 1e-3f);
    scene->Run(1.5f);
    EXPECT_FLOAT_EQ(scene->MusicVolume().value_or(-1.0f), GameAudio::MusicVolume);
    EXPECT_FLOAT_EQ(scene->audio->MusicSource().Volume(), 0.2f);
    EXPECT_TRUE(scene->audio->MusicSource().IsPlaying());
}

TEST_F(GameAudioTest, MusicSwitchedOffDuringTheFadeStopsItAndOnAgainIsFullAtOnce)
{
    auto scene = StartScene();
    scene->Run(1.0f);
    scene->audio->SetMusicEnabled(false);
    // Read without advancing the world: the silence has to come from the call itself, not from a
    // later frame.
    EXPECT_EQ(scene->MusicVolume(), 0.0f);
    EXPECT_EQ(scene->preferences.GetInt(GameAudio::MusicStatusKey), 1);
    // Goes on to 4 s, past the 3 s at which the fade would have reached full volume.
    scene->Run(3.0f); // the fade does not come back
    EXPECT_EQ(scene->MusicVolume(), 0.0f);

    scene->audio->SetMusicEnabled(true);
    EXPECT_EQ(scene->MusicVolume(), GameAudio::MusicVolume);
    EXPECT_EQ(scene->preferences.GetInt(GameAudio::MusicStatusKey), 0);
    EXPECT_EQ(scene->backend.StartCount("Ambient02"), 1u); // the same music, never restarted
}

TEST_F(GameAudioTest, MusicSwitchedOffIsStillOffAfterARestart)
{
    {
        // The inner block ends the first scene before the folder is read again, so the value can
        // only come from storage.
        auto scene = StartScene();
        scene->Run(0.5f);
        scene->audio->SetMusicEnabled(false);
    }
    // The file holds it, as the next run reads it.
    EXPECT_EQ(Engine::PreferenceStore(_folder).GetInt(GameAudio::MusicStatusKey), 1);

    auto scene = StartScene();
    scene->world.Advance(AudioFrame);
    EXPECT_FALSE(scene->audio->MusicEnabled());
    EXPECT_TRUE(scene->audio->SfxEnabled());
    // The music starts anyway and plays on silently.
    EXPECT_EQ(scene->backend.StartCount("Ambient02"), 1u);
    scene->Run(4.0f);
    // An empty optional never equals 0, so this also fails if no event named the music.
    EXPECT_EQ(scene->MusicVolume(), 0.0f);
    EXPECT_TRUE(scene->audio->MusicSource().IsPlaying());
    // Sounds are on.
    scene->audio->Play(GameClip::MenuSelect, 0.0f, 0.3f, 0.0f);
    EXPECT_EQ(scene->backend.StartCount("MenuSelect"), 1u);
}

TEST_F(GameAudioTest, StoredSoundOffSilencesEveryEffectFromTheStartButNotTheMusic)
{
    // The store is a temporary that is gone at the end of this statement, so the scene has to find
    // the switch in the folder.
    Engine::PreferenceStore(_folder).SetInt(GameAudio::SfxStatusKey, 1);
    auto scene = StartScene();
    scene->world.Advance(AudioFrame);
    EXPECT_FALSE(scene->audio->SfxEnabled());
    for (int clip = 0; clip < View::Control::GameClipCount; ++clip)
    {
        scene->audio->Play(static_cast<GameClip>(clip), 0.0f, 1.0f, 0.0f);
        scene->board->Play(static_cast<GameClip>(clip), 0.0f, 1.0f, 0.0f);
    }
    // Long enough for the music's fade to finish, so one run shows silent effects beside music at
    // full volume.
    scene->Run(3.0f);
    EXPECT_TRUE(scene->EffectStarts().empty());
    EXPECT_FLOAT_EQ(scene->MusicVolume().value_or(-1.0f), GameAudio::MusicVolume);

    scene->audio->SetSfxEnabled(true);
    EXPECT_EQ(scene->preferences.GetInt(GameAudio::SfxStatusKey), 0);
    scene->audio->Play(GameClip::WinBoard, 0.0f, 1.0f, 0.0f);
    // One start, although WinBoard was asked for three times: the two requests made while sound
    // was off were dropped, not kept for later.
    EXPECT_EQ(scene->backend.StartCount("WinBoard"), 1u);
}

TEST_F(GameAudioTest, EffectsPlayTheirClipAtTheirVolumeDelayAndStartTime)
{
    auto scene = StartScene();
    scene->world.Advance(AudioFrame);
    // Forgets the music's start, so that the events from here on belong to the effects.
    scene->backend.Clear();
    const double now = static_cast<double>(AudioFrame);

    // Every clip by its place in the list, so the enumeration and the clip order agree.
    for (int clip = 0; clip < View::Control::GameClipCount; ++clip)
        scene->audio->Play(static_cast<GameClip>(clip), 0.0f, 0.5f, 0.0f);
    std::vector<AudioEvent> starts = scene->EffectStarts();
    // Has to stop the test on a mismatch, because the loop below indexes both lists by the same
    // number.
    ASSERT_EQ(starts.size(), EffectNames.size());
    for (std::size_t clip = 0; clip < EffectNames.size(); ++clip)
        EXPECT_EQ(starts[clip].Clip, EffectNames[clip]);

    scene->backend.Clear();
    // Asked for at 0.015625 s, so it is due at 1.115625 s. The first run ends at 1.015625 s, too
    // early, and the second at 1.140625 s, past it.
    scene->audio->Play(GameClip::GameStart, 1.1f, 0.4f, 0.25f);
    scene->Run(1.0f);
    EXPECT_TRUE(scene->EffectStarts().empty());
    scene->Run(0.125f);
    starts = scene->EffectStarts();
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].Clip, "GameStart");
    EXPECT_FLOAT_EQ(starts[0].Volume, 0.4f);
    EXPECT_FLOAT_EQ(starts[0].StartTime, 0.25f);
    // Heard in the first frame at or after its time.
    EXPECT_GE(starts[0].Time, now + 1.1);
    // The window is one frame wide and holds a single frame time, 72/64 = 1.125 s.
    EXPECT_LT(starts[0].Time, now + 1.1 + static_cast<double>(AudioFrame));
}

TEST_F(GameAudioTest, ADisabledPlayerOrForwarderPlaysNothing)
{
    auto scene = StartScene();
    scene->world.Advance(AudioFrame);
    scene->backend.Clear();

    scene->board->SetEnabled(false);
    scene->board->Play(GameClip::NodeEnter, 0.0f, 1.0f, 0.0f);
    scene->board->Play(MusicClip::Ambient01, 1.0f, 0.0f, 0.2f, 0.0f);
    EXPECT_TRUE(scene->backend.Starts().empty());

    scene->board->SetEnabled(true);
    scene->board->Play(GameClip::NodeEnter, 0.0f, 1.0f, 0.0f);
    EXPECT_EQ(scene->backend.StartCount("NodeEnter"), 1u);

    // Now the forwarder is enabled and the player is not, so a request through the board must stop
    // at the player.
    scene->audio->SetEnabled(false);
    scene->board->Play(GameClip::NodeEnter, 0.0f, 1.0f, 0.0f);
    scene->audio->Play(GameClip::NodeLeave, 0.0f, 1.0f, 0.0f);
    scene->audio->StartMusic();
    // The one start is the NodeEnter from before. Music starts count here too, which covers
    // StartMusic.
    EXPECT_EQ(scene->backend.Starts().size(), 1u);
}

TEST_F(GameAudioTest, NewMusicTakesThePlaceOfTheOld)
{
    auto scene = StartScene();
    scene->Run(1.0f);
    // Held by value, so it still stands for the old music after MusicSource() has moved on to the
    // new one.
    const Engine::AudioSource first = scene->audio->MusicSource();
    scene->board->Play(MusicClip::Ambient01, 2.0f, 0.5f, 0.5f, 0.0f);
    // Checked before any frame runs: the old music stops as soon as the new is asked for.
    EXPECT_FALSE(first.IsPlaying());
    scene->Run(2.5f);
    EXPECT_EQ(scene->backend.StartCount("Ambient01"), 1u);
    EXPECT_FLOAT_EQ(scene->audio->MusicSource().Volume(), 0.5f);
}

TEST_F(GameAudioTest, MissingClipsAndAMissingPlayerAreWarningsNotCrashes)
{
    Engine::LogCapture log;
    auto scene = StartScene();
    // Leaves indices 0 to 2, so ArcMoveLow, index 17, has no clip.
    scene->audio->SfxClips.resize(3);
    scene->world.Advance(AudioFrame);
    scene->audio->Play(GameClip::ArcMoveLow, 0.0f, 1.0f, 0.0f);
    EXPECT_EQ(scene->backend.StartCount("ArcMoveLow"), 0u);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning,
                        "Game audio: no sound clip 17 (the scene gave 3), playing nothing"),
              1u);

    // A board in a scene without the game's audio.
    Engine::World bare;
    bare.CreateObject("Definitions").AddComponent<View::Control::GameDef>();
    GameBoardAudio& board = bare.CreateObject("PuzzleGame (0)").AddComponent<GameBoardAudio>();
    bare.Advance(AudioFrame);
    board.Play(GameClip::WinBoard, 0.0f, 1.0f, 0.0f);
    // The second call must add no second warning: the count below stays at 1, so a silent board
    // does not fill the log.
    board.Play(GameClip::WinBoard, 0.0f, 1.0f, 0.0f);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning,
                        "Board audio: the scene has no game audio, the board plays silently"),
              1u);
}

TEST_F(GameAudioTest, TheMusicEndsWithTheAudioObject)
{
    auto scene = StartScene();
    scene->Run(0.5f);
    scene->world.Destroy(scene->audio->Owner());
    scene->world.Advance(AudioFrame);
    // Calling back() on an empty list is undefined, so the test has to end here if nothing was
    // recorded.
    ASSERT_FALSE(scene->backend.Events().empty());
    EXPECT_EQ(scene->backend.Events().back().What, AudioEvent::Kind::Stop);
    scene->board->Play(GameClip::NodeEnter, 0.0f, 1.0f, 0.0f); // the forwarder notices it is gone
    EXPECT_EQ(scene->backend.StartCount("NodeEnter"), 0u);
}

} // namespace
