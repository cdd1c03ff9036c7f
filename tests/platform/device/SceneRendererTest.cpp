// Draws small engine scenes through the real GL path (SDL's offscreen driver, Mesa's software
// renderer) and reads the pixels back.
#include "platform/SceneRenderer.h"

#include "AllocationCounter.h"
#include "engine/World.h"
#include "engine/camera/Camera.h"
#include "engine/camera/ScreenAnchor.h"
#include "engine/render/Canvas.h"
#include "engine/render/Gui.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "platform/PlatformError.h"
#include "platform/Renderer.h"
#include "platform/Screenshot.h"
#include "platform/TextCache.h"
#include "platform/Textures.h"
#include "platform/Window.h"

#include <cmath>
#include <cstdint>
#include <glm/vec4.hpp>
#include <gtest/gtest.h>
#include <memory>

namespace Platform
{
namespace
{

constexpr int Width = 180;
constexpr int Height = 320;
constexpr Engine::Color Background{0.2f, 0.4f, 0.6f, 1.0f};

// One GL context for the whole suite: making one costs the software renderer a while.
class SceneRendererTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        Sdl = std::make_unique<SdlLibrary>();
        WindowOptions options;
        options.Width = Width;
        options.Height = Height;
        options.Hidden = true;
        options.FitToDisplay = false;
        GlWindow = std::make_unique<Window>(options);
        Gl = std::make_unique<Renderer>();
        Text = std::make_unique<TextCache>(TextCache::DefaultFontPath());
        Images = std::make_unique<Textures>();
        Scene = std::make_unique<SceneRenderer>(*Gl, *Text, *Images);
    }
    static void TearDownTestSuite()
    {
        Scene.reset();
        Images.reset();
        Text.reset();
        Gl.reset();
        GlWindow.reset();
        Sdl.reset();
    }

    void SetUp() override
    {
        _world.SetScreen({Width, Height, 160.0f});
        Engine::SceneObject& eye = _world.CreateObject("Main Camera");
        eye.SetTag(Engine::Camera::MainCameraTag);
        eye.SetLocalPosition({0.0f, 0.0f, -10.0f});
        _camera = &eye.AddComponent<Engine::Camera>();
        _camera->SetOrthographicSize(8.0f);
        _camera->SetBackgroundColor(Background);
    }

    Image Render(float deltaSeconds = 0.0f)
    {
        _world.Advance(deltaSeconds);
        Scene->Invalidate(); // the last test may have left a frame just like this one
        Scene->Draw(_world, GlWindow->DrawableSize(), deltaSeconds);
        return ReadBackBuffer(GlWindow->DrawableSize());
    }

    Engine::MeshRenderer& AddMesh(const char* mesh, glm::vec3 position, glm::vec3 scale, Engine::Color color)
    {
        Engine::SceneObject& object = _world.CreateObject(mesh);
        object.SetLocalPosition(position);
        object.SetLocalScale(scale);
        auto& renderer = object.AddComponent<Engine::MeshRenderer>(mesh);
        renderer.Material().SetColor(color);
        return renderer;
    }

    // The image pixel (rows from the top) where the engine's camera puts a world point.
    glm::ivec2 PixelOf(glm::vec3 world) const
    {
        const glm::vec3 screen = _camera->WorldToScreenPoint(world);
        return {static_cast<int>(std::floor(screen.x)), Height - 1 - static_cast<int>(std::floor(screen.y))};
    }

    static glm::ivec4 Bytes(Engine::Color color) { return glm::ivec4(glm::round(color * 255.0f)); }

    static inline std::unique_ptr<SdlLibrary> Sdl;
    static inline std::unique_ptr<Window> GlWindow;
    static inline std::unique_ptr<Renderer> Gl;
    static inline std::unique_ptr<TextCache> Text;
    static inline std::unique_ptr<Textures> Images;
    static inline std::unique_ptr<SceneRenderer> Scene;

    Engine::World _world;
    Engine::Camera* _camera = nullptr;
};

void ExpectNear(glm::u8vec4 pixel, glm::ivec4 expected, int tolerance, const char* what)
{
    for (int channel = 0; channel < 3; ++channel)
    {
        EXPECT_NEAR(pixel[channel], expected[channel], tolerance) << what << ", channel " << channel;
    }
}

