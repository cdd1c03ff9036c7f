#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace Platform
{

// One vertex of a procedurally built mesh.
struct MeshVertex
{
    glm::vec3 Position{0.0F};
    glm::vec3 Normal{0.0F, 0.0F, 1.0F};
    glm::vec2 Uv{0.0F};
};

// A triangle mesh on the CPU side, indices into Vertices. For every triangle (a, b, c) the cross
// product (b - a) x (c - a) points out of the front face. The engine's axes are left-handed (x right,
// y up, z away from the viewer), so front faces appear clockwise on screen.
struct MeshData
{
    std::vector<MeshVertex> Vertices;
    std::vector<std::uint32_t> Indices;
};

// The shapes the renderer knows. All are centred on the origin.
namespace MeshBuilder
{

// An axis-aligned box with the given edge lengths.
MeshData Box(glm::vec3 size);
// A UV sphere; `segments` around the vertical axis, `rings` from pole to pole.
MeshData Sphere(float radius, int segments, int rings);
// A capped cylinder along the y axis.
MeshData Cylinder(float radius, float height, int segments);
// A box whose edges and corners are rounded with `radius` (clamped to half the smallest edge);
// `segments` steps per quarter circle.
MeshData RoundedBox(glm::vec3 size, float radius, int segments);
// A square in the xy plane facing -z (towards the camera), uv (0,0) at the lower left corner.
MeshData Quad(glm::vec2 size);

} // namespace MeshBuilder
} // namespace Platform
