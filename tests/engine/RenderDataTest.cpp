/*
 * Checks the data prepared for drawing, without drawing anything. Materials, colours, sprite sizes
 * and screen labels are set up and read back directly. The draw list tests build a scene tree,
 * collect from it, and check which components were gathered and with which matrix or canvas. The
 * last test ties the camera's matrices to its viewport conversion, so that both describe the same
 * view.
 */
#include "engine/World.h"
#include "engine/render/Gui.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>

namespace
{

using Engine::Color;
using Engine::Material;

TEST(MaterialTest, MainAndNamedColours)
{
    Material material;
    EXPECT_EQ(material.Color(), Engine::Colors::White);
    // The name "_Color" and the unnamed main colour share one value, so setting it here changes
    // what Color() returns.
    material.SetColor("_Color", Color{0.5f, 0.5f, 0.5f, 1.0f});
    EXPECT_EQ(material.Color(), (Color{0.5f, 0.5f, 0.5f, 1.0f})) << "_Color is the main colour";
    EXPECT_FALSE(material.HasColor("_EmissionColor"));
    // A colour that was never set reads as clear; HasColor is what tells unset from set.
    EXPECT_EQ(material.EmissionColor(), Engine::Colors::Clear);
    material.SetColor("_EmissionColor", Color{0.1f, 0.2f, 0.3f, 0.4f});
    // Setting the same name again replaces the value, and the main colour checked at the end is
    // not disturbed.
    material.SetColor("_EmissionColor", Color{0.2f, 0.3f, 0.4f, 0.5f});
    EXPECT_TRUE(material.HasColor("_EmissionColor"));
    EXPECT_EQ(material.GetColor("_EmissionColor"), (Color{0.2f, 0.3f, 0.4f, 0.5f}));
    EXPECT_EQ(material.Color(), (Color{0.5f, 0.5f, 0.5f, 1.0f}));
}

TEST(MaterialTest, EveryRendererOwnsItsMaterial)
{
    Engine::World world;
    auto& first = world.CreateObject("a").AddComponent<Engine::MeshRenderer>();
    auto& second = world.CreateObject("b").AddComponent<Engine::MeshRenderer>();
    // Both materials start out white, so a shared one would show up as black on the second
    // renderer.
    first.Material().SetColor(Engine::Colors::Black);
    EXPECT_EQ(second.Material().Color(), Engine::Colors::White);
}

TEST(ColorTest, BytesAreDividedBy255)
{
    // 45 / 255 = 0.176471 and 90 / 255 = 0.352941.
    const Color field = Engine::FromBytes(45, 67, 75, 90);
    EXPECT_NEAR(field.r, 0.176471f, 1e-6f);
    EXPECT_NEAR(field.a, 0.352941f, 1e-6f);
}

TEST(SpriteRendererTest, WorldSizeFollowsTheScaleUpTheTree)
{
    Engine::World world;
    Engine::SceneObject& parent = world.CreateObject("panel");
    parent.SetLocalScale({2, 3, 1});
    Engine::SceneObject& cursor = parent.CreateChild("cursor");
    cursor.SetLocalScale({0.5f, -1, 1});
    auto& sprite =
        cursor.AddComponent<Engine::SpriteRenderer>(Engine::Texture{"cursor", 64, 64}, glm::vec2{1.2f, 0.8f});
    // Scales multiply up the tree and the sign is dropped: 1.2 * 0.5 * 2 = 1.2 across and 0.8 * 1
    // * 3 = 2.4 up.
    const glm::vec2 size = sprite.WorldSize();
    EXPECT_FLOAT_EQ(size.x, 1.2f);
    EXPECT_FLOAT_EQ(size.y, 2.4f) << "a mirrored axis still has a size";
}

// Asks for its label anew on each OnGui call, so clearing the flag is enough to make the label go
// away.
class FpsLabel : public Engine::Behaviour
{
public:
    using Behaviour::Behaviour;
    void OnGui(Engine::Gui& gui) override
    {
        if (show)
            gui.Label({480, 48, 1080, 38.4f}, "16.7 ms (60 fps) and a long tail of text", {});
    }
    bool show = true;
};

TEST(GuiTest, LabelsAreThisFramesOnly)
{
    Engine::World world;
    FpsLabel& label = world.CreateObject("fps").AddComponent<FpsLabel>();
    world.Advance(0.01f);
    ASSERT_EQ(world.Gui().Labels().size(), 1u);
    EXPECT_EQ(world.Gui().Labels()[0].Text, "16.7 ms (60 fps) and a long tail of text");
    EXPECT_EQ(world.Gui().Labels()[0].Rect.X, 480.0f);
    // Nothing removes the old label by hand: the next frame starts with an empty list, and this
    // behaviour adds nothing to it.
    label.show = false;
    world.Advance(0.01f);
    EXPECT_TRUE(world.Gui().Labels().empty());
}

} // namespace

#include "engine/camera/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/DrawList.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/TextLabel.h"

