// The level list: the stack of level boards, panning it with inertia, the magnet, the camera zoom
// that follows the boards, the reveal of neighbours one level per frame, and the tap that opens the
// level at the centre. Every gesture is fed as pointer events through the recognizers.
#include "FlowScene.h"
#include "LevelStoreFolder.h"
#include "core/game/LevelStore.h"
#include "engine/LogCapture.h"
#include "engine/input/PanRecognizer.h"
#include "engine/tween/TweenSystem.h"
#include "view/control/CameraScript.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

using FlowTest::FlowGame;
using FlowTest::PackText;

std::vector<Core::Game::Level> Levels(Core::Game::Level (*make)(int), int count)
{
    std::vector<Core::Game::Level> levels;
    for (int i = 0; i < count; ++i)
        levels.push_back(make(i));
    return levels;
}

long Count(const std::vector<std::string>& clips, const std::string& name)
{
    return std::count(clips.begin(), clips.end(), name);
}

TEST(LevelList, SlotsFollowTheBoardHeightsAndTheListStartsOnTheSavedLevel)
{
    // Three and two grid steps high: slots of 2 × (3 + 1.5) = 9 and 2 × (2 + 1.5) = 7 units.
    Testing::LevelStoreFolder folder(
        PackText({FlowTest::Tall(0), FlowTest::Square(1), FlowTest::Tall(2)}, 1));
    FlowGame game(folder.Path());
    const View::Control::ScrollView& list = *game.scroll;

    ASSERT_EQ(list.LevelCount(), 3);
    EXPECT_EQ(list.LevelBounds(0), (std::pair{0.0f, 9.0f}));
    EXPECT_EQ(list.LevelBounds(1), (std::pair{9.0f, 16.0f}));
    EXPECT_EQ(list.LevelBounds(2), (std::pair{16.0f, 25.0f}));
    EXPECT_FLOAT_EQ(list.SlotCentre(0), 4.5f);
    EXPECT_FLOAT_EQ(list.ListBottom(), 1.5f);
    EXPECT_FLOAT_EQ(list.ListTop(), 25.0f - 1.5f);

    // The selected slot's centre at the world's origin; each board's resting place is its slot's
    // centre below the list's origin.
    EXPECT_FLOAT_EQ(list.ListHeight(), 12.5f);
    EXPECT_EQ(list.SelectedLevel(), 1);
    EXPECT_FLOAT_EQ(game.scroll->LevelObject(0)->LocalPosition().y, -4.5f);
    EXPECT_FLOAT_EQ(game.scroll->LevelObject(2)->LocalPosition().y, -20.5f);
    EXPECT_FLOAT_EQ(game.scroll->LevelObject(1)->GetComponent<View::Game::PuzzleScale>()->InitialPosition().y,
                    -12.5f);
    EXPECT_EQ(game.scroll->LevelObject(0)->Name(), "PuzzleGame (0)");
    EXPECT_EQ(game.scroll->LevelObject(1)->Name(), "PuzzleGame (1)*");
    EXPECT_EQ(game.scroll->LevelObject(1)->Parent(), game.mainView);

    // Play mode on the saved level: only it is built, enabled and hooked.
    EXPECT_FALSE(list.ScrollEnabled());
    EXPECT_EQ(list.HookedLevel(), 1);
    EXPECT_TRUE(game.Built(1));
    EXPECT_FALSE(game.Built(0));
    EXPECT_FALSE(game.Built(2));
    EXPECT_TRUE(game.State(1)->BoardEnabled());
    EXPECT_FALSE(game.State(0)->BoardEnabled());
    EXPECT_FALSE(game.State(2)->BoardEnabled());
    EXPECT_EQ(game.State(0)->State().AnimationSpeed, 0.4f);
    EXPECT_EQ(game.State(0)->State().DelayScale, 0.0f);
    EXPECT_FALSE(game.seeTips->ActiveSelf());
    EXPECT_GE(Engine::TweenSystem::Of(game.world).Capacity(), 30000u);
    EXPECT_FLOAT_EQ(game.scroll->PanRecognizer()->MinimumDistanceCm, 0.5f);
}

struct FlickCase
{
    const char* name;
    float lastMove; // pixels, y up
    float velocity; // units per physics step
};

class LevelListFlick : public testing::TestWithParam<FlickCase>
{
};

