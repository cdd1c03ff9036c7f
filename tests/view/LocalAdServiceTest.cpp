// The local advertisement service: ready a short while after it starts with a game identifier; a
// video is a full-window panel with a countdown and a close control; closing early is Skipped,
// watching to the end Finished, anything that cannot be shown Failed.
#include "view/control/LocalAdService.h"

#include "ScreenTestScene.h"
#include "ViewTestWorld.h"
#include "engine/LogCapture.h"
#include "engine/input/TapRecognizer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/TextLabel.h"
#include "view/control/AdService.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace
{

using View::Control::AdService;
using View::Control::LocalAdService;
using View::Control::ShowResult;

// Counts presses that reach its object.
class PressCounter final : public Engine::Behaviour
{
public:
    explicit PressCounter(Engine::SceneObject& owner) : Behaviour(owner) {}
    // Counts delivered presses only, so a press that something in front takes leaves the count at
    // zero.
    void OnPointerDown() override { ++presses; }
    int presses = 0;
};

// Each test builds its own world with one service in it and records what the service reports. The
// callbacks capture `this`, so the scene has to stay where it was constructed: a copy or a move
// would leave them writing into the old object.
struct AdScene
{
    // Passing false leaves the world without a screen camera, which is how the "nowhere to show
    // it" case is set up.
    explicit AdScene(bool screenCamera = true)
    {
        if (screenCamera)
            ViewTest::AddScreenCamera(scene.world);
        ads = &scene.world.CreateObject("Ads").AddComponent<LocalAdService>();
        // Subscribed before any test can call Initialize or Show, so an empty list really means
        // that no change was announced.
        ads->ShowingChanged.Subscribe([this](bool showing) { showingChanges.push_back(showing); });
        scene.world.Advance(ViewTest::Step);
    }

    // Shows the rewarded placement, keeping what it reports.
    void ShowRewarded()
    {
        // Results are appended rather than overwritten, so a show that reported twice would leave
        // an extra entry.
        ads->Show(AdService::RewardedPlacement, [this](ShowResult result) { results.push_back(result); });
    }
    // Needs a panel that has been shown, because the close control is dereferenced. The press goes
    // through the pointer input at the control's current screen position; it is only queued until
    // the Advance delivers it.
    void PressClose()
    {
        ViewTest::QueueTap(scene.world,
                           ViewTest::ScreenPointOf(scene.world, ads->CloseControl()->Position()));
        scene.world.Advance(ViewTest::Step);
    }
    // The panel may not exist at all when nothing has been shown yet, so null counts as not shown.
    bool PanelShown() const { return ads->Panel() != nullptr && ads->Panel()->ActiveInHierarchy(); }
    std::string Countdown() const { return ads->CountdownLabel()->Text(); }

    ViewTest::TestWorld scene;
    LocalAdService* ads = nullptr;
    std::vector<ShowResult> results;
    std::vector<bool> showingChanges;
};

TEST(LocalAdService, BecomesReadyAShortWhileAfterItStarts)
{
    AdScene s;
    EXPECT_FALSE(s.ads->IsReady());
    // Taken after the step in the constructor, so the two seconds are measured from Initialize and
    // not from the creation of the world.
    const double started = s.scene.Now();
    s.ads->Initialize("1234567", false);
    // One step short of the two seconds, which pins the delay from below; the next run pins it
    // from above.
    s.scene.RunUntil(started + 2.0 - ViewTest::Step);
    EXPECT_FALSE(s.ads->IsReady());
    EXPECT_FALSE(s.ads->IsReady(AdService::RewardedPlacement));
    s.scene.RunUntil(started + 2.0);
    EXPECT_TRUE(s.ads->IsReady());
    EXPECT_TRUE(s.ads->IsReady(AdService::RewardedPlacement));
    EXPECT_TRUE(s.ads->IsReady(LocalAdService::DefaultPlacement));
    EXPECT_FALSE(s.ads->IsReady("someOtherPlacement"));
}

TEST(LocalAdService, WhatCannotBeShownFailsAtOnce)
{
    struct Case
    {
        const char* name;
        bool screenCamera;
        bool initialize;
        double waitBeforeShow;
        std::string placement;
    };
    // Each row spoils one condition of a show that would otherwise work. A wait of 3 s is past the
    // 2 s delay, so readiness is not what fails there, while 1 s falls short of it.
    for (const Case& c : {Case{"not started", true, false, 3.0, "rewardedVideo"},
                          Case{"not ready yet", true, true, 1.0, "rewardedVideo"},
                          Case{"no such placement", true, true, 3.0, "bannerAd"},
                          Case{"nowhere to show it", false, true, 3.0, "rewardedVideo"}})
    {
        SCOPED_TRACE(c.name);
        AdScene s(c.screenCamera);
        if (c.initialize)
            s.ads->Initialize("1234567", false);
        s.scene.RunFor(static_cast<float>(c.waitBeforeShow));
        s.ads->Show(c.placement, [&s](ShowResult result) { s.results.push_back(result); });
        // Checked without advancing the world, so the callback has to run inside Show itself.
        EXPECT_EQ(s.results, std::vector<ShowResult>{ShowResult::Failed});
        EXPECT_FALSE(s.ads->IsShowing());
        EXPECT_FALSE(s.PanelShown());
        EXPECT_TRUE(s.showingChanges.empty());
    }
}

TEST(LocalAdService, WithoutAGameIdentifierNothingIsEverReadyAndOneWarningSaysSo)
{
    // Has to exist before Initialize, which is where the warning is expected.
    Engine::LogCapture log;
    AdScene s;
    s.ads->Initialize("", false);
    // A second start with the other flag value must not add a second warning: the count below
    // stays at 1.
    s.ads->Initialize("", true);
    s.scene.RunFor(10.0f);
    EXPECT_FALSE(s.ads->IsReady());
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning,
                        "Ads: no game identifier is set, so no advertisement will ever be ready"),
              1u);
    s.ShowRewarded();
    EXPECT_EQ(s.results, std::vector<ShowResult>{ShowResult::Failed});
}

