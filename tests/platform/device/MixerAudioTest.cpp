// Runs against SDL's dummy sound driver (set by the test's environment): no sound card needed.
#include "platform/MixerAudio.h"

#include "AllocationCounter.h"
#include "engine/LogCapture.h"
#include "engine/World.h"
#include "engine/audio/AudioPlayer.h"
#include "platform/SdlLibrary.h"
#include "platform/SoundSynth.h"

#include <SDL.h>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>

namespace Platform
{
namespace
{

class MixerAudioTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        Sdl = std::make_unique<SdlLibrary>();
        Audio = std::make_unique<MixerAudio>();
    }
    static void TearDownTestSuite()
    {
        Audio.reset();
        Sdl.reset();
    }
    static Engine::AudioClip Effect(const char* name)
    {
        for (const auto& clip : MixerAudio::EffectClips())
        {
            if (clip.Name() == name)
            {
                return clip;
            }
        }
        return {};
    }

    static inline std::unique_ptr<SdlLibrary> Sdl;
    static inline std::unique_ptr<MixerAudio> Audio;
};

TEST_F(MixerAudioTest, TheClipsAreNamedAfterTheGamesSounds)
{
    const auto effects = MixerAudio::EffectClips();
    ASSERT_EQ(effects.size(), 18u);
    EXPECT_EQ(effects[0].Name(), "GameStart");
    EXPECT_EQ(effects[17].Name(), "ArcMoveLow");
    for (const auto& clip : effects)
    {
        EXPECT_GT(clip.Length(), 0.1f) << clip.Name();
        EXPECT_LT(clip.Length(), 2.5f) << clip.Name();
    }
    const auto music = MixerAudio::MusicClips();
    ASSERT_EQ(music.size(), 2u);
    EXPECT_EQ(music[1].Name(), "Ambient02");
    EXPECT_GE(music[1].Length(), 60.0f);
}

TEST_F(MixerAudioTest, EffectsPlayOnChannelsAndStoppedVoicesIgnoreCalls)
{
    ASSERT_EQ(Audio->Driver(), "dummy");
    const Engine::VoiceId hop = Audio->Start(Effect("ArcMoveHigh"), 0.5f, 0.0f, false);
    const Engine::VoiceId late = Audio->Start(Effect("WinBoard"), 1.0f, 1.0f, false); // from 1 s in
    EXPECT_NE(hop, 0u);
    EXPECT_NE(late, 0u);
    EXPECT_NE(hop, late);
    Audio->SetVolume(hop, 0.2f);
    Audio->Stop(hop);
    Audio->SetVolume(hop, 1.0f);
    Audio->Stop(hop);
    Audio->Stop(late);
    Audio->SetVolume(0, 1.0f);
    Audio->Stop(123456789);

    EXPECT_EQ(Audio->Start(Engine::AudioClip{"NoSuchSound", 1.0f}, 1.0f, 0.0f, false), 0u);
    EXPECT_EQ(Audio->Start(Effect("NodeEnter"), 1.0f, 5.0f, false), 0u); // past its end
}

TEST_F(MixerAudioTest, LoopsTakeAStreamUntilStoppedAndMusicWaitsForItsSamples)
{
    const Engine::AudioClip music{"Ambient02", 64.0f};
    std::vector<Engine::VoiceId> loops;
    for (int i = 0; i < 4; ++i)
    {
        loops.push_back(
            Audio->Start(i == 0 ? music : Effect("ArcMoveMid"), 0.5f, i == 0 ? 32.0f : 0.0f, true));
        EXPECT_NE(loops.back(), 0u);
    }
    // Every stream busy: a fifth loop is refused rather than cutting another off.
    EXPECT_EQ(Audio->Start(Effect("ArcMoveLow"), 0.5f, 0.0f, true), 0u);
    Audio->Stop(loops[1]);
    const Engine::VoiceId again = Audio->Start(Effect("ArcMoveLow"), 0.5f, 0.0f, true);
    EXPECT_NE(again, 0u);
    Audio->SetVolume(loops[1], 1.0f); // the old voice of that stream is gone: no effect on the new one
    Audio->WaitForMusic();
    Audio->Update(0.0);
    SDL_Delay(50); // let the audio thread mix a few buffers of the music
    Audio->SetVolume(loops[0], 0.0f);
    for (const Engine::VoiceId voice : {loops[0], loops[2], loops[3], again})
    {
        Audio->Stop(voice);
    }
}