TEST_F(SceneRendererTest, ShapesAppearWhereTheCameraPutsThemInTheirColours)
{
    AddMesh("Sphere", {-2.0f, 3.0f, 0.0f}, glm::vec3{2.0f}, {1.0f, 0.0f, 0.0f, 1.0f});
    AddMesh("Cube", {2.0f, -3.0f, 0.0f}, glm::vec3{2.0f}, {0.0f, 1.0f, 0.0f, 1.0f});
    AddMesh("Cylinder", {2.0f, 3.0f, 0.0f}, glm::vec3{2.0f}, {0.0f, 0.0f, 1.0f, 1.0f});
    const Image image = Render();
    ASSERT_EQ(image.Size, glm::ivec2(Width, Height));

    ExpectNear(image.At(2, 2), Bytes(Background), 1, "background");
    ExpectNear(image.At(Width - 3, Height - 3), Bytes(Background), 1, "background");
    // Lit shapes keep their hue: the colour's own channel leads by far.
    const glm::u8vec4 red = image.At(PixelOf({-2.0f, 3.0f, 0.0f}).x, PixelOf({-2.0f, 3.0f, 0.0f}).y);
    const glm::u8vec4 green = image.At(PixelOf({2.0f, -3.0f, 0.0f}).x, PixelOf({2.0f, -3.0f, 0.0f}).y);
    const glm::u8vec4 blue = image.At(PixelOf({2.0f, 3.0f, 0.0f}).x, PixelOf({2.0f, 3.0f, 0.0f}).y);
    EXPECT_GT(red.r, 150);
    EXPECT_LT(red.g + red.b, red.r / 2);
    EXPECT_GT(green.g, 150);
    EXPECT_LT(green.r + green.b, green.g / 2);
    EXPECT_GT(blue.b, 150);
    EXPECT_LT(blue.r + blue.g, blue.b / 2);
    // Nothing at the empty quarter.
    const glm::ivec2 empty = PixelOf({-2.0f, -3.0f, 0.0f});
    ExpectNear(image.At(empty.x, empty.y), Bytes(Background), 1, "empty quarter");
}

TEST_F(SceneRendererTest, LightShowsTheRoundnessOfASphere)
{
    AddMesh("Sphere", {0.0f, 0.0f, 0.0f}, glm::vec3{6.0f}, {0.8f, 0.8f, 0.8f, 1.0f});
    const Image image = Render();
    // The key light comes from the upper left: that side is brighter than the lower right.
    const glm::ivec2 upperLeft = PixelOf({-1.5f, 1.5f, 0.0f});
    const glm::ivec2 lowerRight = PixelOf({1.5f, -1.5f, 0.0f});
    EXPECT_GT(image.At(upperLeft.x, upperLeft.y).r, image.At(lowerRight.x, lowerRight.y).r + 40);
}

TEST_F(SceneRendererTest, TransparentItemsBlendBackToFrontOverWhatIsBehind)
{
    // A half-transparent white slab in front of an opaque black cube, and one over the background.
    AddMesh("Cube", {0.0f, 2.0f, 2.0f}, {4.0f, 2.0f, 1.0f}, {0.0f, 0.0f, 0.0f, 1.0f});
    AddMesh("Cube", {0.0f, 2.0f, 0.0f}, {2.0f, 6.0f, 0.2f}, {1.0f, 1.0f, 1.0f, 0.5f});
    // Two transparent layers, given far one last: still drawn far one first.
    AddMesh("Quad", {3.0f, -3.0f, -1.0f}, glm::vec3{2.0f}, {1.0f, 0.0f, 0.0f, 0.5f}).Material();
    AddMesh("Quad", {3.0f, -3.0f, 1.0f}, glm::vec3{2.0f}, {0.0f, 0.0f, 1.0f, 0.5f});
    const Image image = Render();
    const glm::ivec2 overCube = PixelOf({0.0f, 2.0f, 0.0f});
    const glm::ivec2 overBackground = PixelOf({0.0f, -0.5f, 0.0f});
    const glm::u8vec4 onBlack = image.At(overCube.x, overCube.y);
    const glm::u8vec4 onBlue = image.At(overBackground.x, overBackground.y);
    EXPECT_GT(onBlack.r, 60); // lit white at half alpha over black
    EXPECT_LT(onBlack.r, 200);
    EXPECT_GT(onBlue.r, Bytes(Background).r + 30);
    const glm::ivec2 layered = PixelOf({3.0f, -3.0f, 0.0f});
    const glm::u8vec4 mixed = image.At(layered.x, layered.y);
    // Red (near) over blue (far) over the background: red shows most.
    EXPECT_GT(mixed.r, mixed.b);
}