TEST(LocalAdService, AVideoWatchedToTheEndIsFinished)
{
    AdScene s;
    s.ads->Initialize("1234567", false);
    s.scene.RunFor(2.0f);
    s.ShowRewarded();
    // The countdown is checked against this moment. Seconds left are rounded up: at 0.5 s, 4.5
    // remain and show as 5; at 2.5 s, 2.5 show as 3; at 4.9 s, 0.1 shows as 1.
    const double shownAt = s.scene.Now();
    EXPECT_TRUE(s.ads->IsShowing());
    EXPECT_TRUE(s.PanelShown());
    EXPECT_FALSE(s.ads->IsReady()) << "one advertisement at a time";
    EXPECT_EQ(s.showingChanges, std::vector<bool>{true});
    EXPECT_EQ(s.Countdown(), "The video ends in 5 s");

    // The countdown counts whole seconds down.
    s.scene.RunUntil(shownAt + 0.5);
    EXPECT_EQ(s.Countdown(), "The video ends in 5 s");
    s.scene.RunUntil(shownAt + 2.5);
    EXPECT_EQ(s.Countdown(), "The video ends in 3 s");
    EXPECT_EQ(s.ads->SecondsLeft(), 3);
    s.scene.RunUntil(shownAt + 4.9);
    EXPECT_EQ(s.Countdown(), "The video ends in 1 s");
    EXPECT_TRUE(s.results.empty());

    // One step past the 5 s, so the check does not depend on which side of the exact end a step
    // lands.
    s.scene.RunUntil(shownAt + 5.0 + ViewTest::Step);
    EXPECT_EQ(s.results, std::vector<ShowResult>{ShowResult::Finished});
    EXPECT_FALSE(s.ads->IsShowing());
    EXPECT_FALSE(s.PanelShown());
    EXPECT_EQ(s.showingChanges, (std::vector<bool>{true, false}));

    // The next one is ready a short while later.
    const double endedAt = s.scene.Now();
    // The delay starts again when a video ends, so the same two seconds apply as after Initialize.
    EXPECT_FALSE(s.ads->IsReady());
    s.scene.RunUntil(endedAt + 2.0);
    EXPECT_TRUE(s.ads->IsReady(AdService::RewardedPlacement));
}

TEST(LocalAdService, ClosingEarlyIsSkipped)
{
    AdScene s;
    s.ads->Initialize("1234567", false);
    s.scene.RunFor(2.0f);
    s.ShowRewarded();
    s.scene.RunFor(1.0f);
    s.PressClose();
    EXPECT_EQ(s.results, std::vector<ShowResult>{ShowResult::Skipped});
    EXPECT_FALSE(s.ads->IsShowing());
    EXPECT_FALSE(s.PanelShown());
    EXPECT_EQ(s.showingChanges, (std::vector<bool>{true, false}));
    // Six seconds outlast the 4 s that were left of the closed video, so a countdown still running
    // would report a second result. They also outlast the 2 s delay, so the next show is ready.
    s.scene.RunFor(6.0f);
    EXPECT_EQ(s.results.size(), 1u) << "a result is reported once";

    // Another show works again; a second show while one runs fails and leaves the first alone.
    s.ShowRewarded();
    ASSERT_TRUE(s.ads->IsShowing());
    s.ShowRewarded();
    EXPECT_EQ(s.results, (std::vector<ShowResult>{ShowResult::Skipped, ShowResult::Failed}));
    EXPECT_TRUE(s.ads->IsShowing());
    // Just over the full 5 s, counted from the show that was accepted; the refused one in between
    // must not have stopped it.
    s.scene.RunFor(5.1f);
    EXPECT_EQ(s.results.back(), ShowResult::Finished);
}