namespace
{

TEST(DrawListTest, GathersWhatIsShownWithWorldMatrices)
{
    Engine::World world;
    Engine::SceneObject& board = world.CreateObject("board");
    board.SetLocalPosition({1, 2, 3});
    Engine::SceneObject& node = board.CreateChild("node");
    node.SetLocalScale({2, 2, 2});
    auto& nodeMesh = node.AddComponent<Engine::MeshRenderer>();
    Engine::SceneObject& hidden = board.CreateChild("hidden");
    hidden.AddComponent<Engine::MeshRenderer>();
    // An inactive object and a disabled component are two separate ways to be left out, so both
    // are tried.
    hidden.SetActive(false);
    board.CreateChild("off").AddComponent<Engine::MeshRenderer>().SetEnabled(false);

    Engine::SceneObject& panel = board.CreateChild("panel");
    Engine::SceneObject& canvasObject = panel.CreateChild("canvas");
    auto& canvas = canvasObject.AddComponent<Engine::Canvas>();
    // The canvas sits on the parent object, so the label has to look up the tree to find it.
    auto& title = canvasObject.CreateChild("text").AddComponent<Engine::TextLabel>("12. Title");
    // A label with no canvas on its object or above it is not gathered, which is why one text is
    // expected below.
    world.CreateObject("stray").AddComponent<Engine::TextLabel>("no canvas");
    auto& sparks = world.CreateObject("sparks").AddComponent<Engine::ParticleEmitter>();
    // Switching emission off does not take the emitter off the list. Whoever reads the list still
    // gets it and can ask for the flag.
    sparks.SetEmissionEnabled(false);

    Engine::DrawList list;
    list.Collect(world);
    ASSERT_EQ(list.Meshes().size(), 1u);
    EXPECT_EQ(list.Meshes()[0].Renderer, &nodeMesh);
    // The model matrix is the full one to world space, so it holds the board's offset (1, 2, 3) as
    // well as the node's own scale of 2.
    EXPECT_EQ(list.Meshes()[0].Model, node.LocalToWorldMatrix());
    ASSERT_EQ(list.Texts().size(), 1u);
    EXPECT_EQ(list.Texts()[0].Label, &title);
    EXPECT_EQ(list.Texts()[0].Canvas, &canvas);
    ASSERT_EQ(list.Particles().size(), 1u);
    EXPECT_FALSE(list.Particles()[0].Emitter->EmissionEnabled());

    node.SetActive(false);
    // The same list is used again on purpose: Collect has to drop its earlier entries, or the
    // hidden mesh would remain.
    list.Collect(world);
    EXPECT_TRUE(list.Meshes().empty()) << "collected afresh";
}

TEST(DrawListTest, ALabelFindsTheCanvasOfItsOwnObjectWhateverTheOrder)
{
    Engine::World world;
    Engine::SceneObject& display = world.CreateObject("display");
    // The label is added before the canvas, so a search that only knew the components already
    // passed would miss it.
    auto& moves = display.AddComponent<Engine::TextLabel>("12");
    auto& canvas = display.AddComponent<Engine::Canvas>();
    auto& cursor = display.AddComponent<Engine::SpriteRenderer>();
    Engine::DrawList list;
    list.Collect(world);
    ASSERT_EQ(list.Texts().size(), 1u);
    EXPECT_EQ(list.Texts()[0].Label, &moves);
    EXPECT_EQ(list.Texts()[0].Canvas, &canvas);
    ASSERT_EQ(list.Sprites().size(), 1u);
    EXPECT_EQ(list.Sprites()[0].Renderer, &cursor);
}

TEST(CameraMatrixTest, ViewProjectionAgreesWithViewportPoints)
{
    Engine::World world;
    world.SetScreen({800, 600, 160.0f});
    Engine::SceneObject& object = world.CreateObject("camera");
    object.SetLocalPosition({2, 3, -10});
    object.SetLocalEulerAngles({0, 0, 30});
    auto& camera = object.AddComponent<Engine::Camera>();
    camera.SetOrthographicSize(4.0f);

    const glm::mat4 viewProjection = camera.ProjectionMatrix() * camera.ViewMatrix();
    // From the camera at z = -10 these points lie 10, 15 and 1 units ahead, so near and distant
    // depths are both covered.
    for (const glm::vec3 point : {glm::vec3{0, 0, 0}, glm::vec3{3, -1, 5}, glm::vec3{-4, 2, -9}})
    {
        const glm::vec4 clip = viewProjection * glm::vec4(point, 1.0f);
        const glm::vec3 viewport = camera.WorldToViewportPoint(point);
        // Viewport coordinates run from 0 to 1 and clip coordinates from -1 to 1, so the middle of
        // the view, 0.5, maps to 0.
        EXPECT_NEAR(clip.x / clip.w, viewport.x * 2 - 1, 1e-4f);
        EXPECT_NEAR(clip.y / clip.w, viewport.y * 2 - 1, 1e-4f);
        // Nearer points get smaller depths.
        const float near = camera.NearClipPlane();
        const float far = camera.FarClipPlane();
        // The viewport's z is a distance from the camera. It maps in a straight line, with the
        // near plane at -1 and the far plane at 1.
        EXPECT_NEAR(clip.z / clip.w, (viewport.z - near) / (far - near) * 2 - 1, 1e-4f);
    }
}

} // namespace
