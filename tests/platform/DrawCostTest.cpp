#include "platform/DrawOrder.h"
#include "platform/MeshBuilder.h"
#include "platform/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace Platform
{
namespace
{

DrawItem Item(MeshId mesh, GLuint texture, float alpha, int order = 0)
{
    DrawItem item;
    item.Mesh = mesh;
    item.Texture = texture;
    item.Color = {0.5f, 0.5f, 0.5f, alpha};
    item.Order = order;
    return item;
}

TEST(DrawCostTest, OnlyItemsThatAddNothingToThePictureAreLeftOut)
{
    struct Case
    {
        const char* What;
        DrawItem Item;
        bool Invisible;
        bool Transparent;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<Case> cases{
        {"opaque", Item(0, 0, 1.0f), false, false},
        {"overshooting alpha is opaque", Item(0, 0, 1.04f), false, false},
        {"faint", Item(0, 0, 0.002f), false, true},
        {"faded out", Item(0, 0, 0.0f), true, true},
        {"undershooting alpha", Item(0, 0, -0.05f), true, true},
        {"no alpha at all", Item(0, 0, nan), true, false},
        {"text", Item(5, 7, 1.0f), false, true},
        {"faded-out text", Item(5, 7, 0.0f), true, true},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(IsInvisible(c.Item), c.Invisible) << c.What;
        EXPECT_EQ(IsTransparent(c.Item), c.Transparent) << c.What;
    }
}

// Items as the renderer queues them: depth along the view, place of submission.
std::vector<QueuedDraw> Queue(const std::vector<std::pair<DrawItem, float>>& items)
{
    std::vector<QueuedDraw> queue;
    for (const auto& [item, depth] : items)
    {
        queue.push_back({item, depth, static_cast<std::uint32_t>(queue.size())});
    }
    return queue;
}

std::vector<std::uint32_t> Submissions(const std::vector<QueuedDraw>& queue)
{
    std::vector<std::uint32_t> order;
    for (const QueuedDraw& queued : queue)
    {
        order.push_back(queued.Order);
    }
    return order;
}

TEST(DrawCostTest, OpaqueItemsAreGroupedForOneCallEachAndDrawnNearestFirst)
{
    // Far decorations and near nodes share the rounded mesh (1); the lattice uses cubes (0).
    std::vector<QueuedDraw> queue = Queue({{Item(1, 0, 1.0f), 60.0f},
                                           {Item(0, 0, 1.0f), 0.5f},
                                           {Item(1, 0, 1.0f), -1.5f},
                                           {Item(1, 0, 1.0f), 60.0f},
                                           {Item(0, 0, 1.0f), -0.2f},
                                           {Item(1, 0, 1.0f), -0.4f}});
    std::sort(queue.begin(), queue.end(), OpaqueBefore);
    EXPECT_EQ(Submissions(queue), (std::vector<std::uint32_t>{4, 1, 2, 5, 0, 3}))
        << "cubes, then rounded boxes, each nearest first; equal depths as submitted";
}

TEST(DrawCostTest, TransparentItemsGoFarthestFirstWithHigherSortingOrdersOnTop)
{
    std::vector<QueuedDraw> queue = Queue({{Item(0, 0, 0.5f, 10), 5.0f},
                                           {Item(0, 0, 0.5f), -1.0f},
                                           {Item(5, 7, 1.0f), 3.0f},
                                           {Item(0, 0, 0.5f), 3.0f},
                                           {Item(0, 0, 0.5f, 10), -2.0f}});
    std::sort(queue.begin(), queue.end(), TransparentBefore);
    EXPECT_EQ(Submissions(queue), (std::vector<std::uint32_t>{2, 3, 1, 0, 4}));
}

// The coarse sphere stands in for the fine one only where the difference is below half a pixel:
// scaled to the largest radius it is used at, every edge of its triangles stays that close to the
// true sphere (a chord's middle is where a polygon strays farthest from its circle).
TEST(DrawCostTest, TheCoarseSphereStraysLessThanHalfAPixelWhereItIsUsed)
{
    const MeshData coarse =
        MeshBuilder::Sphere(0.5f, SceneRenderer::CoarseSphereSegments, SceneRenderer::CoarseSphereRings);
    const float pixelsPerUnit = 2.0f * SceneRenderer::CoarseSphereMaxPixels;
    float worst = 0.0f;
    for (std::size_t i = 0; i < coarse.Indices.size(); i += 3)
    {
        for (std::size_t corner = 0; corner < 3; ++corner)
        {
            const glm::vec3 a = coarse.Vertices[coarse.Indices[i + corner]].Position;
            const glm::vec3 b = coarse.Vertices[coarse.Indices[i + (corner + 1) % 3]].Position;
            const float stray = (0.5f - glm::length((a + b) * 0.5f)) * pixelsPerUnit;
            worst = std::max(worst, stray);
        }
    }
    EXPECT_GT(worst, 0.1f) << "a real polygon";
    EXPECT_LT(worst, 0.5f);
    // The fine sphere is what it saves: several times the triangles.
    const MeshData fine =
        MeshBuilder::Sphere(0.5f, SceneRenderer::FineSphereSegments, SceneRenderer::FineSphereRings);
    EXPECT_GE(fine.Indices.size(), 3 * coarse.Indices.size());
}

// While the camera zooms a label keeps its texture's size within the slack, so few textures are made;
// once the zoom settles it is drawn at the size wanted again.
TEST(DrawCostTest, ALabelKeepsItsRasterWhileZoomingAndTakesTheSizeWantedOnceSettled)
{
    struct Case
    {
        std::string What;
        std::vector<int> Wanted;
        std::vector<int> Drawn;
    };
    const std::vector<Case> cases{
        {"a new label is drawn at once at its size", {40}, {40}},
        {"a zoom within the slack keeps the raster", {40, 41, 42, 43, 44}, {40, 40, 40, 40, 40}},
        {"beyond the slack the size wanted is taken", {40, 43, 46, 50}, {40, 40, 46, 46}},
        {"a shrinking zoom too", {50, 47, 43, 40}, {50, 50, 43, 43}},
        {"once the size has stayed the same it is taken",
         {40, 43, 43, 43, 43, 43, 43, 43, 43, 43},
         {40, 40, 40, 40, 40, 40, 40, 40, 40, 43}},
        {"text that cannot be seen has no raster", {40, 0}, {40, 0}},
    };
    for (const Case& c : cases)
    {
        SceneRenderer::HeldRaster held;
        std::vector<int> drawn;
        for (const int wanted : c.Wanted)
        {
            drawn.push_back(SceneRenderer::HoldRaster(held, wanted));
        }
        EXPECT_EQ(drawn, c.Drawn) << c.What;
    }
}

} // namespace
} // namespace Platform
