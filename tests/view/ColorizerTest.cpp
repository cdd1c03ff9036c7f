/*
 * Checks how a Colorizer paints an object and its parts, and how its brightness and alpha
 * transitions run, overlap and end. The fixture supplies a world with the game's definitions; a
 * test builds coloured items, lets AwakePending set the colorizers up, and then steps whole
 * frames. A colorizer holds a primary colour, which Highlight and Darken work from, and a previous
 * colour, which Previous returns to. Transitions are tweens on the owning object, so the tests ask
 * the TweenSystem whether one is still running. A transition time of zero takes effect within the
 * call.
 */
#include "view/tween/Colorizer.h"

#include "engine/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/TweenSystem.h"
#include "utility/HsbColor.h"
#include "view/control/GameDef.h"
#include "view/items/ArcMarker.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

using Engine::Color;
using View::Control::GameDef;
using View::Tween::Colorizer;

// Frames of 1/64 s: exact in binary, so tween times land on their ends.
constexpr float ColorizerFrame = 1.0f / 64.0f;

// Compares by channel with a tolerance, because colours that went through hue, saturation and
// brightness and back carry rounding errors.
void ExpectColorNear(Color actual, Color expected, float tolerance = 1e-5f)
{
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
    EXPECT_NEAR(actual.a, expected.a, tolerance);
}

// Holds one world per test. The definitions are created in the constructor, before a test can add
// a colorizer that reads its colours and times from them.
class ColorizerTest : public ::testing::Test
{
protected:
    ColorizerTest() { _world.CreateObject("Definitions").AddComponent<GameDef>(); }

    // An object with a mesh of the given colour, below parent (nullptr: a root).
    Engine::SceneObject& Item(const std::string& name, Color color, Engine::SceneObject* parent = nullptr)
    {
        Engine::SceneObject& object = _world.CreateObject(name, parent);
        object.AddComponent<Engine::MeshRenderer>().Material().SetColor(color);
        return object;
    }

    // Reads the material itself rather than asking a colorizer, so it also shows what happened to
    // parts that have none. The object must have a mesh.
    static Color ColorOf(const Engine::SceneObject& object) { return object.Renderer()->Material().Color(); }

    void Run(float seconds)
    {
        // Time is turned into a whole number of frames, so 0.0625 s is exactly 4 frames. A length
        // that is no multiple of 1/64 s would be rounded to the nearest frame.
        for (long frames = std::lround(seconds / ColorizerFrame); frames > 0; --frames)
            _world.Advance(ColorizerFrame);
    }

    const GameDef& Def() const { return GameDef::Get(_world); }

    Engine::World _world;
    // Bound to the world above, so it has to be declared after it: members are initialised in the
    // order of their declaration.
    Engine::TweenSystem& _tweens = Engine::TweenSystem::Of(_world);
};

TEST_F(ColorizerTest, SetUpTakesTheMaterialColourAndPaintsEveryPartButArcs)
{
    const Color start{0.2f, 0.4f, 0.6f, 0.8f};
    Engine::SceneObject& node = Item("Node", start);
    Engine::SceneObject& part = Item("Part", Engine::Colors::White, &node);
    Engine::SceneObject& arc = Item("Arc", Engine::Colors::Black, &node);
    arc.AddComponent<View::Items::ArcMarkerComponent>();
    Colorizer& colorizer = node.AddComponent<Colorizer>();
    // Sets the colorizer up without letting time pass. The parts and the arc marker are attached
    // before this, since set-up is when the parts to paint are gathered.
    _world.AwakePending();

    EXPECT_EQ(colorizer.PrimaryColor(), start);
    // Nothing came before the first colour, so the previous one is still clear. Setting a new
    // primary colour below moves the old one into its place.
    EXPECT_EQ(colorizer.PreviousColor(), Engine::Colors::Clear);
    EXPECT_EQ(ColorOf(part), start);
    EXPECT_EQ(ColorOf(arc), Engine::Colors::Black);

    colorizer.SetPrimaryColor(Def().NodeColor);
    EXPECT_EQ(colorizer.PreviousColor(), start);
    EXPECT_EQ(ColorOf(node), Def().NodeColor);
    EXPECT_EQ(ColorOf(part), Def().NodeColor);
    EXPECT_EQ(ColorOf(arc), Engine::Colors::Black);
}

