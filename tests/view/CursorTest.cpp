/*
 * Checks the swiping tutorial cursor, the pointer image that changes with the primary button, and
 * the component that holds a copy of a particle template. The cursor tests share a fixture that
 * builds a scaled board with a sprite on it. They then step simulated time to chosen instants and
 * compare position and alpha with the timetable they expect: a fade-out of about 0.225 s, then
 * repeating glides of 1.8 s over 1.2 units. The other tests build their own small worlds, set a
 * component's public fields before the first frame, and read the result back from the world or the
 * object tree.
 */
#include "ViewTestWorld.h"
#include "engine/LogCapture.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Template.h"
#include "view/game/CursorSwipe.h"
#include "view/game/CursorView.h"
#include "view/game/SwipeView.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace
{

using Core::Data::Direction;
using Engine::SceneObject;
using Engine::SpriteRenderer;
using View::Game::CursorSwipe;
using ViewTest::ExpectNear;

// The sprite's alpha before the swipe component is added; the glides are expected to peak at this
// value, not at 1.
constexpr float FullAlpha = 0.8f;
constexpr glm::vec3 CursorPlace{1.0f, 2.0f, 0.0f};
// Glides are placed from a quarter of the sprite's world height above the cursor's place.
constexpr glm::vec3 GlideOrigin = CursorPlace + glm::vec3(0.0f, 0.15f, 0.0f);

// The tutorial cursor on a board scaled by 2: its sprite of 0.4 × 0.3 local units is 0.8 × 0.6 in
// the world.
class CursorSwipeTest : public testing::Test
{
protected:
    CursorSwipeTest()
    {
        SceneObject& board = scene.world.CreateObject("Board");
        board.SetLocalScale(glm::vec3(2.0f));
        cursor = &board.CreateChild("Cursor");
        cursor->SetLocalPosition(CursorPlace);
        sprite =
            &cursor->AddComponent<SpriteRenderer>(Engine::Texture{"cursor", 64, 64}, glm::vec2(0.4f, 0.3f));
        // The colour has to be set before the swipe component is added and woken: the tests find
        // alpha 0 afterwards, yet expect this alpha back at the middle of a glide.
        sprite->SetColor({1.0f, 0.5f, 0.25f, FullAlpha});
        swipe = &cursor->AddComponent<CursorSwipe>();
        scene.world.AwakePending();
    }

    float Alpha() const { return sprite->Color().a; }
    // A local position, so the board's scale of 2 does not enter it, although the 0.15 in
    // GlideOrigin comes from the world height: 0.6 / 4.
    glm::vec3 Position() const { return cursor->LocalPosition(); }

    ViewTest::TestWorld scene;
    // These pointers are borrowed from objects that live in the scene's world, so they are valid
    // only as long as the scene is.
    SceneObject* cursor = nullptr;
    SpriteRenderer* sprite = nullptr;
    CursorSwipe* swipe = nullptr;
};

TEST_F(CursorSwipeTest, StartsInvisibleWithItsHotSpotFromTheWorldSize)
{
    // The hot spot is half the world size, 0.8 × 0.6, not half the local 0.4 × 0.3. Only alpha is
    // cleared at the start; the colour channels keep their values.
    ExpectNear(swipe->HotSpot(), {0.4f, 0.3f, 0.0f});
    ExpectNear(swipe->InitPos(), GlideOrigin);
    EXPECT_EQ(Alpha(), 0.0f);
    EXPECT_EQ(sprite->Color().r, 1.0f);
    EXPECT_EQ(sprite->Color().g, 0.5f);
}

// The fade-out takes its full time even when alpha is already 0: at 0.21 s the cursor has not
// moved, and by 0.24 s it has jumped to the start of its glide. The wider tolerance there allows
// for the little it has already travelled.
TEST_F(CursorSwipeTest, ShowOnAHiddenCursorWaitsForTheFadeOut)
{
    swipe->Show({2.0f, 0.0f, 0.0f}, Direction::Left);
    scene.RunUntil(0.21);
    ExpectNear(Position(), CursorPlace);
    EXPECT_EQ(Alpha(), 0.0f);
    scene.RunUntil(0.24);
    const glm::vec3 start = GlideOrigin + glm::vec3(2.0f, 0.0f, 0.0f);
    ExpectNear(Position(), start, 0.01f);
}

TEST_F(CursorSwipeTest, ALeftSwipeGlidesLeftAndRepeatsWithOneFadePerGlide)
{
    const glm::vec3 start = GlideOrigin + glm::vec3(2.0f, 0.0f, 0.0f);
    swipe->Show({2.0f, 0.0f, 0.0f}, Direction::Left);
    scene.RunUntil(0.225);
    // Three glides of 1.8 s: per frame, where the cursor is and how opaque.
    int jumpsBack = 0;
    int fadesIn = 0;
    int fadesOut = 0;
    // Makes the fade counters two-threshold: a fade-in counts only above 0.79 and a fade-out only
    // below 0.01 after that, so the many frames in between cannot count one fade twice.
    bool visible = false;
    float previousX = start.x;
    float lowestX = start.x;
    // Stops at 5.575 s, just before the third glide ends at 5.625 s. Three fades each way are
    // complete by then, but only two returns to the start have happened.
    while (scene.Now() < 0.225 + 3.0 * 1.8 - 0.05)
    {
        scene.world.Advance(ViewTest::Step);
        const glm::vec3 position = Position();
        EXPECT_NEAR(position.y, start.y, 1e-5f);
        EXPECT_LE(position.x, start.x + 1e-5f);
        EXPECT_GE(position.x, start.x - 1.2f - 1e-4f);
        lowestX = std::min(lowestX, position.x);
        // A left swipe moves right only when it restarts. That return is about 1.2 units in a
        // single frame, so a threshold of 0.5 catches it and ignores rounding noise.
        if (position.x > previousX + 0.5f)
        {
            ++jumpsBack;
            EXPECT_LT(Alpha(), 0.01f) << "the cursor jumps back unseen";
        }
        previousX = position.x;
        const float alpha = Alpha();
        EXPECT_LE(alpha, FullAlpha + 1e-5f);
        if (!visible && alpha > FullAlpha - 0.01f)
        {
            visible = true;
            ++fadesIn;
        }
        else if (visible && alpha < 0.01f)
        {
            visible = false;
            ++fadesOut;
        }
    }
    EXPECT_EQ(fadesIn, 3);
    EXPECT_EQ(fadesOut, 3);
    EXPECT_EQ(jumpsBack, 2);
    EXPECT_NEAR(lowestX, start.x - 1.2f, 0.01f);
}

// Samples one glide at its middle, near its end and just after its restart. At 0.9 s of 1.8 s it
// has covered 0.6 of 1.2 units at full alpha; at 1.78 s it is almost at the far end and almost
// invisible; at 1.84 s the next glide is 0.04 s old and back at the start.
TEST_F(CursorSwipeTest, AGlideTakesItsTimeWithTheFadeAtItsMiddle)
{
    const glm::vec3 start = GlideOrigin + glm::vec3(0.0f, -1.0f, 0.0f);
    swipe->Show({0.0f, -1.0f, 0.0f}, Direction::Right);
    scene.RunUntil(0.225 + 0.9);
    ExpectNear(Position(), start + glm::vec3(0.6f, 0.0f, 0.0f), 0.01f);
    EXPECT_NEAR(Alpha(), FullAlpha, 0.01f);
    scene.RunUntil(0.225 + 1.78);
    ExpectNear(Position(), start + glm::vec3(1.2f, 0.0f, 0.0f), 0.01f);
    EXPECT_LT(Alpha(), 0.02f);
    scene.RunUntil(0.225 + 1.84);
    ExpectNear(Position(), start, 0.01f);
}

TEST_F(CursorSwipeTest, HideWithoutTweensFadesToZeroAndRunsItsCompletion)
{
    sprite->SetColor({1.0f, 0.5f, 0.25f, 0.6f});
    int completed = 0;
    swipe->Hide([&completed] { ++completed; });
    // Half of the 0.225 s fade, so alpha has dropped from 0.6 to about 0.3 and the completion must
    // not have run yet.
    scene.RunUntil(0.1125);
    EXPECT_NEAR(Alpha(), 0.3f, 0.03f);
    EXPECT_EQ(completed, 0);
    scene.RunUntil(0.24);
    EXPECT_EQ(Alpha(), 0.0f);
    EXPECT_EQ(completed, 1);
    // A further second shows that the completion runs once and is not repeated.
    scene.RunFor(1.0f);
    EXPECT_EQ(completed, 1);
    ExpectNear(Position(), CursorPlace);
}

TEST_F(CursorSwipeTest, HideStopsTheGlideWhereItStands)
{
    swipe->Show({0.0f, 0.0f, 0.0f}, Direction::Up);
    scene.RunUntil(1.0);
    const glm::vec3 stopped = Position();
    // Makes sure the glide is visible when it is interrupted; otherwise the final alpha of 0 would
    // prove nothing. The two seconds after Hide exceed a whole glide, so a loop still running
    // would show up as movement.
    ASSERT_GT(Alpha(), 0.3f);
    swipe->Hide();
    scene.RunFor(2.0f);
    ExpectNear(Position(), stopped);
    EXPECT_EQ(Alpha(), 0.0f);
}

TEST_F(CursorSwipeTest, ANewShowFadesTheOldGlideOutFirst)
{
    swipe->Show({2.0f, 0.0f, 0.0f}, Direction::Left);
    scene.RunUntil(0.225 + 0.9);
    const glm::vec3 stopped = Position();
    const float alpha = Alpha();
    ASSERT_GT(alpha, 0.7f);

    // Times below count from the interruption: the old glide fades where it stopped for 0.225 s,
    // then the new one runs 0.9 s to its middle. The y offset of -0.6 there shows that Down won;
    // Up would have given +0.6.
    const double t0 = scene.Now();
    swipe->Show({0.0f, 1.0f, 0.0f}, Direction::Up);
    // A second request straight after replaces the first before it glides.
    swipe->Show({0.0f, 1.0f, 0.0f}, Direction::Down);
    scene.RunUntil(t0 + 0.1);
    ExpectNear(Position(), stopped);
    EXPECT_LT(Alpha(), alpha);
    EXPECT_GT(Alpha(), 0.0f);
    scene.RunUntil(t0 + 0.2);
    ExpectNear(Position(), stopped);

    const glm::vec3 start = GlideOrigin + glm::vec3(0.0f, 1.0f, 0.0f);
    scene.RunUntil(t0 + 0.225 + 0.9);
    ExpectNear(Position(), start + glm::vec3(0.0f, -0.6f, 0.0f), 0.01f);
    EXPECT_NEAR(Alpha(), FullAlpha, 0.01f);
}

// Waking without a sprite logs one entry. Show and Hide must still be callable, and Hide must
// still run its completion, so that a caller waiting for it is not left hanging.
TEST(CursorSwipeScene, ACursorWithoutASpriteIsLoggedAndStillAnswers)
{
    Engine::LogCapture log;
    ViewTest::TestWorld scene;
    CursorSwipe& swipe = scene.world.CreateObject("Cursor").AddComponent<CursorSwipe>();
    scene.world.AwakePending();
    EXPECT_EQ(log.Entries().size(), 1u);
    int completed = 0;
    swipe.Show({1.0f, 0.0f, 0.0f}, Direction::Down);
    swipe.Hide([&completed] { ++completed; });
    scene.RunFor(1.0f);
    EXPECT_EQ(completed, 1);
}

TEST(CursorView, SwapsThePointerImageWhileThePrimaryButtonIsHeld)
{
    ViewTest::TestWorld scene;
    auto& view = scene.world.CreateObject("Pointer").AddComponent<View::Game::CursorView>();
    view.CursorTexture = {"Pointer", 32, 48};
    view.CursorTextureHot = {"PointerHot", 21, 30};
    Engine::Input& input = scene.world.Input();
    // Expects the hot spot at the centre of the texture, without rounding: 32 × 48 gives (16, 24)
    // and 21 × 30 gives (10.5, 15).
    const auto expectImage = [&](const char* name, glm::vec2 hotSpot)
    {
        const Engine::PointerImage& image = scene.world.PointerImage();
        EXPECT_EQ(image.Image.Name, name);
        EXPECT_EQ(image.HotSpot, hotSpot);
        EXPECT_EQ(image.Mode, Engine::CursorMode::Auto);
    };

    scene.world.Advance(ViewTest::Step);
    expectImage("Pointer", {16.0f, 24.0f});
    input.PushPointer({Engine::PointerEvent::MouseId, Engine::PointerPhase::Down, {10.0f, 10.0f}});
    scene.world.Advance(ViewTest::Step);
    expectImage("PointerHot", {10.5f, 15.0f});
    // Moving with the button held must not bring the normal image back; only the release does.
    input.PushPointer({Engine::PointerEvent::MouseId, Engine::PointerPhase::Move, {20.0f, 10.0f}});
    scene.world.Advance(ViewTest::Step);
    expectImage("PointerHot", {10.5f, 15.0f});
    input.PushPointer({Engine::PointerEvent::MouseId, Engine::PointerPhase::Up, {20.0f, 10.0f}});
    scene.world.Advance(ViewTest::Step);
    expectImage("Pointer", {16.0f, 24.0f});
    // A click within one frame ends on the image of the released button.
    input.PushPointer({Engine::PointerEvent::MouseId, Engine::PointerPhase::Down, {10.0f, 10.0f}});
    input.PushPointer({Engine::PointerEvent::MouseId, Engine::PointerPhase::Up, {10.0f, 10.0f}});
    scene.world.Advance(ViewTest::Step);
    expectImage("Pointer", {16.0f, 24.0f});
}

TEST(SwipeView, CopiesItsParticlesAsAChildWithEmissionOff)
{
    ViewTest::TestWorld scene;
    SceneObject& owner = scene.world.CreateObject("Swipe");
    auto& view = owner.AddComponent<View::Game::SwipeView>();
    view.Particles =
        Engine::Template("Sparks",
                         [](SceneObject& root)
                         {
                             root.AddComponent<Engine::ParticleEmitter>().SetRatePerSecond(40.0f);
                             root.CreateChild("Glow").AddComponent<Engine::ParticleEmitter>();
                         });
    scene.world.Advance(ViewTest::Step);
    // The count is 1 because the template's own child, Glow, hangs below the copy and not directly
    // below the owner.
    ASSERT_EQ(owner.ChildCount(), 1u);
    SceneObject* copy = owner.FindChild("Particles");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(view.ParticleObject(), copy);
    // Both the copied root and its Glow child carry an emitter; the root's is the one that must be
    // reported. Its rate of 40 survives the copy, as only emission is switched off.
    ASSERT_EQ(view.ParticleSystem(), copy->GetComponent<Engine::ParticleEmitter>());
    EXPECT_FALSE(view.ParticleSystem()->EmissionEnabled());
    EXPECT_EQ(view.ParticleSystem()->RatePerSecond(), 40.0f);
    scene.RunFor(1.0f);
    EXPECT_FALSE(view.ParticleSystem()->EmissionEnabled());
}

// With Particles left at its default, the child object is still created, but the emitter pointer
// is null and one entry is logged, so callers of ParticleSystem have to allow for null.
TEST(SwipeView, ATemplateWithoutParticlesIsLogged)
{
    Engine::LogCapture log;
    ViewTest::TestWorld scene;
    SceneObject& owner = scene.world.CreateObject("Swipe");
    auto& view = owner.AddComponent<View::Game::SwipeView>();
    scene.world.Advance(ViewTest::Step);
    EXPECT_NE(owner.FindChild("Particles"), nullptr);
    EXPECT_EQ(view.ParticleSystem(), nullptr);
    EXPECT_EQ(log.Entries().size(), 1u);
}

} // namespace