TEST_F(MixerAudioTest, TheEnginesPlayerDrivesItWithDelaysAndVolumes)
{
    Engine::World world;
    Engine::AudioPlayer& player = world.AddSystem<Engine::AudioPlayer>(*Audio);
    player.PlayOneShot(Effect("GameStart"), 0.4f, 0.1f);
    Engine::AudioSource music = player.PlayLooping(Engine::AudioClip{"Ambient01", 64.0f}, 0.0f, 0.0f, 3.0f);
    EXPECT_EQ(player.PendingCount(), 1u);
    world.Advance(0.2f);
    EXPECT_EQ(player.PendingCount(), 0u);
    music.SetVolume(0.2f);
    EXPECT_TRUE(music.IsPlaying());
    music.Stop();
}

// The first frame waits for no effect; an effect played before its turn plays at once.
TEST(MixerAudioEffectsTest, EffectsAreMadeAfterTheFirstFrameAndAnEarlyOneStillPlays)
{
    const SdlLibrary sdl;
    MixerAudio audio;
    ASSERT_EQ(audio.Driver(), "dummy");
    EXPECT_EQ(audio.EffectsMade(), 0u);
    audio.Update(0.0); // the first frame
    EXPECT_EQ(audio.EffectsMade(), 0u);
    EXPECT_NE(audio.Start(Engine::AudioClip{"GameStart", 1.4f}, 1.0f, 0.0f, false), 0u);
    EXPECT_NE(audio.Start(Engine::AudioClip{"ArcMoveLow", 0.3f}, 1.0f, 0.0f, true), 0u);
    EXPECT_EQ(audio.EffectsMade(), 2u);
    for (std::size_t frame = 1; frame <= 16; ++frame)
    {
        audio.Update(static_cast<double>(frame) / 60.0);
        EXPECT_EQ(audio.EffectsMade(), 2u + frame);
    }
    audio.Update(1.0);
    EXPECT_EQ(audio.EffectsMade(), 18u);
}

// A game that has not played its music has not made it, and playing it never makes the whole loop:
// it is made a mixer buffer at a time.
TEST(MixerAudioMusicTest, TheMusicIsMadeOnlyOnceItPlaysAndNeverHeldWhole)
{
    const SdlLibrary sdl;
    MixerAudio audio;
    ASSERT_EQ(audio.Driver(), "dummy");
    while (audio.EffectsMade() < SoundSynth::EffectBank::Count)
    {
        audio.Update(0.0); // the effects are not what is counted here
    }
    const std::uint64_t loopBytes =
        static_cast<std::uint64_t>(SoundSynth::MusicSeconds) * SoundSynth::MusicRate * sizeof(std::int16_t);
    const std::uint64_t opened = Testing::AllocatedBytes();
    SDL_Delay(200); // time for anything started in the background to get going
    audio.Update(0.0);
    EXPECT_FALSE(audio.MusicPrepared(0));
    EXPECT_FALSE(audio.MusicPrepared(1));
    EXPECT_LT(Testing::AllocatedBytes() - opened, loopBytes / 10);

    const Engine::VoiceId music = audio.Start(Engine::AudioClip{"Ambient02", 64.0f}, 0.5f, 32.0f, true);
    ASSERT_NE(music, 0u);
    audio.WaitForMusic();
    EXPECT_TRUE(audio.MusicPrepared(1));
    EXPECT_FALSE(audio.MusicPrepared(0)); // only the loop played
    audio.Update(0.0);
    SDL_Delay(150); // the audio thread mixes a few buffers of it
    EXPECT_LT(Testing::AllocatedBytes() - opened, loopBytes / 10);
    audio.Stop(music);
}

TEST(MixerAudioFallbackTest, ABrokenDriverFallsBackToTheDummyOneWithOneWarning)
{
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    const std::string saved = previous != nullptr ? previous : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        const SdlLibrary sdl;
        const Engine::LogCapture log;
        const MixerAudio audio;
        EXPECT_EQ(audio.Driver(), "dummy");
        const auto entries = log.Entries();
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].Level, Engine::LogLevel::Warning);
        EXPECT_NE(entries[0].Text.find("plays silently"), std::string::npos) << entries[0].Text;
    }
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
}

} // namespace
} // namespace Platform