TEST_F(ColorizerTest, APartDestroyedAfterSetUpIsLeftOut)
{
    Engine::SceneObject& node = Item("Node", Engine::Colors::White);
    Engine::SceneObject& part = Item("Part", Engine::Colors::White, &node);
    Colorizer& colorizer = node.AddComponent<Colorizer>();
    _world.AwakePending();
    _world.Destroy(part);
    // The frame lets the destroyed part go before the colorizer paints again. The part was
    // gathered at set-up, so a reference kept to it without a check would now be dangling.
    _world.Advance(ColorizerFrame);
    colorizer.SetPrimaryColor(Def().ArcColor);
    EXPECT_EQ(ColorOf(node), Def().ArcColor);
}

TEST_F(ColorizerTest, UsedBeforeItsAwakeItSetsItselfUpFirst)
{
    Engine::SceneObject& node = Item("Node", Engine::Colors::White);
    Colorizer& colorizer = node.AddComponent<Colorizer>();
    colorizer.SetPrimaryColor(Def().NodeColor); // an item view may do this in its own Awake
    _world.AwakePending();
    EXPECT_EQ(colorizer.PrimaryColor(), Def().NodeColor);
    // White shows that the material's colour was read before the new one was stored. It also shows
    // that the later Awake did not set the colorizer up a second time, which would have replaced
    // both colours.
    EXPECT_EQ(colorizer.PreviousColor(), Engine::Colors::White);
}

TEST_F(ColorizerTest, PrimaryColourKeepsTheDarkVariantOfItsMoment)
{
    Colorizer& colorizer = Item("Node", Engine::Colors::White).AddComponent<Colorizer>();
    _world.AwakePending();
    colorizer.SetPrimaryColor(Def().NodeColor);
    GameDef::GetMutable(_world).DarkBrightnessScale = 0.25f; // later changes do not reach it

    // Without a duration the colour changes inside the call and no tween is created, so it can be
    // read without running a frame.
    colorizer.Darken(0.0f, 0.0f, colorizer.Ease());
    EXPECT_FALSE(_tweens.IsTweening(colorizer.Owner()));
    const float primaryBrightness = Utility::HsbColor::FromColor(Def().NodeColor).B;
    // The expected factor is 0.5, the scale in force when the primary colour was set, not the 0.25
    // written since. The dark variant is computed in SetPrimaryColor, and the next call of it
    // below picks up 0.25.
    const Color dark = Colorizer::Brightness(Def().NodeColor, primaryBrightness * 0.5f);
    ExpectColorNear(colorizer.CurrentColor(), dark);
    EXPECT_EQ(colorizer.PreviousColor(), Def().NodeColor);

    colorizer.SetPrimaryColor(Def().NodeFinalColor);
    EXPECT_EQ(colorizer.PreviousColor(), Def().NodeColor); // the old primary, not what was shown
    colorizer.Darken(0.0f, 0.0f, colorizer.Ease());
    const float finalBrightness = Utility::HsbColor::FromColor(Def().NodeFinalColor).B;
    EXPECT_NEAR(Utility::HsbColor::FromColor(colorizer.CurrentColor()).B, finalBrightness * 0.25f, 1e-6f);
}

TEST_F(ColorizerTest, BrightnessOfBlackLosesItsHue)
{
    // Black has neither hue nor saturation, so raising its brightness to 0.7 gives a grey. The
    // alpha passes through unchanged.
    const Color result = Colorizer::Brightness({0.0f, 0.0f, 0.0f, 0.5f}, 0.7f);
    ExpectColorNear(result, {0.7f, 0.7f, 0.7f, 0.5f});
}

