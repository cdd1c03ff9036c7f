/*
 * Covers the play-level option and then a real level played headlessly from swipes to saved
 * result. Play puts together a world, a silent backend and stores on a folder of their own, and
 * turns board positions into screen points so that moves go in as pointer events. The level test
 * checks the camera's framing, that a half-finished move survives a reload of the level store,
 * that a win is recorded and leads on to the next level, and that the back key quits.
 */
#include "app/PlayLevel.h"

#include "LevelStoreFolder.h"
#include "app/Options.h"
#include "core/data/DirectionExtensions.h"
#include "core/game/GameBoard.h"
#include "core/game/Levels.h"
#include "engine/World.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/camera/Camera.h"
#include "engine/prefs/PreferenceStore.h"
#include "platform/MixerAudio.h"
#include "view/game/PuzzleScale.h"
#include "view/game/PuzzleSpawner.h"
#include "view/game/PuzzleState.h"
#include "view/items/NodeView.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace App
{
namespace
{

using Core::Data::Direction;
using Core::Data::Point;

TEST(PlayLevelOptionsTest, TheLevelIsReadAndBadValuesAreOneLine)
{
    const ParseResult plain = ParseOptions({});
    ASSERT_TRUE(plain.Parsed.has_value());
    // -1 stands for no level asked for, as 0 is a real level, played below.
    EXPECT_EQ(plain.Parsed->PlayLevel, -1);
    const ParseResult result = ParseOptions({"--play-level", "7"});
    ASSERT_TRUE(result.Parsed.has_value()) << result.Error;
    EXPECT_EQ(result.Parsed->PlayLevel, 7);
    EXPECT_NE(Usage("tarvex").find("--play-level N"), std::string::npos);

    struct Case
    {
        std::vector<std::string> Arguments;
        std::string Expected;
    };
    // Negative numbers are refused, so the -1 default cannot be asked for from outside.
    const std::vector<Case> cases{
        {{"--play-level"}, "--play-level: takes a level number"},
        {{"--play-level", "-2"}, "--play-level: takes a level number"},
        {{"--play-level=x"}, "--play-level: takes a level number"},
        {{"--play-level", "1", "--show-level", "2"}, "--play-level and --show-level exclude each other"},
    };
    for (const Case& c : cases)
    {
        const ParseResult bad = ParseOptions(c.Arguments);
        EXPECT_FALSE(bad.Parsed.has_value()) << c.Arguments[0];
        EXPECT_NE(bad.Error.find(c.Expected), std::string::npos) << bad.Error;
        // The same rule as for the other options: the error is a single line.
        EXPECT_EQ(bad.Error.find('\n'), std::string::npos) << bad.Error;
    }
}

// A headless world playing one level, the level store on a fresh folder.
struct Play
{
    explicit Play(int level) : preferences(folder.Path())
    {
        world.AddSystem<Engine::AudioPlayer>(backend);
        world.SetScreen({720, 1280, Engine::Screen::DefaultDpi});
        View::Scene::SceneSetup setup;
        setup.MusicClips = Platform::MixerAudio::MusicClips();
        setup.SfxClips = Platform::MixerAudio::EffectClips();
        setup.Preferences = &preferences;
        PlayLevel::Build(world, setup, level);
        // Looked up after Build has made the puzzle; the pointer may be null, so the test checks
        // it before use.
        state = world.FindComponent<View::Game::PuzzleState>();
    }

    void Run(float seconds) { world.AdvanceFor(seconds, 1.0f / 60.0f); }

    // Goes from board position to the puzzle's local space by its layout, to world space by the
    // owner's transform and to pixels by the main camera. The result holds for the current camera
    // and layout, so it is worked out anew for each swipe.
    glm::vec2 ScreenOfNode(Point pos) const
    {
        const auto* layout = state->Owner().GetComponent<View::Game::PuzzleScale>();
        const glm::vec2 local = layout->Scale({static_cast<float>(pos.x), static_cast<float>(pos.y)});
        const glm::vec3 screen =
            world.MainCamera()->WorldToScreenPoint(state->Owner().TransformPoint({local, 0.0f}));
        return {screen.x, screen.y};
    }

    // Presses on the node and releases 80 times the direction's vector away. A frame is advanced
    // after each push so that press and release fall in different frames; no move is sent between
    // them.
    void Swipe(Point pos, Direction dir)
    {
        const glm::vec2 start = ScreenOfNode(pos);
        const glm::vec3 step = Core::Data::DirectionExtensions::Vector(dir) * 80.0f;
        Engine::Input& in = world.Input();
        in.PushPointer({Engine::PointerEvent::MouseId, Engine::PointerPhase::Down, start});
        world.Advance(1.0f / 60.0f);
        in.PushPointer({Engine::PointerEvent::MouseId, Engine::PointerPhase::Up, start + glm::vec2(step)});
        world.Advance(1.0f / 60.0f);
        // Lets the game run on for 0.6 seconds, so that what the swipe sets off has time to play
        // before the next step.
        Run(0.6f);
    }

    // Members are built in this order, and `preferences` needs the folder's path. Destruction runs
    // backwards, so the world goes while the backend and preferences it points to still exist.
    Testing::LevelStoreFolder folder;
    Engine::SilentAudioBackend backend;
    Engine::PreferenceStore preferences;
    Engine::World world;
    // Not owned: it points into `world` and is valid only as long as the world keeps the
    // component.
    View::Game::PuzzleState* state = nullptr;
};

TEST(PlayLevelTest, MovesAreSavedAsTheyArePlayedAndAWinLeadsToTheNextLevel)
{
    Play play(0);
    play.Run(3.0f);
    ASSERT_NE(play.state, nullptr);
    ASSERT_TRUE(play.state->HasPuzzle());
    EXPECT_EQ(play.state->Owner().Name(), "PuzzleGame (0)*");
    // The camera is fitted: every node well inside the view.
    for (const auto& [pos, view] : play.state->NodeMap())
    {
        const glm::vec3 seen = play.world.MainCamera()->WorldToViewportPoint(view->Owner().Position());
        // The viewport runs from 0 to 1, so this asks for a 5% margin: 36 pixels at the sides of a
        // 720 wide screen and 64 at the top and bottom of a 1280 high one.
        EXPECT_GT(seen.x, 0.05f);
        EXPECT_LT(seen.x, 0.95f);
        EXPECT_GT(seen.y, 0.05f);
        EXPECT_LT(seen.y, 0.95f);
    }

    // The tutorial of the first level: the pull at (0, 3) upwards is saved with the arc held.
    play.Swipe({0, 3}, Direction::Up);
    ASSERT_TRUE(play.state->IsPulled());
    // On disk: the store read again from its folder has it.
    Core::Game::Levels::Flush();
    // Must follow the flush: reading the folder back earlier could miss a move not yet written.
    Core::Game::Levels::Install(play.folder.Path());
    {
        const std::unique_ptr<Core::Game::GameBoard> saved = Core::Game::Levels::BuildLevel(0, false);
        ASSERT_NE(saved, nullptr);
        EXPECT_EQ(saved->Metadata().StartPull(), Direction::Up);
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        EXPECT_EQ(saved->Metadata().StartNode(), (Point{0, 3}));
    }
    // The second half of the move starts at the same node and completes the level; the extra
    // second gives the next one time to appear.
    play.Swipe({0, 3}, Direction::Right);
    play.Run(1.0f);
    EXPECT_EQ(play.state->CurrentLevel(), 1);
    EXPECT_EQ(play.state->Owner().Name(), "PuzzleGame (1)*");
    // Level 0 is built again from the store, since the running state has already moved on to level
    // 1.
    const std::unique_ptr<Core::Game::GameBoard> won = Core::Game::Levels::BuildLevel(0, false);
    ASSERT_NE(won, nullptr);
    EXPECT_EQ(won->Metadata().WinCount(), 1);
    // Two swipes were made but the score is 1, so the pull and the swipe that finishes it count as
    // one move.
    EXPECT_EQ(won->Metadata().MovesBestScore(), 1);

    play.world.Input().PushKey(Engine::Key::Back, true);
    play.world.Advance(1.0f / 60.0f);
    EXPECT_TRUE(play.world.QuitRequested());
}

} // namespace
} // namespace App
