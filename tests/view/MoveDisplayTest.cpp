/*
 * Checks how the move display brings new counts to the screen: the whole display turns once about
 * x, the texts change while it faces away, and the best score's sub-panel then slides in or out. A
 * fixture builds the tagged tree, adds the component and runs one step; its tests call UpdateText
 * and advance simulated time to either side of each expected moment. The last tests build their
 * own worlds, to run the turn alone, to scale and tilt the tree, and to leave the labels out.
 */
#include "view/control/MoveDisplay.h"

#include "ViewTestWorld.h"
#include "engine/LogCapture.h"
#include "engine/render/TextLabel.h"
#include "engine/tween/TweenSystem.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace
{

using Engine::SceneObject;
using Engine::TextLabel;
using View::Control::MoveDisplay;
using ViewTest::AngleAboutX;
using ViewTest::ExpectNear;

constexpr glm::vec3 PanelShown{2.0f, -1.0f, 0.0f};
// Works out at (-4, 5, 0), so a panel on its way in has an x between -4 and 2.
constexpr glm::vec3 PanelHidden = PanelShown + glm::vec3(-6.0f, 6.0f, 0.0f);

// The move display as the scene holds it: the panel with the move label and the best score's
// sub-panel, which carries its own label.
class MoveDisplayTest : public testing::Test
{
protected:
    // MoveDisplay is handed no references, so the tagged tree has to stand before it is added. The
    // sub-panel is placed at PanelShown beforehand as well, because by the end of the closing step
    // it is expected at its hidden place.
    MoveDisplayTest()
    {
        SceneObject& root = scene.world.CreateObject("MoveDisplay");
        root.SetTag("MoveDisplay");
        SceneObject& moves = root.CreateChild("Moves");
        moves.SetTag("MoveText");
        moveLabel = &moves.AddComponent<TextLabel>("0");
        panel = &root.CreateChild("Best");
        panel->SetTag("HighscoreDisplay");
        panel->SetLocalPosition(PanelShown);
        SceneObject& best = panel->CreateChild("BestText");
        best.SetTag("HighscoreText");
        bestLabel = &best.AddComponent<TextLabel>("");
        display = &root;
        moveDisplay = &root.AddComponent<MoveDisplay>();
        scene.world.Advance(ViewTest::Step);
    }

    bool Flipping() { return Engine::TweenSystem::Of(scene.world).IsTweening(*display); }
    float Angle() const { return AngleAboutX(display->LocalRotation()); }
    // Opens a level and waits until the flip and the slide are over.
    void Open(std::int64_t moves, std::int64_t highscore)
    {
        // The turn runs from 1.0 to 1.8 s after this call and a slide in from 1.8 to 2.8 s, so 3 s
        // leaves the display at rest.
        moveDisplay->UpdateText(moves, highscore, true, true);
        scene.RunFor(3.0f);
    }

    ViewTest::TestWorld scene;
    SceneObject* display = nullptr;
    SceneObject* panel = nullptr;
    TextLabel* moveLabel = nullptr;
    TextLabel* bestLabel = nullptr;
    MoveDisplay* moveDisplay = nullptr;
};

TEST_F(MoveDisplayTest, TheBestScoreStartsHidden)
{
    ExpectNear(panel->LocalPosition(), PanelHidden);
    EXPECT_EQ(moveLabel->Text(), "0");
    EXPECT_FALSE(Flipping());
}

struct TextCase
{
    std::string name;
    std::int64_t moves;
    std::int64_t highscore;
    std::string movesText;
    std::string bestText;
    bool panelShown;
    friend void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }
};

class MoveDisplayTexts : public MoveDisplayTest, public testing::WithParamInterface<TextCase>
{
};

