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
    material.SetColor("_Color", Color{0.5f, 0.5f, 0.5f, 1.0f});
    EXPECT_EQ(material.Color(), (Color{0.5f, 0.5f, 0.5f, 1.0f})) << "_Color is the main colour";
    EXPECT_FALSE(material.HasColor("_EmissionColor"));
    EXPECT_EQ(material.EmissionColor(), Engine::Colors::Clear);
    material.SetColor("_EmissionColor", Color{0.1f, 0.2f, 0.3f, 0.4f});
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
    first.Material().SetColor(Engine::Colors::Black);
    EXPECT_EQ(second.Material().Color(), Engine::Colors::White);
}

TEST(ColorTest, BytesAreDividedBy255)
{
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
    auto& sprite = cursor.AddComponent<Engine::SpriteRenderer>(Engine::Texture{"cursor", 64, 64}, glm::vec2{1.2f, 0.8f});
    const glm::vec2 size = sprite.WorldSize();
    EXPECT_FLOAT_EQ(size.x, 1.2f);
    EXPECT_FLOAT_EQ(size.y, 2.4f) << "a mirrored axis still has a size";
}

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
    label.show = false;
    world.Advance(0.01f);
    EXPECT_TRUE(world.Gui().Labels().empty());
}

} // namespace