// The flick's velocity comes from the pan's last movement: below 5 pixels none, else clamped to
// ±50 pixels and divided by 50; the next physics step moves the list by it.
TEST_P(LevelListFlick, TheLastMovementGivesTheInertia)
{
    const FlickCase& c = GetParam();
    Testing::LevelStoreFolder folder(PackText(Levels(FlowTest::Square, 10), 5));
    FlowGame game(folder.Path());
    game.Unlock();
    game.EnterList();
    ASSERT_TRUE(game.scroll->ScrollEnabled());

    game.Pan({100.0f, c.lastMove});
    EXPECT_FALSE(game.scroll->IsPanning());
    EXPECT_NEAR(game.scroll->PanVelocity().y, c.velocity, 1e-6f);
    if (std::abs(c.velocity) <= 0.3f)
        return; // the magnet takes over at once
    // While the flick is faster than 0.3 the magnet waits: the list moves by the flick alone,
    // decaying by 0.98 per step.
    EXPECT_EQ(game.scroll->MagnetVelocity(), glm::vec3(0.0f));
    const float before = game.scroll->ListHeight();
    const std::int64_t steps = game.world.Time().FixedStepCount();
    game.world.Advance(Engine::Time::FixedDeltaTime);
    const auto taken = static_cast<int>(game.world.Time().FixedStepCount() - steps);
    ASSERT_GE(taken, 1);
    float expected = 0.0f;
    for (int i = 0; i < taken; ++i)
        expected += c.velocity * std::pow(0.98f, static_cast<float>(i));
    EXPECT_NEAR(game.scroll->ListHeight() - before, expected, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(LastMoves, LevelListFlick,
                         testing::Values(FlickCase{"FourPixelsLeaveNoInertia", 4.0f, 0.0f},
                                         FlickCase{"FourPixelsDownLeaveNoInertia", -4.0f, 0.0f},
                                         FlickCase{"FivePixelsCount", 5.0f, 0.1f},
                                         FlickCase{"EightyPixelsGiveOneUnitPerStep", 80.0f, 1.0f},
                                         FlickCase{"EightyPixelsDownGiveMinusOne", -80.0f, -1.0f},
                                         FlickCase{"ThirtyPixelsGiveSixTenths", 30.0f, 0.6f}),
                         [](const testing::TestParamInfo<FlickCase>& param)
                         { return std::string(param.param.name); });

TEST(LevelList, PanMovesTheListWithTheFingerWithinItsBounds)
{
    Testing::LevelStoreFolder folder(PackText(Levels(FlowTest::Square, 4), 1));
    FlowGame game(folder.Path());
    game.Unlock();
    game.EnterList();
    const float before = game.scroll->ListHeight();

    // 100 pixels of finger travel move the list one unit, in the finger's direction.
    game.Pointer(Engine::PointerPhase::Down, {360.0f, 300.0f});
    game.Pointer(Engine::PointerPhase::Move, {360.0f, 500.0f});
    EXPECT_TRUE(game.scroll->IsPanning());
    EXPECT_NEAR(game.scroll->ListHeight() - before, 2.0f, 0.02f);
    // Far past either end the list stops at its bounds.
    game.Pointer(Engine::PointerPhase::Move, {360.0f, 5000.0f});
    EXPECT_FLOAT_EQ(game.scroll->ListHeight(), game.scroll->ListTop());
    game.Pointer(Engine::PointerPhase::Move, {360.0f, -5000.0f});
    EXPECT_FLOAT_EQ(game.scroll->ListHeight(), game.scroll->ListBottom());
    game.Pointer(Engine::PointerPhase::Up, {360.0f, -5000.0f});

    // In play mode a pan moves nothing.
    game.scroll->DisableScroll(0.0f);
    game.Run(1.0f);
    ASSERT_FALSE(game.scroll->ScrollEnabled());
    const float resting = game.scroll->ListHeight();
    game.Pan({200.0f, 200.0f});
    EXPECT_FLOAT_EQ(game.scroll->ListHeight(), resting);
}

TEST(LevelList, TheMagnetSettlesOnTheNearestLevel)
{
    // Slots of 7 units: level 5 spans 35..42.
    Testing::LevelStoreFolder folder(PackText(Levels(FlowTest::Square, 10), 4));
    FlowGame game(folder.Path());
    game.Unlock();
    game.EnterList();
    EXPECT_NEAR(game.scroll->ListHeight(), 31.5f, 0.05f);

    // 4.8 units up: nearer to level 5's centre (38.5) than to level 4's (31.5); no inertia.
    game.Pan({480.0f, 0.0f});
    EXPECT_NEAR(game.scroll->ListHeight(), 36.3f, 0.05f);
    game.Run(4.0f);
    EXPECT_EQ(game.scroll->SelectedLevel(), 5);
    EXPECT_NEAR(game.scroll->ListHeight(), 38.5f, 0.01f);

    // A flick carries the list on; once it has slowed down the magnet settles it on the centre of
    // the slot it stopped in.
    game.Pan({100.0f, 80.0f});
    game.Run(8.0f);
    const int level = game.scroll->SelectedLevel();
    EXPECT_GT(level, 5);
    EXPECT_NEAR(game.scroll->ListHeight(), game.scroll->SlotCentre(level), 0.02f);
    EXPECT_NEAR(game.scroll->MagnetVelocity().y, 0.0f, 1e-3f);
}

TEST(LevelList, TheCameraSizeEasesBetweenTheFitsOfNeighbouringBoards)
{
    Testing::LevelStoreFolder folder(
        PackText({FlowTest::Square(0), FlowTest::Tall(1), FlowTest::Square(2)}, 1));
    FlowGame game(folder.Path());
    game.Unlock();
    game.Run(1.0f);
    Engine::Camera& camera = *game.scene.Camera;

    // While the zoom of entering list mode runs (its delay included) the list leaves the size alone.
    game.scroll->EnableScroll();
    camera.SetOrthographicSize(123.0f);
    game.mainView->SetPosition({0.0f, 15.0f, 0.0f});
    game.world.Advance(FlowTest::Frame);
    EXPECT_FLOAT_EQ(camera.OrthographicSize(), 123.0f);
    game.scroll->InterpolateCameraZoom(1);
    EXPECT_FLOAT_EQ(camera.OrthographicSize(), 123.0f);
    game.Run(1.5f);
    ASSERT_FALSE(Engine::TweenSystem::Of(game.world).IsRunning(game.scroll->CameraZoomId()));

    // Fit sizes of the boards at the browsing share (0.9 across, 0.5 up).
    const auto fit = [&](int level)
    {
        const auto* scale = game.scroll->LevelObject(level)->GetComponent<View::Game::PuzzleScale>();
        return View::Control::CameraScript::CameraZoomToFit(game.world, scale->Dimensions(), scale->Margin(),
                                                            {0.9f, 0.5f});
    };
    const float c0 = fit(0);
    const float c1 = fit(1);
    const float c2 = fit(2);
    ASSERT_GT(c1, c0 + 0.1f); // the taller board needs a larger view
    EXPECT_NEAR(camera.OrthographicSize(), c1, 0.05f);

    struct Case
    {
        const char* what;
        int level;
        float height;
        float size;
    };
    const float centre0 = game.scroll->SlotCentre(0); // 3.5
    const float centre1 = game.scroll->SlotCentre(1); // 11.5
    const float centre2 = game.scroll->SlotCentre(2); // 19.5
    const Case cases[] = {
        {"on the centre", 1, centre1, c1},
        {"halfway up to level 2", 1, (centre1 + centre2) / 2.0f, (c1 + c2) / 2.0f},
        {"a quarter down to level 0", 1, centre1 - (centre1 - centre0) / 4.0f,
         c1 + (c0 - c1) * (1.0f - std::cos(3.14159265f / 4.0f)) / 2.0f},
        {"at level 2's centre", 1, centre2, c2},
        {"past level 2's centre", 1, centre2 + 3.0f, c2},
        {"below the first level", 0, centre0 - 2.0f, c0},
        {"above the last level", 2, centre2 + 2.0f, c2},
    };
    for (const Case& c : cases)
    {
        game.mainView->SetPosition({0.0f, c.height, 0.0f});
        game.scroll->InterpolateCameraZoom(c.level);
        EXPECT_NEAR(camera.OrthographicSize(), c.size, 1e-3f) << c.what;
    }
}

TEST(LevelList, AFastPanRevealsOneLevelPerFrame)
{
    // Flat boards: slots of 3 units; level 4 spans 12..15.
    Testing::LevelStoreFolder folder(PackText(Levels(FlowTest::Flat, 12), 4));
    FlowGame game(folder.Path());
    game.Unlock();
    game.EnterList();
    ASSERT_NEAR(game.scroll->ListHeight(), 13.5f, 0.05f);
    EXPECT_TRUE(game.Built(3));
    EXPECT_TRUE(game.Built(5));
    EXPECT_FALSE(game.Built(6));
    game.backend.Clear();

    // 9 units in one frame, into level 7's slot; the finger stays down, so the list stays there.
    game.Pointer(Engine::PointerPhase::Down, {360.0f, 100.0f});
    game.Pointer(Engine::PointerPhase::Move, {360.0f, 1000.0f});
    ASSERT_NEAR(game.scroll->ListHeight(), 22.5f, 0.05f);
    for (const int level : {5, 6, 7})
    {
        EXPECT_EQ(game.scroll->SelectedLevel(), level);
        EXPECT_EQ(Count(game.Clips(), "LevelEnable"), level - 4) << "level " << level;
        EXPECT_TRUE(game.Built(level + 1)) << "level " << level;
        game.world.Advance(FlowTest::Frame);
    }
    EXPECT_EQ(game.scroll->SelectedLevel(), 7);
    EXPECT_EQ(Count(game.Clips(), "LevelEnable"), 3);
    game.Pointer(Engine::PointerPhase::Up, {360.0f, 1000.0f});
}

TEST(LevelList, TapsOpenTheLevelOnlyNearTheCentreOnAStillList)
{
    Testing::LevelStoreFolder folder(PackText(Levels(FlowTest::Square, 5), 2));
    FlowGame game(folder.Path());
    game.Unlock();
    game.EnterList();
    const auto viewport = [](float x, float y) { return glm::vec2{x * 720.0f, y * 1280.0f}; };

    // 0.45 from the centre: too far.
    game.Tap(viewport(0.5f, 0.95f));
    game.Run(0.1f);
    EXPECT_TRUE(game.scroll->ScrollEnabled());

    // At the centre while the list still moves by more than 0.2 per step.
    game.Pan({100.0f, 80.0f});
    ASSERT_GT(game.scroll->PanVelocity().y, 0.2f);
    game.Tap(viewport(0.5f, 0.5f));
    game.world.Advance(FlowTest::Frame);
    EXPECT_TRUE(game.scroll->ScrollEnabled());

    // 0.35 from the centre on a list at rest (below the middle, clear of the move display at the top):
    // the level there opens.
    game.Run(8.0f);
    const int level = game.scroll->SelectedLevel();
    game.Tap(viewport(0.5f, 0.15f));
    game.world.Advance(FlowTest::Frame);
    EXPECT_FALSE(game.scroll->ScrollEnabled());
    EXPECT_EQ(game.scroll->HookedLevel(), level);

    // In play mode a tap does nothing.
    game.Run(1.0f);
    game.Tap(viewport(0.5f, 0.5f));
    game.world.Advance(FlowTest::Frame);
    EXPECT_FALSE(game.scroll->ScrollEnabled());
}

TEST(LevelList, EnteringAndLeavingListModeSwapsThePlayedBoardForPreviewsAndSavesTheChoice)
{
    Testing::LevelStoreFolder folder(PackText(Levels(FlowTest::Square, 6), 2));
    {
        FlowGame game(folder.Path());
        game.Unlock();
        game.Run(1.0f);
        game.backend.Clear();

        game.scroll->EnableScroll();
        EXPECT_TRUE(game.scroll->ScrollEnabled());
        EXPECT_EQ(game.scroll->HookedLevel(), -1);
        EXPECT_FALSE(game.State(2)->BoardEnabled());
        EXPECT_TRUE(game.Built(1));
        EXPECT_TRUE(game.Built(3));
        EXPECT_FALSE(game.Built(4));
        EXPECT_EQ(Count(game.Clips(), "MenuSelect"), 1);
        EXPECT_EQ(Count(game.Clips(), "LevelEnable"), 1);
        game.Run(1.5f);

        // Browse one level on (7 units); its next neighbour is built as a preview.
        game.Pan({700.0f, 0.0f});
        game.Run(4.0f);
        ASSERT_EQ(game.scroll->SelectedLevel(), 3);
        EXPECT_TRUE(game.Built(4));

        game.Tap({360.0f, 640.0f});
        game.world.Advance(FlowTest::Frame);
        ASSERT_FALSE(game.scroll->ScrollEnabled());
        EXPECT_EQ(game.scroll->HookedLevel(), 3);
        EXPECT_TRUE(game.State(3)->BoardEnabled());
        EXPECT_TRUE(game.Built(3));
        EXPECT_FALSE(game.Built(2));
        EXPECT_FALSE(game.Built(4));
        EXPECT_EQ(Core::Game::Levels::CurrentLevelNum(), 3);
        game.Run(1.0f);
        EXPECT_NEAR(game.scroll->ListHeight(), game.scroll->SlotCentre(3), 1e-4f);
        // The previewed board became playable as it was: the list's state events reach the store.
        EXPECT_EQ(game.State(3)->State().Started, true);
    }
    // On disk too: the next start opens level 3.
    Core::Game::Levels::Flush();
    EXPECT_EQ(Core::Game::LevelStore(folder.Path()).CurrentLevelNum(), 3);
}

} // namespace