TEST_F(ColorizerTest, HighlightAtOnceKeepsTheCurrentAlpha)
{
    Colorizer& colorizer = Item("Node", Engine::Colors::White).AddComponent<Colorizer>();
    _world.AwakePending();
    colorizer.SetPrimaryColor(Def().NodeColor);
    // Darkened and faded first, so that the highlight has a colour to restore and an alpha of 0
    // that it must leave alone.
    colorizer.Darken(0.0f, 0.0f, colorizer.Ease());
    colorizer.Fade(0.0f);
    // A negative time counts as no time, just like zero.
    for (float time : {0.0f, -1.0f})
    {
        colorizer.Highlight(time);
        ExpectColorNear(colorizer.CurrentColor(),
                        {Def().NodeColor.r, Def().NodeColor.g, Def().NodeColor.b, 0.0f});
    }
}

// A brightness transition and an alpha transition that run at once both reach their ends,
// whichever was started first.
struct Overlap
{
    const char* Name;
    bool AlphaFirst;
    bool Darkens;
};

// Joins the colorizer fixture with the parameter interface, so that the cases can use Item, Run
// and Def.
class ColorizerOverlapTest : public ColorizerTest, public ::testing::WithParamInterface<Overlap>
{
};

TEST_P(ColorizerOverlapTest, BrightnessTweenReachesItsTargetWhileTheAlphaRuns)
{
    const Overlap& overlap = GetParam();
    Colorizer& colorizer = Item("Node", Engine::Colors::White).AddComponent<Colorizer>();
    _world.AwakePending();
    colorizer.SetPrimaryColor(Def().NodeColor);
    // A highlight needs a dark start, otherwise its brightness would begin at its target and the
    // test would prove nothing.
    if (!overlap.Darkens)
        colorizer.Darken(0.0f, 0.0f, colorizer.Ease());
    // Taken from the colour shown at the moment of the call, so the same lambda serves for every
    // check below.
    const auto brightness = [&] { return Utility::HsbColor::FromColor(colorizer.CurrentColor()).B; };
    const float primary = Utility::HsbColor::FromColor(Def().NodeColor).B;
    const float dark = primary * Def().DarkBrightnessScale;
    const float start = overlap.Darkens ? primary : dark;
    const float target = overlap.Darkens ? dark : primary;

    // The two transitions are wrapped so that the case can choose their order. The fade takes 0.5
    // s and the shade 0.25 s, so the shade ends while the fade is still running.
    const auto alpha = [&] { colorizer.Fade(0.5f, 0.0f, Engine::EaseType::Linear); };
    const auto shade = [&]
    {
        if (overlap.Darkens)
            colorizer.Darken(0.25f, 0.0f, Engine::EaseType::Linear);
        else
            colorizer.Highlight(0.25f, 0.0f, Engine::EaseType::Linear);
    };
    if (overlap.AlphaFirst)
    {
        alpha();
        shade();
    }
    else
    {
        shade();
        alpha();
    }

    // At 0.125 s a quarter of the fade is done, leaving alpha 0.75, and half of the shade. At 0.25
    // s the alpha is 0.5 and the brightness has arrived. If either tween wrote a whole colour
    // remembered from its start, it would undo the progress of the other.
    Run(0.125f);
    EXPECT_NEAR(colorizer.CurrentColor().a, 0.75f, 1e-5f);
    EXPECT_NEAR(brightness(), (start + target) * 0.5f, 1e-5f);
    Run(0.125f);
    EXPECT_NEAR(colorizer.CurrentColor().a, 0.5f, 1e-5f);
    EXPECT_NEAR(brightness(), target, 1e-6f);
    Run(0.25f);
    EXPECT_FALSE(_tweens.IsTweening(colorizer.Owner()));
    EXPECT_NEAR(colorizer.CurrentColor().a, 0.0f, 1e-6f);
    // The fade went on alone for another 0.25 s and must not have brought back the brightness it
    // began with.
    EXPECT_NEAR(brightness(), target, 1e-6f);
    // Hue and saturation stay those of the primary colour.
    const Utility::HsbColor shown = Utility::HsbColor::FromColor(colorizer.CurrentColor());
    const Utility::HsbColor wanted = Utility::HsbColor::FromColor(Def().NodeColor);
    EXPECT_NEAR(shown.H, wanted.H, 1e-5f);
    EXPECT_NEAR(shown.S, wanted.S, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Orders, ColorizerOverlapTest,
                         ::testing::Values(Overlap{"DarkenThenFade", false, true},
                                           Overlap{"FadeThenDarken", true, true},
                                           Overlap{"HighlightThenFade", false, false},
                                           Overlap{"FadeThenHighlight", true, false}),
                         [](const ::testing::TestParamInfo<Overlap>& param) { return param.param.Name; });

TEST_F(ColorizerTest, PreviousBringsBackEachColorizersOwnAlpha)
{
    // A node made of two coloured parts, one nested in the other, each with its own alpha.
    Engine::SceneObject& root = _world.CreateObject("Node");
    // The three alphas differ, so a colorizer that restored another one's alpha would be noticed.
    Engine::SceneObject& body = Item("Body", {0.3f, 0.5f, 0.7f, 0.6f}, &root);
    Engine::SceneObject& mark = Item("Mark", {0.9f, 0.9f, 0.2f, 0.3f}, &body);
    Engine::SceneObject& side = Item("Side", {0.1f, 0.8f, 0.4f, 0.45f}, &root);
    Colorizer& bodyColors = body.AddComponent<Colorizer>();
    Colorizer& markColors = mark.AddComponent<Colorizer>();
    Colorizer& sideColors = side.AddComponent<Colorizer>();
    // The mark lies below the body, so painting the body's parts reaches the mark as well.
    _world.AwakePending();
    // The mark kept its own colour only because it was set after the body's.
    markColors.SetPrimaryColor({0.9f, 0.9f, 0.2f, 0.3f});

    // Inner parts first, so that each remembers its own alpha before an outer fade reaches it.
    for (Colorizer* colorizer : {&sideColors, &markColors, &bodyColors})
        colorizer->Fade(0.0f);
    EXPECT_EQ(ColorOf(body).a, 0.0f);
    EXPECT_EQ(ColorOf(mark).a, 0.0f);
    EXPECT_EQ(ColorOf(side).a, 0.0f);

    // Outer parts first, so the inner part's own tween has the last word on it.
    for (Colorizer* colorizer : {&bodyColors, &markColors, &sideColors})
        colorizer->Previous(0.5f, 0.25f, Engine::EaseType::OutExpo);
    // This covers just the delay. The transition of 0.5 s follows and ends at 0.75 s, when the
    // alphas are compared with those from before the fade.
    Run(0.25f);
    EXPECT_EQ(ColorOf(body).a, 0.0f); // still waiting
    Run(0.5f);
    EXPECT_FLOAT_EQ(ColorOf(body).a, 0.6f);
    EXPECT_FLOAT_EQ(ColorOf(mark).a, 0.3f);
    EXPECT_FLOAT_EQ(ColorOf(side).a, 0.45f);
    EXPECT_EQ(bodyColors.PreviousColor().a, 0.6f); // Previous leaves the previous colour alone
}

TEST_F(ColorizerTest, AppearScalesItsTimeAndDelay)
{
    Colorizer& colorizer = Item("Field", Engine::Colors::White).AddComponent<Colorizer>();
    _world.AwakePending();
    colorizer.SetPrimaryColor(Def().FieldColor);
    colorizer.Fade(0.0f);
    // 0.5 s × 0.5 after 0.25 s × 2.
    colorizer.Appear(0.5f, 0.25f, Engine::EaseType::Linear, 0.5f, 2.0f);
    // The scaled delay of 0.25 × 2 = 0.5 s has just passed and the alpha is still 0. The scaled
    // duration is 0.5 × 0.5 = 0.25 s, so the next 0.125 s bring half of the field's alpha and
    // another 0.125 s the rest.
    Run(0.5f);
    EXPECT_EQ(colorizer.CurrentColor().a, 0.0f);
    Run(0.125f);
    EXPECT_NEAR(colorizer.CurrentColor().a, Def().FieldColor.a * 0.5f, 1e-6f);
    Run(0.125f);
    EXPECT_FLOAT_EQ(colorizer.CurrentColor().a, Def().FieldColor.a);
    EXPECT_FALSE(_tweens.IsTweening(colorizer.Owner()));

    colorizer.Fade(0.0f);
    colorizer.Appear(0.0f);
    EXPECT_FLOAT_EQ(colorizer.CurrentColor().a, Def().FieldColor.a);
}

TEST_F(ColorizerTest, FadeRunsItsCompletionAtTheEndOrAtOnce)
{
    Colorizer& colorizer = Item("Arc", Def().ArcColor).AddComponent<Colorizer>();
    _world.AwakePending();
    // Counts rather than flags, so that a completion that runs twice is caught too.
    int done = 0;
    colorizer.Fade([&] { ++done; }); // the default time
    // The default time lies above 0.25 s and within 0.3125 s: after 16 frames the fade is still
    // running, after 20 it has finished.
    Run(0.25f);
    EXPECT_EQ(done, 0);
    Run(0.0625f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(colorizer.CurrentColor().a, 0.0f);
    // The fade remembered the colour from before it began, which is what Previous would return to.
    EXPECT_EQ(colorizer.PreviousColor().a, 1.0f);

    colorizer.Fade(0.0f, [&] { ++done; });
    // With no time to wait, the completion runs before Fade returns, without a frame in between.
    EXPECT_EQ(done, 2);
    colorizer.Fade(0.25f); // no action: nothing to run
    Run(0.5f);
    // The count stays at 2, so a fade without an action does not run the one given to an earlier
    // fade.
    EXPECT_EQ(done, 2);
}

TEST_F(ColorizerTest, PulseAppearSwingsBetweenItsBoundsUntilCancelled)
{
    Colorizer& colorizer = Item("Field", Engine::Colors::White).AddComponent<Colorizer>();
    _world.AwakePending();
    colorizer.SetPrimaryColor(Def().FieldColor);
    colorizer.Fade(0.0f);
    const float low = Def().FieldColor.a;
    // The pulse swings from the field's own alpha to 0.1 above it.
    const float high = low + 0.1f;

    colorizer.PulseAppear(0.25f);
    // The first rise starts at 0, below the lower bound, so the extremes are recorded only after
    // it has reached the top.
    Run(0.25f);
    EXPECT_FLOAT_EQ(colorizer.CurrentColor().a, high);
    // The start values are turned round, so the first frame measured replaces both. The 640 frames
    // that follow are 10 s, enough for many swings of 0.25 s.
    float lowest = 1.0f;
    float highest = 0.0f;
    for (int frame = 0; frame < 64 * 10; ++frame)
    {
        _world.Advance(ColorizerFrame);
        lowest = std::min(lowest, colorizer.CurrentColor().a);
        highest = std::max(highest, colorizer.CurrentColor().a);
    }
    EXPECT_NEAR(lowest, low, 1e-5f);
    EXPECT_NEAR(highest, high, 1e-5f);
    EXPECT_TRUE(_tweens.IsTweening(colorizer.Owner()));

    // The pulse has no end of its own, so it is stopped through the tween system. Cancelling
    // leaves the alpha where it stands instead of moving it to a bound.
    _tweens.CancelAll(colorizer.Owner());
    const float stopped = colorizer.CurrentColor().a;
    Run(1.0f);
    EXPECT_EQ(colorizer.CurrentColor().a, stopped);
}

TEST_F(ColorizerTest, ShortFormsReadTheDefinitionsAtTheirCall)
{
    Colorizer& colorizer = Item("Node", Engine::Colors::White).AddComponent<Colorizer>();
    _world.AwakePending();
    colorizer.SetPrimaryColor(Def().NodeColor);
    // Changed after set-up and after the primary colour was chosen, so a time or an ease copied at
    // either point would fail here.
    GameDef::GetMutable(_world).ColorTransitionTime = 0.5f;
    GameDef::GetMutable(_world).ColorEase = Engine::EaseType::Linear;
    EXPECT_EQ(colorizer.TransitionTime(), 0.5f);
    colorizer.Darken();
    Run(0.25f);
    const float primary = Utility::HsbColor::FromColor(Def().NodeColor).B;
    // Halfway from full brightness to the dark variant at 0.5 the factor is (1 + 0.5) / 2 = 0.75.
    // The linear ease matters, as a quarter second is then exactly half of the way.
    EXPECT_NEAR(Utility::HsbColor::FromColor(colorizer.CurrentColor()).B, primary * 0.75f, 1e-5f);
    Run(0.25f);
    EXPECT_FALSE(_tweens.IsTweening(colorizer.Owner()));
}

} // namespace