TEST_P(MoveDisplayTexts, ShowTheCountsThatFit)
{
    const TextCase& c = GetParam();
    Open(c.moves, c.highscore);
    EXPECT_EQ(moveLabel->Text(), c.movesText);
    EXPECT_EQ(bestLabel->Text(), c.bestText);
    ExpectNear(panel->LocalPosition(), c.panelShown ? PanelShown : PanelHidden);
    // The flip is a whole turn: the panel faces front again.
    EXPECT_NEAR(std::cos(glm::radians(Angle())), 1.0f, 1e-4f);
}

// The best label reads 9999 in two different situations: for 0, a negative best or exactly 9999
// the panel stays hidden, while 10000 is cut to the same text but shown. The text alone cannot
// tell them apart, hence panelShown.
INSTANTIATE_TEST_SUITE_P(Cases, MoveDisplayTexts,
                         testing::Values(TextCase{"SmallCounts", 3, 5, "3", "5", true},
                                         TextCase{"FourDigitsFit", 9999, 1234, "9999", "1234", true},
                                         TextCase{"TenThousandMovesAreLol", 10000, 5, "lol", "5", true},
                                         TextCase{"ABestOverFourDigitsShowsAs9999AndIsShown", 2, 10000, "2",
                                                  "9999", true},
                                         TextCase{"ABestOfExactly9999IsHidden", 2, 9999, "2", "9999", false},
                                         TextCase{"NoBestIsHidden", 2, 0, "2", "9999", false},
                                         TextCase{"ANegativeBestIsHidden", 2, -4, "2", "9999", false},
                                         TextCase{"ANegativeCountTooLongIsLol", -10000, 1, "lol", "1", true}),
                         [](const testing::TestParamInfo<TextCase>& param) { return param.param.name; });

struct TimingCase
{
    std::string name;
    bool immediate;
    double flipStart;
    // In both cases this is the flip's start plus its 0.8 s turn: 1.0 gives 1.8 and 2.0 gives 2.8.
    double slideStart;
    friend void PrintTo(const TimingCase& c, std::ostream* os) { *os << c.name; }
};

class MoveDisplayTimings : public MoveDisplayTest, public testing::WithParamInterface<TimingCase>
{
};

TEST_P(MoveDisplayTimings, FlipAndSlideWaitTheirTurn)
{
    const TimingCase& c = GetParam();
    const double t0 = scene.Now();
    moveDisplay->UpdateText(4, 7, true, c.immediate);

    scene.RunUntil(t0 + c.flipStart - 0.02);
    EXPECT_EQ(Angle(), 0.0f) << "the flip waits";
    EXPECT_EQ(moveLabel->Text(), "0");
    scene.RunUntil(t0 + c.flipStart + 0.05);
    // The ease first swings backwards, so the angle may read just under 360 rather than just over
    // 0; the size of the sine is above zero either way.
    EXPECT_GT(std::abs(std::sin(glm::radians(Angle()))), 1e-3f) << "the flip has begun";
    // Half way through the turn of 0.8 s the panel faces away and takes its new texts.
    scene.RunUntil(t0 + c.flipStart + 0.38);
    EXPECT_EQ(moveLabel->Text(), "0");
    scene.RunUntil(t0 + c.flipStart + 0.5);
    EXPECT_EQ(moveLabel->Text(), "4");
    EXPECT_EQ(bestLabel->Text(), "7");

    scene.RunUntil(t0 + c.slideStart - 0.02);
    ExpectNear(panel->LocalPosition(), PanelHidden);
    scene.RunUntil(t0 + c.slideStart + 0.05);
    EXPECT_GT(panel->LocalPosition().x, PanelHidden.x + 0.1f) << "the sub-panel slides in";
    EXPECT_LT(panel->LocalPosition().x, PanelShown.x);
    scene.RunUntil(t0 + c.slideStart + 1.02);
    ExpectNear(panel->LocalPosition(), PanelShown);
}

INSTANTIATE_TEST_SUITE_P(Cases, MoveDisplayTimings,
                         testing::Values(TimingCase{"Immediate", true, 1.0, 1.8},
                                         TimingCase{"AfterAMove", false, 2.0, 2.8}),
                         [](const testing::TestParamInfo<TimingCase>& param) { return param.param.name; });