TEST_F(SceneRendererTest, EmissionGlowsAndAlphaHidesAndDisabledRenderersAreNotDrawn)
{
    auto& glowing = AddMesh("Cube", {-2.0f, 0.0f, 0.0f}, glm::vec3{2.0f}, {0.0f, 0.0f, 0.0f, 1.0f});
    glowing.Material().SetEmissionColor({0.0f, 0.8f, 0.0f, 1.0f});
    AddMesh("Cube", {2.0f, 0.0f, 0.0f}, glm::vec3{2.0f}, {1.0f, 1.0f, 1.0f, 0.0f});
    AddMesh("Cube", {0.0f, 4.0f, 0.0f}, glm::vec3{2.0f}, {1.0f, 1.0f, 1.0f, 1.0f}).SetEnabled(false);
    auto& hidden = AddMesh("Cube", {0.0f, -4.0f, 0.0f}, glm::vec3{2.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
    hidden.Owner().SetActive(false);
    const Image image = Render();
    const glm::ivec2 glow = PixelOf({-2.0f, 0.0f, 0.0f});
    EXPECT_NEAR(image.At(glow.x, glow.y).g, 204, 8); // plus a little highlight
    EXPECT_LT(image.At(glow.x, glow.y).r, 5);
    for (const glm::vec3 point :
         {glm::vec3{2.0f, 0.0f, 0.0f}, glm::vec3{0.0f, 4.0f, 0.0f}, glm::vec3{0.0f, -4.0f, 0.0f}})
    {
        const glm::ivec2 at = PixelOf(point);
        ExpectNear(image.At(at.x, at.y), Bytes(Background), 1, "not drawn");
    }
}

// Counts the pixels of a region brighter than `level` in every channel.
int BrightPixels(const Image& image, glm::ivec2 from, glm::ivec2 to, int level)
{
    int count = 0;
    for (int y = std::max(from.y, 0); y < std::min(to.y, image.Size.y); ++y)
    {
        for (int x = std::max(from.x, 0); x < std::min(to.x, image.Size.x); ++x)
        {
            const glm::u8vec4 p = image.At(x, y);
            count += p.r > level && p.g > level && p.b > level ? 1 : 0;
        }
    }
    return count;
}

TEST_F(SceneRendererTest, TextShowsOnItsCanvasAndOnTheScreenWhereItIsAligned)
{
    Engine::SceneObject& canvasObject = _world.CreateObject("Canvas");
    canvasObject.SetLocalPosition({0.0f, 4.0f, 0.0f});
    canvasObject.AddComponent<Engine::Canvas>().SetUnitsPerPixel(0.05f);
    Engine::SceneObject& labelObject = _world.CreateObject("Label", &canvasObject);
    auto& label = labelObject.AddComponent<Engine::TextLabel>("WW");
    label.SetFontSize(40);
    label.SetSize({160.0f, 60.0f});
    label.SetColor({1.0f, 1.0f, 1.0f, 1.0f});
    label.SetAlignment(Engine::TextAlignment::MiddleLeft);

    struct ScreenText final : Engine::Behaviour
    {
        using Behaviour::Behaviour;
        void OnGui(Engine::Gui& gui) override
        {
            Engine::GuiStyle style;
            style.FontSize = 24;
            style.TextColor = {1.0f, 1.0f, 1.0f, 1.0f};
            style.Alignment = Engine::TextAlignment::LowerRight;
            gui.Label({0.0f, Height - 60.0f, Width, 60.0f}, "MMM", style);
        }
    };
    _world.CreateObject("Gui").AddComponent<ScreenText>();
    const Image image = Render(0.016f);

    // The world label: a box of 160 x 60 canvas pixels = 8 x 3 world units around (0, 4), text at its left.
    const glm::ivec2 boxLeft = PixelOf({-4.0f, 5.5f, 0.0f});
    const glm::ivec2 boxMiddle = PixelOf({0.0f, 2.5f, 0.0f});
    const glm::ivec2 boxRight = PixelOf({4.0f, 2.5f, 0.0f});
    EXPECT_GT(BrightPixels(image, boxLeft, boxMiddle, 200), 100);
    EXPECT_EQ(BrightPixels(image, {boxMiddle.x + 15, boxLeft.y}, boxRight, 200), 0)
        << "left-aligned text ran right";
    // The screen label sits in the lower right corner, upright: the bottom rows of the image
    // hold most of its bright pixels, the left half none.
    EXPECT_GT(BrightPixels(image, {Width / 2, Height - 60}, {Width, Height}, 200), 50);
    EXPECT_EQ(BrightPixels(image, {0, Height - 60}, {Width / 3, Height}, 200), 0);
    EXPECT_EQ(BrightPixels(image, {0, 0}, {Width, PixelOf({0.0f, 6.0f, 0.0f}).y}, 200), 0);
}

TEST_F(SceneRendererTest, TextLargerThanTheCacheDrawsKeepsItsSize)
{
    // 30 canvas pixels at 0.5 units each, 20 screen pixels a unit: a 300 pixel font, more than
    // the text cache draws at. The capital H must still stand about 0.73 of that tall.
    Engine::SceneObject& canvasObject = _world.CreateObject("Canvas");
    canvasObject.AddComponent<Engine::Canvas>().SetUnitsPerPixel(0.5f);
    Engine::SceneObject& labelObject = _world.CreateObject("Label", &canvasObject);
    auto& label = labelObject.AddComponent<Engine::TextLabel>("H");
    label.SetFontSize(30);
    label.SetSize({40.0f, 40.0f});
    label.SetColor({1.0f, 1.0f, 1.0f, 1.0f});
    const Image image = Render();
    int top = Height;
    int bottom = -1;
    for (int y = 0; y < Height; ++y)
    {
        if (BrightPixels(image, {0, y}, {Width, y + 1}, 200) > 0)
        {
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    EXPECT_NEAR(bottom - top + 1, 0.73 * 300.0, 12.0);
}

// The rows and columns of the bright pixels in a region, and how many bands of rows they form.
struct BrightExtent
{
    int Top = -1;
    int Bottom = -1;
    int Left = -1;
    int Right = -1;
    int Bands = 0;
};

BrightExtent BrightIn(const Image& image, glm::ivec2 from, glm::ivec2 to, int level)
{
    BrightExtent extent;
    bool inBand = false;
    for (int y = from.y; y < to.y; ++y)
    {
        bool rowBright = false;
        for (int x = from.x; x < to.x; ++x)
        {
            const glm::u8vec4 p = image.At(x, y);
            if (p.r > level && p.g > level && p.b > level)
            {
                rowBright = true;
                extent.Left = extent.Left < 0 ? x : std::min(extent.Left, x);
                extent.Right = std::max(extent.Right, x);
            }
        }
        if (rowBright)
        {
            extent.Top = extent.Top < 0 ? y : extent.Top;
            extent.Bottom = y;
        }
        extent.Bands += rowBright && !inBand ? 1 : 0;
        inBand = rowBright;
    }
    return extent;
}

TEST_F(SceneRendererTest, LineBreaksMakeLinesThatFollowTheLabelsAlignment)
{
    Engine::SceneObject& canvasObject = _world.CreateObject("Canvas");
    canvasObject.AddComponent<Engine::Canvas>().SetUnitsPerPixel(0.1f); // 2 screen pixels a canvas pixel
    Engine::SceneObject& labelObject = _world.CreateObject("Label", &canvasObject);
    auto& label = labelObject.AddComponent<Engine::TextLabel>("WWWW\nI");
    label.SetFontSize(12);
    label.SetSize({80.0f, 60.0f});
    label.SetColor({1.0f, 1.0f, 1.0f, 1.0f});
    const glm::ivec2 from = PixelOf({-4.0f, 3.0f, 0.0f});
    const glm::ivec2 to = PixelOf({4.0f, -3.0f, 0.0f});

    struct Case
    {
        Engine::TextAlignment alignment;
        const char* what;
    };
    for (const Case c :
         {Case{Engine::TextAlignment::UpperLeft, "left"}, Case{Engine::TextAlignment::MiddleCenter, "centre"},
          Case{Engine::TextAlignment::LowerRight, "right"}})
    {
        SCOPED_TRACE(c.what);
        label.SetAlignment(c.alignment);
        const Image image = Render();
        const BrightExtent all = BrightIn(image, from, to, 200);
        ASSERT_EQ(all.Bands, 2) << "two lines, one above the other";
        // The long first line spans the text; the short second one sits below it on the
        // alignment's side.
        const int middle = (all.Top + all.Bottom) / 2;
        const BrightExtent first = BrightIn(image, {from.x, all.Top}, {to.x, middle}, 200);
        const BrightExtent second = BrightIn(image, {from.x, middle}, {to.x, all.Bottom + 1}, 200);
        ASSERT_GT(first.Right - first.Left, 3 * (second.Right - second.Left));
        const int slack = (first.Right - first.Left) - (second.Right - second.Left);
        const int leftGap = second.Left - first.Left;
        if (c.alignment == Engine::TextAlignment::UpperLeft)
        {
            EXPECT_LT(leftGap, slack / 4);
        }
        else if (c.alignment == Engine::TextAlignment::LowerRight)
        {
            EXPECT_GT(leftGap, slack * 3 / 4);
        }
        else
        {
            const int half = slack / 2;
            const int quarter = slack / 4;
            EXPECT_NEAR(leftGap, half, quarter);
        }
        // The text as a whole still sits in its box by the alignment.
        const int boxMiddle = (from.y + to.y) / 2;
        if (c.alignment == Engine::TextAlignment::UpperLeft)
        {
            EXPECT_LT(all.Bottom, boxMiddle);
        }
        if (c.alignment == Engine::TextAlignment::LowerRight)
        {
            EXPECT_GT(all.Top, boxMiddle);
        }
    }
}

TEST_F(SceneRendererTest, TheScreenLayerIsDrawnOverTheWorldAndStaysPutWhenTheWorldZooms)
{
    // The interface's camera: 8 units above and below its centre, 20 pixels a unit.
    Engine::SceneObject& screenEye = _world.CreateObject("Screen Camera");
    screenEye.SetLocalPosition({0.0f, 0.0f, -10.0f});
    auto& screenCamera = screenEye.AddComponent<Engine::Camera>();
    screenCamera.SetLayer(Engine::Layer::Screen);
    screenCamera.SetOrthographicSize(8.0f);
    screenCamera.SetBackgroundColor({1.0f, 0.0f, 1.0f, 1.0f}); // never shown: the world's colour stays

    // A world cube at the centre, and a screen panel in front of it that stands farther away from
    // its camera than the cube does from the main camera: the interface is still on top.
    AddMesh("Cube", {0.0f, 0.0f, 0.0f}, glm::vec3{3.0f}, {1.0f, 0.0f, 0.0f, 1.0f});
    Engine::SceneObject& panel = _world.CreateObject("Panel");
    panel.SetLayer(Engine::Layer::Screen);
    panel.SetLocalPosition({0.0f, 0.0f, 20.0f});
    panel.SetLocalScale({1.0f, 1.0f, 0.2f});
    panel.AddComponent<Engine::MeshRenderer>("Cube").Material().SetColor({0.0f, 0.0f, 1.0f, 1.0f});
    // A badge pinned 1.5 units in from the upper left corner: 30 pixels in, 30 pixels down.
    Engine::SceneObject& badge = _world.CreateObject("Badge");
    badge.SetLayer(Engine::Layer::Screen);
    badge.AddComponent<Engine::ScreenAnchor>(Engine::ScreenAnchor::UpperLeft, glm::vec2{1.5f, -1.5f});
    badge.AddComponent<Engine::MeshRenderer>("Quad").Material().SetColor({0.0f, 1.0f, 0.0f, 1.0f});

    const glm::ivec2 cubeEdge{Width / 2 + 45, Height / 2}; // 1.5 units at 20 pixels a unit, and a bit
    const glm::ivec2 centre{Width / 2, Height / 2};
    const glm::ivec2 badgeAt{30, 30};
    for (const float zoom : {8.0f, 2.0f})
    {
        SCOPED_TRACE(zoom);
        _camera->SetOrthographicSize(zoom);
        const Image image = Render();
        const glm::u8vec4 onPanel = image.At(centre.x, centre.y);
        EXPECT_GT(onPanel.b, 150);
        EXPECT_LT(onPanel.r, 40) << "the panel covers the cube";
        const glm::u8vec4 onBadge = image.At(badgeAt.x, badgeAt.y);
        EXPECT_GT(onBadge.g, 150);
        EXPECT_LT(onBadge.r + onBadge.b, 60);
        ExpectNear(image.At(badgeAt.x + 15, badgeAt.y), Bytes(Background), 1, "right of the badge");
        // The zoom shows on the world: the cube's edge is beyond this pixel only when zoomed in.
        const glm::u8vec4 edge = image.At(cubeEdge.x, cubeEdge.y);
        if (zoom == 8.0f)
        {
            ExpectNear(edge, Bytes(Background), 1, "beside the cube");
        }
        else
        {
            EXPECT_GT(edge.r, 150) << "the zoomed cube";
        }
    }
}

TEST_F(SceneRendererTest, SpritesAndParticlesAreDrawnFacingTheCamera)
{
    Engine::SceneObject& spriteObject = _world.CreateObject("Sprite");
    spriteObject.SetLocalPosition({-3.0f, -4.0f, 0.0f});
    auto& sprite =
        spriteObject.AddComponent<Engine::SpriteRenderer>(Engine::Texture{"Circle", 64, 64}, glm::vec2{3.0f});
    sprite.SetColor({1.0f, 1.0f, 0.0f, 1.0f});
    Engine::SceneObject& emitterObject = _world.CreateObject("Sparkles");
    emitterObject.SetLocalPosition({3.0f, 4.0f, 0.0f});
    auto& emitter = emitterObject.AddComponent<Engine::ParticleEmitter>();
    emitter.SetRatePerSecond(200.0f);
    emitter.SetLifetime(1.0f);
    emitter.SetStartSpeed(0.5f);
    emitter.SetStartSize(1.0f);
    emitter.SetStartColor({1.0f, 1.0f, 1.0f, 1.0f});
    for (int frame = 0; frame < 10; ++frame)
    {
        Render(0.02f);
    }
    const Image image = Render(0.02f);
    const glm::ivec2 centre = PixelOf({-3.0f, -4.0f, 0.0f});
    ExpectNear(image.At(centre.x, centre.y), {255, 255, 0, 255}, 2, "sprite centre");
    // The disc's corner is clear.
    const glm::ivec2 corner = PixelOf({-4.4f, -5.4f, 0.0f});
    ExpectNear(image.At(corner.x, corner.y), Bytes(Background), 2, "outside the disc");
    const glm::ivec2 sparkles = PixelOf({3.0f, 4.0f, 0.0f});
    EXPECT_GT(image.At(sparkles.x, sparkles.y).r, Bytes(Background).r + 40);

    // Emission off: the particles fade out and are gone after their lifetime.
    emitter.SetEmissionEnabled(false);
    for (int frame = 0; frame < 60; ++frame)
    {
        Render(0.02f);
    }
    const Image after = Render(0.02f);
    ExpectNear(after.At(sparkles.x, sparkles.y), Bytes(Background), 1, "particles gone");
}

TEST_F(SceneRendererTest, ASoftwarePointerIsDrawnWithItsHotSpotOnThePointer)
{
    const glm::ivec2 at{60, 100};
    Scene->SetPointerPosition(glm::vec2(at));
    _world.SetPointerImage(Engine::Texture{"CursorHot", 40, 40}, {0.0f, 0.0f}, Engine::CursorMode::Auto);
    Image image = Render();
    ExpectNear(image.At(at.x + 20, at.y + 20), Bytes(Background), 1, "the system draws an automatic pointer");

    // Hot spot at the top left: the image hangs below and right of the pointer.
    _world.SetPointerImage(Engine::Texture{"CursorHot", 40, 40}, {0.0f, 0.0f},
                           Engine::CursorMode::ForceSoftware);
    image = Render();
    EXPECT_GT(image.At(at.x + 20, at.y + 20).r, 240);
    ExpectNear(image.At(at.x - 10, at.y - 10), Bytes(Background), 1, "above and left of the hot spot");
    Scene->SetPointerPosition(std::nullopt);
    image = Render();
    ExpectNear(image.At(at.x + 20, at.y + 20), Bytes(Background), 1, "no pointer outside the window");
}

TEST_F(SceneRendererTest, ASteadySceneDrawsWithoutHeapAllocations)
{
    for (int i = 0; i < 30; ++i)
    {
        const int column = i % 5;
        const int row = i / 5;
        AddMesh(i % 2 == 0 ? "Sphere" : "Cube",
                {static_cast<float>(column) - 2.0f, static_cast<float>(row) - 3.0f, 0.0f}, glm::vec3{0.5f},
                {1.0f, 0.5f, 0.2f, i % 3 == 0 ? 0.5f : 1.0f});
    }
    Engine::SceneObject& labelObject = _world.CreateObject("Label");
    labelObject.AddComponent<Engine::TextLabel>("Moves 12").SetFontSize(30);
    auto& emitter = _world.CreateObject("Sparkles").AddComponent<Engine::ParticleEmitter>();
    emitter.SetRatePerSecond(30.0f);
    _world.CreateObject("Unknown").AddComponent<Engine::MeshRenderer>("Teapot");
    // And an interface with its own camera.
    Engine::SceneObject& screenEye = _world.CreateObject("Screen Camera");
    screenEye.AddComponent<Engine::Camera>().SetLayer(Engine::Layer::Screen);
    Engine::SceneObject& panel = _world.CreateObject("Panel");
    panel.SetLayer(Engine::Layer::Screen);
    panel.SetLocalPosition({0.0f, 0.0f, 5.0f});
    panel.AddComponent<Engine::ScreenAnchor>(Engine::ScreenAnchor::Top, glm::vec2{0.0f, -1.0f});
    panel.AddComponent<Engine::MeshRenderer>("RoundedCube");
    panel.CreateChild("Moves").AddComponent<Engine::TextLabel>("Best 9\n12").SetFontSize(20);
    panel.AddComponent<Engine::Canvas>();
    for (int frame = 0; frame < 120; ++frame) // particles reach their steady number
    {
        _world.Advance(0.02f);
        Scene->Draw(_world, GlWindow->DrawableSize(), 0.02f);
    }
    const std::uint64_t allocationsBefore = Testing::AllocationCount();
    for (int frame = 0; frame < 30; ++frame)
    {
        Scene->Invalidate();
        EXPECT_TRUE(Scene->Draw(_world, GlWindow->DrawableSize(), 0.02f));
    }
    EXPECT_EQ(Testing::AllocationCount() - allocationsBefore, 0u);
}

TEST_F(SceneRendererTest, ShapesWhollyOutOfViewAreLeftOutAndShapesAcrossItsEdgesAreDrawn)
{
    // The view is 9 x 16 units round the origin. Cubes reach over its edges from outside, scaled
    // large or turned; spheres lie wholly beyond each side, in front of the camera and behind it.
    const Engine::Color red{1.0f, 0.0f, 0.0f, 1.0f};
    AddMesh("Cube", {5.2f, 0.0f, 0.0f}, glm::vec3{2.0f}, red);
    AddMesh("Cube", {0.0f, 18.0f, 0.0f}, {24.0f, 24.0f, 2.0f}, red);
    AddMesh("Cube", {-5.6f, -6.0f, 0.0f}, glm::vec3{2.0f}, red)
        .Owner()
        .SetLocalRotation(glm::angleAxis(glm::radians(45.0f), glm::vec3{0.0f, 0.0f, 1.0f}));
    for (const glm::vec3 position :
         {glm::vec3{6.0f, 0.0f, 0.0f}, glm::vec3{-6.0f, 0.0f, 0.0f}, glm::vec3{0.0f, 9.5f, 0.0f},
          glm::vec3{0.0f, -9.5f, 0.0f}, glm::vec3{0.0f, 0.0f, -20.0f}, glm::vec3{60.0f, 60.0f, 500.0f}})
    {
        AddMesh("Sphere", position, glm::vec3{2.0f}, {0.0f, 1.0f, 0.0f, 1.0f});
    }
    const Image image = Render();
    EXPECT_EQ(Gl->LastDrawCalls(), 1) << "only the cubes' one instanced call";
    for (const glm::vec3 inside :
         {glm::vec3{4.4f, 0.0f, 0.0f}, glm::vec3{0.0f, 7.9f, 0.0f}, glm::vec3{-4.4f, -6.0f, 0.0f}})
    {
        const glm::ivec2 pixel = PixelOf(inside);
        const glm::u8vec4 colour = image.At(pixel.x, pixel.y);
        EXPECT_GT(colour.r, 100) << "at " << inside.x << ", " << inside.y;
        EXPECT_LT(colour.g, 60) << "at " << inside.x << ", " << inside.y;
    }
}

TEST_F(SceneRendererTest, ShapesFadedOutAreLeftOutAndLeaveThePictureAsItWas)
{
    AddMesh("Cube", {0.0f, 0.0f, 0.0f}, glm::vec3{2.0f}, {1.0f, 0.0f, 0.0f, 1.0f});
    // In front of the red cube: a faded-out green one and a glowing sphere with no alpha left.
    AddMesh("Cube", {0.0f, 0.0f, -1.0f}, glm::vec3{3.0f}, {0.0f, 1.0f, 0.0f, 0.0f});
    AddMesh("Sphere", {0.0f, 0.0f, -2.0f}, glm::vec3{3.0f}, {0.0f, 0.0f, 1.0f, 0.0f})
        .Material()
        .SetEmissionColor({0.0f, 0.0f, 1.0f, 1.0f});
    const Image image = Render();
    EXPECT_EQ(Gl->LastDrawCalls(), 1) << "only the red cube";
    EXPECT_EQ(Gl->LastItems(), 1u);
    const glm::ivec2 centre = PixelOf({0.0f, 0.0f, 0.0f});
    const glm::u8vec4 colour = image.At(centre.x, centre.y);
    EXPECT_GT(colour.r, 150);
    EXPECT_LT(colour.g + colour.b, 40);
}

TEST_F(SceneRendererTest, SmallSpheresAreDrawnWithFewerTrianglesAndLargeOnesInFull)
{
    // The view is 16 units high on 320 pixels: 20 pixels a unit.
    Engine::MeshRenderer& dot =
        AddMesh("Sphere", {0.0f, 0.0f, 0.0f}, glm::vec3{0.8f}, {1.0f, 0.0f, 0.0f, 1.0f}); // 16 pixels across
    Render();
    const std::size_t small = Gl->LastTriangles();
    dot.Owner().SetLocalScale(glm::vec3{4.0f}); // 80 pixels across
    const Image image = Render();
    EXPECT_GE(Gl->LastTriangles(), 3 * small);
    const glm::ivec2 centre = PixelOf({0.0f, 0.0f, 0.0f});
    EXPECT_GT(image.At(centre.x, centre.y).r, 150);
}

TEST_F(SceneRendererTest, AnUnchangedFrameIsNotDrawnAgain)
{
    auto& cube = AddMesh("Cube", {0.0f, 0.0f, 0.0f}, glm::vec3{2.0f}, {1.0f, 0.0f, 0.0f, 1.0f});
    const glm::ivec2 size = GlWindow->DrawableSize();
    Scene->Invalidate();
    EXPECT_TRUE(Scene->Draw(_world, size, 0.02f));
    EXPECT_FALSE(Scene->Draw(_world, size, 0.02f));
    cube.Material().SetColor({0.0f, 1.0f, 0.0f, 1.0f});
    EXPECT_TRUE(Scene->Draw(_world, size, 0.02f)) << "a new colour";
    cube.Owner().SetLocalPosition({0.5f, 0.0f, 0.0f});
    EXPECT_TRUE(Scene->Draw(_world, size, 0.02f)) << "a move";
    _camera->SetOrthographicSize(7.0f);
    EXPECT_TRUE(Scene->Draw(_world, size, 0.02f)) << "a zoom";
    EXPECT_FALSE(Scene->Draw(_world, size, 0.02f));
    Scene->Invalidate();
    EXPECT_TRUE(Scene->Draw(_world, size, 0.02f)) << "asked for";
    // The picture left in the buffer is the last one drawn.
    const Image image = ReadBackBuffer(size);
    const glm::ivec2 centre = PixelOf({0.5f, 0.0f, 0.0f});
    EXPECT_GT(image.At(centre.x, centre.y).g, 150);
}

TEST(TextCacheTest, AMissingFontIsOneClearError)
{
    const SdlLibrary sdl;
    const auto expectOneLine = [](const auto& open)
    {
        try
        {
            open();
            FAIL() << "no error";
        }
        catch (const PlatformError& error)
        {
            const std::string message = error.what();
            EXPECT_NE(message.find("Cannot open the font /nonexistent/NoSuchFont.ttf"), std::string::npos)
                << message;
            EXPECT_EQ(message.find('\n'), std::string::npos);
        }
    };
    expectOneLine([] { TextCache cache("/nonexistent/NoSuchFont.ttf"); });
    expectOneLine([] { TextCache::CheckFont("/nonexistent/NoSuchFont.ttf"); });
    EXPECT_NO_THROW(TextCache::CheckFont(TextCache::DefaultFontPath()));
}

TEST_F(SceneRendererTest, TextTexturesAreReusedAndLetGoWhenUnused)
{
    const TextTexture* first = Text->Get("Level 1", 20);
    ASSERT_NE(first, nullptr);
    EXPECT_GT(first->Size.x, first->Size.y);
    EXPECT_EQ(Text->Get("Level 1", 20), first);
    EXPECT_NE(Text->Get("Level 1", 21), first);
    EXPECT_EQ(Text->Get("", 20), nullptr);
    const std::size_t before = Text->Size();
    for (int frame = 0; frame < 40; ++frame)
    {
        Text->EndFrame();
    }
    EXPECT_LT(Text->Size(), before);
    EXPECT_EQ(Text->Size(), 0u);
}

} // namespace
} // namespace Platform
