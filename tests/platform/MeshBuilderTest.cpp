/*
 * Builds each mesh shape and checks its geometry without drawing it. One parameterised test runs
 * over a table of shapes and checks normals, texture coordinates, bounds and triangle winding. Two
 * further tests cover what that one cannot tell: which way the quad and its image face, and
 * whether the points of a rounded box lie on the rounded surface.
 */
#include "platform/MeshBuilder.h"

#include <functional>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <string>

namespace Platform
{
namespace
{

struct Shape
{
    // Also becomes part of the test's name, so it must be unique and hold only letters, digits or
    // underscores. The test singles out "Quad" by this name.
    std::string Name;
    std::function<MeshData()> Build;
    glm::vec3 HalfExtent; // the mesh's bounds, centred on the origin
};

class MeshShapeTest : public ::testing::TestWithParam<Shape>
{
};

// Every triangle must face away from the centre (all shapes are convex), its winding must agree
// with its vertex normals, and the mesh must fill exactly its box.
TEST_P(MeshShapeTest, TrianglesFaceOutwardsAndTheMeshFillsItsBounds)
{
    const Shape& shape = GetParam();
    const MeshData mesh = shape.Build();
    ASSERT_FALSE(mesh.Indices.empty());
    ASSERT_EQ(mesh.Indices.size() % 3, 0u);
    // The bounds start crossed over, so the first vertex sets both.
    glm::vec3 low{1e9f};
    glm::vec3 high{-1e9f};
    for (const MeshVertex& vertex : mesh.Vertices)
    {
        EXPECT_NEAR(glm::length(vertex.Normal), 1.0f, 1e-4f);
        EXPECT_GE(vertex.Uv.x, -1e-5f);
        EXPECT_LE(vertex.Uv.x, 1.0f + 1e-5f);
        EXPECT_GE(vertex.Uv.y, -1e-5f);
        EXPECT_LE(vertex.Uv.y, 1.0f + 1e-5f);
        low = glm::min(low, vertex.Position);
        high = glm::max(high, vertex.Position);
    }
    for (int axis = 0; axis < 3; ++axis)
    {
        EXPECT_NEAR(low[axis], -shape.HalfExtent[axis], 1e-4f) << "axis " << axis;
        EXPECT_NEAR(high[axis], shape.HalfExtent[axis], 1e-4f) << "axis " << axis;
    }
    int faces = 0;
    for (std::size_t i = 0; i < mesh.Indices.size(); i += 3)
    {
        ASSERT_LT(mesh.Indices[i + 2], mesh.Vertices.size());
        const MeshVertex& a = mesh.Vertices[mesh.Indices[i]];
        const MeshVertex& b = mesh.Vertices[mesh.Indices[i + 1]];
        const MeshVertex& c = mesh.Vertices[mesh.Indices[i + 2]];
        // Its direction follows the winding and its length is twice the triangle's area.
        const glm::vec3 cross = glm::cross(b.Position - a.Position, c.Position - a.Position);
        // A squared length, so the limit for a folded triangle grows with the shape's area and
        // suits small and large shapes alike.
        const float scale = glm::dot(shape.HalfExtent, shape.HalfExtent);
        if (glm::length(cross) < 1e-5f * scale)
        {
            continue; // poles and the corners of rounded shapes fold into points
        }
        ++faces;
        const glm::vec3 centroid = (a.Position + b.Position + c.Position) / 3.0f;
        const glm::vec3 normal = glm::normalize(a.Normal + b.Normal + c.Normal);
        EXPECT_GT(glm::dot(cross, normal), 0.0f) << "triangle " << i / 3 << " winds against its normals";
        // The quad lies in a plane through the origin, so its centroid is at right angles to its
        // normal and the product would be zero.
        if (shape.Name != "Quad")
        {
            EXPECT_GT(glm::dot(cross, centroid), 0.0f) << "triangle " << i / 3 << " faces inwards";
        }
    }
    // Fails if every triangle was skipped as folded, when the loop would have checked nothing.
    EXPECT_GT(faces, 0);
}

// Segment counts are multiples of four and sphere ring counts are even, so vertices can land on
// both ends of each axis. With five segments a circle would fall short of its box on some side.
INSTANTIATE_TEST_SUITE_P(
    Shapes, MeshShapeTest,
    ::testing::Values(
        Shape{"Box",
              [] {
                  return MeshBuilder::Box({1.0f, 2.0f, 3.0f});
              },
              {0.5f, 1.0f, 1.5f}},
        Shape{"Sphere", [] { return MeshBuilder::Sphere(0.5f, 24, 14); }, {0.5f, 0.5f, 0.5f}},
        Shape{"CoarseSphere", [] { return MeshBuilder::Sphere(2.0f, 4, 2); }, {2.0f, 2.0f, 2.0f}},
        Shape{"Cylinder", [] { return MeshBuilder::Cylinder(0.5f, 1.0f, 24); }, {0.5f, 0.5f, 0.5f}},
        Shape{"RoundedBox",
              [] {
                  return MeshBuilder::RoundedBox({1.0f, 0.5f, 2.0f}, 0.1f, 3);
              },
              {0.5f, 0.25f, 1.0f}},
        // A radius beyond half the smallest edge is cut down to it.
        Shape{"RoundedBoxClamped",
              [] {
                  // Half of the smallest edge, 0.4, is 0.2, so the radius of 5 becomes 0.2 and the
                  // bounds stay those of the plain box.
                  return MeshBuilder::RoundedBox({1.0f, 0.4f, 1.0f}, 5.0f, 2);
              },
              {0.5f, 0.2f, 0.5f}},
        Shape{"RoundedBoxSharp",
              [] {
                  // With no radius the corner pieces fold into points, yet their normals must
                  // still have length 1.
                  return MeshBuilder::RoundedBox({1.0f, 1.0f, 1.0f}, 0.0f, 1);
              },
              {0.5f, 0.5f, 0.5f}},
        Shape{"Quad",
              [] {
                  return MeshBuilder::Quad({2.0f, 1.0f});
              },
              {1.0f, 0.5f, 0.0f}}),
    [](const ::testing::TestParamInfo<Shape>& shape) { return shape.param.Name; });

TEST(MeshBuilderTest, TheQuadFacesTheCameraWithItsImageUpright)
{
    const MeshData quad = MeshBuilder::Quad({1.0f, 1.0f});
    for (const MeshVertex& vertex : quad.Vertices)
    {
        EXPECT_EQ(vertex.Normal, glm::vec3(0.0f, 0.0f, -1.0f)); // the camera looks along +z
        // Positions run from -0.5 to 0.5, so the left edge has u = 0 and the right edge u = 1; v
        // grows upwards likewise.
        EXPECT_EQ(vertex.Uv.x, vertex.Position.x + 0.5f);
        EXPECT_EQ(vertex.Uv.y, vertex.Position.y + 0.5f);
    }
}

TEST(MeshBuilderTest, RoundedBoxPointsLieOnTheRoundedSurface)
{
    // Every vertex is `radius` away from the inner box, along its normal.
    const glm::vec3 half{0.5f, 0.3f, 0.4f};
    const float radius = 0.12f;
    const MeshData mesh = MeshBuilder::RoundedBox(half * 2.0f, radius, 4);
    const glm::vec3 inner = half - glm::vec3{radius};
    for (const MeshVertex& vertex : mesh.Vertices)
    {
        // The nearest point of the inner box. For a vertex on a flat face it differs along one
        // axis only, at a rounded corner along all three.
        const glm::vec3 core = glm::clamp(vertex.Position, -inner, inner);
        EXPECT_NEAR(glm::length(vertex.Position - core), radius, 1e-4f);
        // The distance alone does not test the normal. With a unit normal, this product reaches
        // the radius only if the normal points straight away from the core point.
        EXPECT_NEAR(glm::dot(vertex.Position - core, vertex.Normal), radius, 1e-4f);
    }
}

} // namespace
} // namespace Platform