TEST_F(MoveDisplayTest, UnchangedTextsDoNotFlip)
{
    Open(3, 5);
    // The arguments are those that made Open flip, but equal texts leave nothing to turn for. The
    // panel is checked again after 3 s to catch a late slide.
    moveDisplay->UpdateText(3, 5, true, true);
    EXPECT_FALSE(Flipping());
    EXPECT_EQ(moveLabel->Text(), "3");
    EXPECT_EQ(bestLabel->Text(), "5");
    scene.RunFor(3.0f);
    ExpectNear(panel->LocalPosition(), PanelShown);
}

TEST_F(MoveDisplayTest, AnUpdateDuringPlayWritesOnlyTheMoveLabelAtOnce)
{
    Open(3, 5);
    // The best falls from 5 to 2, yet its label keeps 5. No step runs before the checks, so the
    // move label must be written inside the call itself.
    moveDisplay->UpdateText(4, 2, false, false);
    EXPECT_EQ(moveLabel->Text(), "4");
    EXPECT_EQ(bestLabel->Text(), "5");
    EXPECT_FALSE(Flipping());
}

TEST_F(MoveDisplayTest, LosingTheBestScoreSlidesThePanelAwaySoon)
{
    Open(3, 5);
    const double t0 = scene.Now();
    moveDisplay->UpdateText(0, 0, false, false);
    // The panel waits about 0.2 s and then slides for 1 s: still in place at 0.18, on its way at
    // 0.3, hidden by 1.22.
    scene.RunUntil(t0 + 0.18);
    ExpectNear(panel->LocalPosition(), PanelShown);
    scene.RunUntil(t0 + 0.3);
    EXPECT_LT(panel->LocalPosition().x, PanelShown.x - 0.1f);
    scene.RunUntil(t0 + 1.22);
    ExpectNear(panel->LocalPosition(), PanelHidden);
}

TEST_F(MoveDisplayTest, UpdatesDuringAFlipAreDropped)
{
    moveDisplay->UpdateText(3, 5, true, true);
    // 1.2 s lies inside the turn, which runs from 1.0 to 1.8 s, but before its middle at 1.4 s, so
    // the texts of the first call are still to be written when the next calls arrive.
    scene.RunFor(1.2f);
    ASSERT_TRUE(Flipping());
    // A move made during the flip: neither its count nor the loss of the panel shows.
    moveDisplay->UpdateText(8, 0, false, false);
    moveDisplay->UpdateText(9, 0, true, true);
    scene.RunFor(2.0f);
    EXPECT_EQ(moveLabel->Text(), "3");
    EXPECT_EQ(bestLabel->Text(), "5");
    ExpectNear(panel->LocalPosition(), PanelShown);
    // The next update after the flip shows the counts of then.
    moveDisplay->UpdateText(9, 5, false, false);
    EXPECT_EQ(moveLabel->Text(), "9");
}

TEST_F(MoveDisplayTest, TheTextsChangeWhileThePanelFacesAway)
{
    moveDisplay->UpdateText(12, 40, true, false);
    bool changed = false;
    int frames = 0;
    while (!changed && frames++ < 1000)
    {
        scene.world.Advance(ViewTest::Step);
        changed = moveLabel->Text() == "12";
        if (changed)
        {
            // The best label has to be empty on each frame before this one, so both labels change
            // in the same frame.
            EXPECT_EQ(bestLabel->Text(), "40");
            EXPECT_GT(Angle(), 180.0f);
            EXPECT_LT(Angle(), 270.0f);
        }
        else
        {
            EXPECT_EQ(bestLabel->Text(), "");
        }
    }
    EXPECT_TRUE(changed);
}

