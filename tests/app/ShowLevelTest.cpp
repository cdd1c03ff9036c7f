/*
 * Tests the reading of --show-level and --take-away-after, then the level display they ask for.
 * The option tests need nothing but ParseOptions. The display tests build a Show, which ties a
 * headless world to its own level store, preferences and silent audio, and move its time on with
 * Run. After that they read the spawner's node map, the main camera, the count of started clips or
 * the captured log.
 */
#include "app/ShowLevel.h"

#include "LevelStoreFolder.h"
#include "app/Options.h"
#include "engine/LogCapture.h"
#include "engine/World.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/camera/Camera.h"
#include "engine/prefs/PreferenceStore.h"
#include "platform/MixerAudio.h"
#include "view/game/PuzzleSpawner.h"
#include "view/items/NodeView.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace App
{
namespace
{

TEST(ShowLevelOptionsTest, TheLevelAndTheTimeToTakeItAwayAreRead)
{
    // Without arguments the level is -1 and the time is negative, so both values can be told from
    // any that a user may give: 0 is a real level, and negative input is refused.
    const ParseResult plain = ParseOptions({});
    ASSERT_TRUE(plain.Parsed.has_value());
    EXPECT_EQ(plain.Parsed->ShowLevel, -1);
    EXPECT_LT(plain.Parsed->TakeAwayAfter, 0.0);

    // One option has its value as the next argument and the other after an equals sign, so both
    // spellings are covered.
    const ParseResult result = ParseOptions({"--show-level", "12", "--take-away-after=2.5"});
    ASSERT_TRUE(result.Parsed.has_value()) << result.Error;
    EXPECT_EQ(result.Parsed->ShowLevel, 12);
    EXPECT_DOUBLE_EQ(result.Parsed->TakeAwayAfter, 2.5);
    EXPECT_NE(Usage("tarvex").find("--show-level N"), std::string::npos);
    EXPECT_NE(Usage("tarvex").find("--take-away-after S"), std::string::npos);
}

TEST(ShowLevelOptionsTest, BadValuesAreOneLineThatNamesTheProblem)
{
    struct Case
    {
        std::vector<std::string> Arguments;
        std::string Expected;
    };
    // The time must be a number, not negative and not too large: nan and 1e9 are refused as well
    // as -1. In the last case the value is good, but the option has no meaning without a level.
    const std::vector<Case> cases{
        {{"--show-level"}, "--show-level: takes a level number"},
        {{"--show-level", "-1"}, "--show-level: takes a level number"},
        {{"--show-level=two"}, "--show-level: takes a level number"},
        {{"--show-level", "0", "--take-away-after", "-1"}, "--take-away-after: takes a number of seconds"},
        {{"--show-level", "0", "--take-away-after=nan"}, "--take-away-after: takes a number of seconds"},
        {{"--show-level", "0", "--take-away-after=1e9"}, "--take-away-after: takes a number of seconds"},
        {{"--take-away-after", "1"}, "--take-away-after needs --show-level"},
    };
    for (const Case& c : cases)
    {
        const ParseResult result = ParseOptions(c.Arguments);
        EXPECT_FALSE(result.Parsed.has_value()) << c.Arguments[0];
        EXPECT_NE(result.Error.find(c.Expected), std::string::npos) << result.Error;
        EXPECT_EQ(result.Error.find('\n'), std::string::npos) << result.Error;
    }
}

// A headless world showing one level, the level store on a fresh folder.
struct Show
{
    explicit Show(int level, double takeAwayAfter) : preferences(store.Path())
    {
        world.AddSystem<Engine::AudioPlayer>(backend);
        world.SetScreen({390, 844, Engine::Screen::DefaultDpi});
        View::Scene::SceneSetup setup;
        setup.MusicClips = Platform::MixerAudio::MusicClips();
        setup.SfxClips = Platform::MixerAudio::EffectClips();
        setup.Preferences = &preferences;
        ShowLevel::Build(world, setup, level, takeAwayAfter);
    }

    void Run(float seconds) { world.AdvanceFor(seconds, 1.0f / 60.0f); }
    View::Game::PuzzleSpawner& Spawner() const { return *world.FindComponent<View::Game::PuzzleSpawner>(); }

    // The order of these members matters. The store comes before the preferences, which are opened
    // on its path, and the world comes last so that it is destroyed first, while the backend and
    // the preferences it was given still exist.
    Testing::LevelStoreFolder store;
    Engine::SilentAudioBackend backend;
    Engine::PreferenceStore preferences;
    Engine::World world;
};

TEST(ShowLevelTest, TheBoardFliesInFramedAndIsTakenAwayWhenAsked)
{
    Show show(5, 3.0);
    // This stops 0.2 seconds before the board is due to go; the further 0.3 seconds below pass the
    // 3.0 mark.
    show.Run(2.8f);
    const View::Game::PuzzleSpawner& spawner = show.Spawner();
    ASSERT_FALSE(spawner.NodeMap().empty());
    EXPECT_TRUE(spawner.FinishedSpawn());
    EXPECT_EQ(spawner.Owner().Name(), "PuzzleGame (5)");
    // Every node inside the view, none at its very edge, and the board not lost in the middle.
    const Engine::Camera& camera = *show.world.MainCamera();
    // The bounds start the wrong way round, so the first node seen sets them. A node at x = 1.2
    // would lift high.x to 1.2 and fail the check against 0.95.
    glm::vec2 low{1.0f};
    glm::vec2 high{0.0f};
    for (const auto& [position, view] : spawner.NodeMap())
    {
        const glm::vec3 seen = camera.WorldToViewportPoint(view->Owner().Position());
        low = glm::min(low, glm::vec2(seen));
        high = glm::max(high, glm::vec2(seen));
    }
    EXPECT_GT(low.x, 0.05f);
    EXPECT_GT(low.y, 0.05f);
    EXPECT_LT(high.x, 0.95f);
    EXPECT_LT(high.y, 0.95f);
    // A long, narrow board fills the view in one direction only, so the larger of the two spans
    // counts.
    EXPECT_GT(std::max(high.x - low.x, high.y - low.y), 0.5f);

    show.Run(0.3f);
    EXPECT_TRUE(spawner.NodeMap().empty());
    EXPECT_EQ(show.backend.StartCount("GameEnd"), 1u);
}

TEST(ShowLevelTest, ALevelTheStoreDoesNotHaveIsReportedAndNothingIsShown)
{
    // The capture must exist before the Show, since building the world may already log.
    Engine::LogCapture log;
    Show show(4600, -1.0);
    show.Run(1.0f);
    EXPECT_TRUE(show.Spawner().NodeMap().empty());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "The game board for level 4600 is in an invalid format"),
              1u);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error,
                        "Level 4600 cannot be shown (the store has 46 levels, numbered from 0)"),
              1u);
}

} // namespace
} // namespace App