TEST(LocalAdService, ThePanelCoversTheWindowAndTakesEveryPress)
{
    AdScene s;
    // Behind the panel: a screen-layer button, a world collider and a tap recognizer.
    Engine::SceneObject& button = s.scene.world.CreateObject("Menu Button");
    button.SetLayer(Engine::Layer::Screen);
    button.AddComponent<Engine::BoxCollider>(glm::vec3{0.0f}, glm::vec3{20.0f, 40.0f, 0.0f});
    auto& buttonPresses = button.AddComponent<PressCounter>();
    Engine::SceneObject& eye = s.scene.world.CreateObject("Main Camera");
    eye.SetLocalPosition({0.0f, 0.0f, -10.0f});
    eye.AddComponent<Engine::Camera>();
    Engine::SceneObject& board = s.scene.world.CreateObject("Board");
    // Much larger than the button and placed at the origin, in front of the camera set 10 units
    // back.
    board.AddComponent<Engine::BoxCollider>(glm::vec3{0.0f}, glm::vec3{100.0f, 100.0f, 1.0f});
    auto& boardPresses = board.AddComponent<PressCounter>();
    Engine::TapRecognizer taps;
    int tapCount = 0;
    taps.Recognized.Subscribe([&tapCount](const Engine::Tap&) { ++tapCount; });
    // The recognizer is a local object that the world now refers to, hence the Unregister at the
    // end of the test, before it is destroyed.
    s.scene.world.Gestures().Register(taps);

    s.ads->Initialize("1234567", true);
    s.scene.RunFor(2.0f);
    s.ads->Show();
    ASSERT_TRUE(s.ads->IsShowing());
    EXPECT_EQ(
        s.ads->Panel()->FindChild("Texts")->FindChild("Title")->GetComponent<Engine::TextLabel>()->Text(),
        "Test advertisement");
    // The middle of a 1080 by 1920 window and the points one pixel inside its four corners, so a
    // panel that left an edge uncovered would let a press through.
    for (const glm::vec2 point :
         {glm::vec2{1.0f, 1.0f}, glm::vec2{540.0f, 960.0f}, glm::vec2{1079.0f, 1919.0f},
          glm::vec2{1.0f, 1919.0f}, glm::vec2{1079.0f, 1.0f}})
    {
        ViewTest::QueueTap(s.scene.world, point);
        // Advancing after each tap delivers them one by one instead of as one batch.
        s.scene.world.Advance(ViewTest::Step);
    }
    EXPECT_EQ(buttonPresses.presses, 0);
    EXPECT_EQ(boardPresses.presses, 0);
    EXPECT_EQ(tapCount, 0);
    EXPECT_TRUE(s.ads->IsShowing()) << "only the close control closes it";

    s.PressClose();
    EXPECT_FALSE(s.ads->IsShowing());
    EXPECT_EQ(tapCount, 0) << "nor is the close press a tap";
    // Gone, the panel lets presses through again.
    ViewTest::QueueTap(s.scene.world, {540.0f, 960.0f});
    s.scene.world.Advance(ViewTest::Step);
    // The same middle point gave no press while the panel was up. The count of one shows that the
    // button can be hit there, so the earlier zero was the panel's doing.
    EXPECT_EQ(buttonPresses.presses, 1);
    s.scene.world.Gestures().Unregister(taps);
}

TEST(AdService, TheLevelListsMessagesForTheResults)
{
    EXPECT_EQ(View::Control::ShowResultMessage(ShowResult::Failed), "the ad failed to be shown");
    EXPECT_EQ(View::Control::ShowResultMessage(ShowResult::Skipped),
              "the ad was skipped before reaching the end");
    EXPECT_EQ(View::Control::ShowResultMessage(ShowResult::Finished), "the ad was successfully shown");
    // The numeric values are fixed as well as the names, so reordering the enumerators breaks this
    // test.
    EXPECT_EQ(static_cast<int>(ShowResult::Failed), 0);
    EXPECT_EQ(static_cast<int>(ShowResult::Skipped), 1);
    EXPECT_EQ(static_cast<int>(ShowResult::Finished), 2);
}

TEST(LocalAdService, ItsOwnMessagesAreNotTheLevelListsResults)
{
    Engine::LogCapture log;
    AdScene s;
    s.ads->Initialize("1234567", false);
    s.scene.RunFor(2.0f);
    s.ShowRewarded();
    s.scene.RunFor(0.5f);
    s.PressClose();
    // Comes right after the close, well inside the 2 s delay, so it fails and logs its reason.
    s.ShowRewarded(); // not ready again yet
    EXPECT_EQ(s.results, (std::vector<ShowResult>{ShowResult::Skipped, ShowResult::Failed}));
    std::vector<std::string> texts;
    for (const Engine::LogEntry& entry : log.Entries())
        texts.push_back(entry.Text);
    // Compares the whole captured log in order, so one additional or reworded entry fails the
    // test, whichever part of the scene wrote it.
    EXPECT_EQ(texts,
              (std::vector<std::string>{"Ads: the local ad service starts for game 1234567",
                                        "Ads: showing \"rewardedVideo\"", "Ads: \"rewardedVideo\" skipped",
                                        "Ads: \"rewardedVideo\" cannot be shown: it is not ready"}));
}

} // namespace