TEST(MoveDisplayRotate, UpdatesExactlyWhileFacingAway)
{
    ViewTest::TestWorld scene;
    SceneObject& panel = scene.world.CreateObject("Panel");
    std::vector<float> updateAngles;
    // A turn of 0.8 s after a delay of 0.5 s ends at 1.3 s. The callback writes to a local by
    // reference, which holds because the loop below runs until the tween is over.
    const Engine::TweenId id = MoveDisplay::RotateDisplay(
        panel, 0.8f, 0.5f, [&] { updateAngles.push_back(AngleAboutX(panel.LocalRotation())); });
    Engine::TweenSystem& tweens = Engine::TweenSystem::Of(scene.world);
    int facingAwayFrames = 0;
    bool swungBack = false;
    while (tweens.IsRunning(id))
    {
        const std::size_t before = updateAngles.size();
        scene.world.Advance(ViewTest::Step);
        const float angle = AngleAboutX(panel.LocalRotation());
        // Angles above 300 also occur near the end of the turn, so they count as a backward swing
        // only until the first callback.
        swungBack = swungBack || (angle > 300.0f && updateAngles.empty());
        const bool facingAway = angle > 180.0f && angle < 270.0f;
        facingAwayFrames += facingAway ? 1 : 0;
        EXPECT_EQ(updateAngles.size() - before, facingAway ? 1u : 0u) << "at " << angle << " degrees";
    }
    // Without this, a turn that never entered the window would pass the loop with no callbacks
    // expected and none made.
    EXPECT_GT(facingAwayFrames, 3);
    EXPECT_TRUE(swungBack) << "the back ease turns the panel backwards before the turn";
    EXPECT_NEAR(scene.Now(), 1.3, 2.0 * ViewTest::Step);
    // The cosine is near 1 for 0.01 as for 359.99 degrees, so the end of the whole turn passes
    // from either side.
    EXPECT_NEAR(std::cos(glm::radians(AngleAboutX(panel.LocalRotation()))), 1.0f, 1e-4f);
}

TEST(MoveDisplayScene, TheSubPanelHidesAtOnePlaceOnAScaledTiltedPanel)
{
    ViewTest::TestWorld scene;
    SceneObject& root = scene.world.CreateObject("MoveDisplay");
    root.SetLocalScale(glm::vec3(2.0f));
    root.CreateChild("Moves").SetTag("MoveText");
    root.FindChild("Moves")->AddComponent<TextLabel>("0");
    SceneObject& panel = root.CreateChild("Best");
    panel.SetTag("HighscoreDisplay");
    panel.SetLocalPosition(PanelShown);
    panel.SetLocalEulerAngles({0.0f, 0.0f, 30.0f});
    panel.CreateChild("BestText").SetTag("HighscoreText");
    panel.FindChild("BestText")->AddComponent<TextLabel>("");
    MoveDisplay& display = root.AddComponent<MoveDisplay>();
    scene.world.Advance(ViewTest::Step);
    // The offset (-6, 6, 0) holds in the parent's local space: the root's scale of 2 does not
    // shrink it to (-3, 3, 0), nor does the panel's own tilt turn it.
    ExpectNear(panel.LocalPosition(), PanelHidden);
    display.UpdateText(1, 3, true, true);
    scene.RunFor(3.0f);
    ExpectNear(panel.LocalPosition(), PanelShown);
    display.UpdateText(1, 0, false, false);
    scene.RunFor(2.0f);
    ExpectNear(panel.LocalPosition(), PanelHidden);
}

TEST(MoveDisplayScene, MissingLabelsAreLoggedAndDoNotCrash)
{
    Engine::LogCapture log;
    ViewTest::TestWorld scene;
    MoveDisplay& display = scene.world.CreateObject("MoveDisplay").AddComponent<MoveDisplay>();
    scene.world.Advance(ViewTest::Step);
    display.UpdateText(3, 5, true, true);
    scene.RunFor(3.0f);
    // The bare object lacks the three tagged objects that the fixture builds. Exactly three
    // entries are allowed over the start, the update and 3 s of frames, so a message repeated on
    // each frame would fail.
    EXPECT_EQ(log.Entries().size(), 3u);
}

} // namespace
