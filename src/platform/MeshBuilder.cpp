/*
 * Builds vertex and index lists for simple solids and a flat quad, using nothing but the arguments
 * and constant tables, so no state lasts between calls. The curved and boxy surfaces are laid out
 * as vertex grids, row by row, and AddGrid then joins neighbouring vertices into triangles. Its
 * winding faces outwards only if the column direction crossed with the row direction points out of
 * the solid, which is why each shape picks its grid directions with care. Cylinder caps and the
 * quad write their indices by hand. Vertices are repeated wherever normals or texture coordinates
 * differ at one position.
 */
#include "platform/MeshBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <numbers>

namespace Platform::MeshBuilder
{
namespace
{

constexpr float Pi = std::numbers::pi_v<float>;

struct FaceFrame
{
    glm::vec3 Normal;
    glm::vec3 U;
    glm::vec3 V; // U x V == Normal: the (U, V) grid triangles face outwards.
};

// The four upright faces use +y as V, so their texture v climbs with height. Opposite faces need
// one axis reversed to keep the cross product outward: +x has U = -z, while -x has U = +z.
constexpr std::array<FaceFrame, 6> Faces{{
    {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
    {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
    {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
    {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
    {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
    {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
}};

// Narrows to the 32-bit index type of MeshData, so a mesh must stay below 2^32 vertices.
std::uint32_t Index(std::size_t value)
{
    return static_cast<std::uint32_t>(value);
}

// Indices of a (columns x rows) vertex grid laid out row by row, starting at `base`.
void AddGrid(MeshData& mesh, std::size_t base, std::size_t columns, std::size_t rows)
{
    // Comparing r + 1 with rows, instead of r with rows - 1, keeps the unsigned arithmetic from
    // wrapping when a count is zero; such a grid adds nothing.
    for (std::size_t r = 0; r + 1 < rows; ++r)
    {
        for (std::size_t c = 0; c + 1 < columns; ++c)
        {
            const std::size_t a = base + r * columns + c;
            const std::size_t b = a + 1;
            const std::size_t d = a + columns;
            const std::size_t e = d + 1;
            // Both triangles share the diagonal a-e and wind from the column direction towards the
            // row direction. With base 0 and 3 columns, the first cell gives (0, 1, 4) and (0, 4,
            // 3).
            mesh.Indices.insert(mesh.Indices.end(),
                                {Index(a), Index(b), Index(e), Index(a), Index(e), Index(d)});
        }
    }
}

// Picks the half size along a unit coordinate axis, whatever its sign: half sizes (1, 2, 3) with
// axis (0, 0, -1) give 3. The direction stays in the axis itself, so callers multiply the two.
float HalfExtent(glm::vec3 halfSize, glm::vec3 axis)
{
    return glm::dot(halfSize, glm::abs(axis));
}

} // namespace

MeshData Box(glm::vec3 size)
{
    MeshData mesh;
    // Six faces of four vertices: a corner is stored three times because each face needs its own
    // flat normal. Each face has two triangles, hence 36 indices.
    mesh.Vertices.reserve(24);
    mesh.Indices.reserve(36);
    const glm::vec3 half = size * 0.5F;
    for (const FaceFrame& face : Faces)
    {
        const std::size_t base = mesh.Vertices.size();
        const glm::vec3 centre = face.Normal * HalfExtent(half, face.Normal);
        const glm::vec3 u = face.U * HalfExtent(half, face.U);
        const glm::vec3 v = face.V * HalfExtent(half, face.V);
        for (int row = 0; row < 2; ++row)
        {
            for (int column = 0; column < 2; ++column)
            {
                const float su = column == 0 ? -1.0F : 1.0F;
                const float sv = row == 0 ? -1.0F : 1.0F;
                mesh.Vertices.push_back({centre + u * su + v * sv,
                                         face.Normal,
                                         {static_cast<float>(column), static_cast<float>(row)}});
            }
        }
        AddGrid(mesh, base, 2, 2);
    }
    return mesh;
}

MeshData Sphere(float radius, int segments, int rings)
{
    // The minimums keep the solid from collapsing to a flat shape and the divisions below from
    // dividing by zero.
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    MeshData mesh;
    // One extra column repeats the first position with u = 1 instead of 0; without it the last
    // strip would run the texture backwards. The pole rows also hold a full set of columns, all at
    // one point, so half the triangles touching them have no area.
    const auto columns = static_cast<std::size_t>(segments) + 1;
    const auto rows = static_cast<std::size_t>(rings) + 1;
    mesh.Vertices.reserve(columns * rows);
    for (int ring = 0; ring <= rings; ++ring)
    {
        // From the south pole up, so that grid rows climb like the quad's v axis.
        const float phi = Pi * (1.0F - static_cast<float>(ring) / static_cast<float>(rings));
        for (int segment = 0; segment <= segments; ++segment)
        {
            const float theta = 2.0F * Pi * static_cast<float>(segment) / static_cast<float>(segments);
            const glm::vec3 normal{std::sin(phi) * std::sin(theta), std::cos(phi),
                                   std::sin(phi) * std::cos(theta)};
            mesh.Vertices.push_back({normal * radius,
                                     normal,
                                     {static_cast<float>(segment) / static_cast<float>(segments),
                                      static_cast<float>(ring) / static_cast<float>(rings)}});
        }
    }
    AddGrid(mesh, 0, columns, rows);
    return mesh;
}

MeshData Cylinder(float radius, float height, int segments)
{
    segments = std::max(segments, 3);
    MeshData mesh;
    const float half = height * 0.5F;
    const auto columns = static_cast<std::size_t>(segments) + 1;
    for (int row = 0; row < 2; ++row)
    {
        const float y = row == 0 ? -half : half;
        for (int segment = 0; segment <= segments; ++segment)
        {
            const float theta = 2.0F * Pi * static_cast<float>(segment) / static_cast<float>(segments);
            const glm::vec3 normal{std::sin(theta), 0.0F, std::cos(theta)};
            mesh.Vertices.push_back(
                {glm::vec3{normal.x * radius, y, normal.z * radius},
                 normal,
                 {static_cast<float>(segment) / static_cast<float>(segments), static_cast<float>(row)}});
        }
    }
    AddGrid(mesh, 0, columns, 2);
    // The caps get their own rim vertices, since the side's rim normals point outwards rather than
    // up or down.
    for (const float side : {-1.0F, 1.0F})
    {
        const glm::vec3 normal{0.0F, side, 0.0F};
        const std::size_t centre = mesh.Vertices.size();
        mesh.Vertices.push_back({glm::vec3{0.0F, half * side, 0.0F}, normal, {0.5F, 0.5F}});
        for (int segment = 0; segment <= segments; ++segment)
        {
            const float theta = 2.0F * Pi * static_cast<float>(segment) / static_cast<float>(segments);
            const float x = std::sin(theta);
            const float z = std::cos(theta);
            mesh.Vertices.push_back(
                {glm::vec3{x * radius, half * side, z * radius}, normal, {0.5F + 0.5F * x, 0.5F + 0.5F * z}});
        }
        for (std::size_t segment = 0; segment < static_cast<std::size_t>(segments); ++segment)
        {
            // The rim follows its centre vertex directly. With 3 segments the side takes vertices
            // 0 to 7, the bottom centre is 8 and its rim 9 to 12, so the last triangle uses 11 and
            // 12.
            const std::size_t a = centre + 1 + segment;
            const std::size_t b = a + 1;
            // Increasing theta turns from +z towards +x, so on the top cap (centre, a, b) has its cross
            // product pointing up, for the bottom cap the order is swapped.
            if (side > 0.0F)
            {
                mesh.Indices.insert(mesh.Indices.end(), {Index(centre), Index(a), Index(b)});
            }
            else
            {
                mesh.Indices.insert(mesh.Indices.end(), {Index(centre), Index(b), Index(a)});
            }
        }
    }
    return mesh;
}

MeshData RoundedBox(glm::vec3 size, float radius, int segments)
{
    segments = std::max(segments, 1);
    const glm::vec3 half = size * 0.5F;
    // A larger radius would make the inner box negative and leave the clamp further down with
    // crossed limits.
    radius = std::clamp(radius, 0.0F, std::min({half.x, half.y, half.z}));
    const glm::vec3 inner = half - glm::vec3{radius};

    // Grid coordinates along one face axis of half extent h: the rounded band at each end is
    // sampled by `segments` steps of a quarter circle, the flat middle by one step.
    const auto axisSamples = [&](float h)
    {
        std::vector<float> samples;
        samples.reserve(2 * static_cast<std::size_t>(segments) + 2);
        const float flat = h - radius;
        // Counting down here and up in the next loop keeps the samples ascending, as the grid
        // winding requires. For h = 1, radius 0.25 and 2 segments they are about -1, -0.927,
        // -0.75, 0.75, 0.927, 1.
        for (int k = segments; k >= 0; --k)
        {
            samples.push_back(
                -flat - radius * std::sin(0.5F * Pi * static_cast<float>(k) / static_cast<float>(segments)));
        }
        for (int k = 0; k <= segments; ++k)
        {
            samples.push_back(
                flat + radius * std::sin(0.5F * Pi * static_cast<float>(k) / static_cast<float>(segments)));
        }
        return samples;
    };

    MeshData mesh;
    for (const FaceFrame& face : Faces)
    {
        const std::vector<float> us = axisSamples(HalfExtent(half, face.U));
        const std::vector<float> vs = axisSamples(HalfExtent(half, face.V));
        const float hn = HalfExtent(half, face.Normal);
        const std::size_t base = mesh.Vertices.size();
        for (std::size_t row = 0; row < vs.size(); ++row)
        {
            for (std::size_t column = 0; column < us.size(); ++column)
            {
                const glm::vec3 outer = face.Normal * hn + face.U * us[column] + face.V * vs[row];
                // The nearest point of the inner box; the surface lies one radius from it. With
                // inner half size 0.75 and radius 0.25, outer (1, 1, 0) has core (0.75, 0.75, 0)
                // and a diagonal normal. The adjoining face computes the same point and normal
                // there, so the seam stays closed and smooth.
                const glm::vec3 core = glm::clamp(outer, -inner, inner);
                const glm::vec3 offset = outer - core;
                const float length = glm::length(offset);
                // The offset is at least about one radius long, so the fallback serves a radius
                // near zero, where the shape becomes a plain box with flat normals.
                const glm::vec3 normal = length > 1e-6F ? offset / length : face.Normal;
                mesh.Vertices.push_back({core + normal * radius,
                                         normal,
                                         {us[column] / (2.0F * HalfExtent(half, face.U)) + 0.5F,
                                          vs[row] / (2.0F * HalfExtent(half, face.V)) + 0.5F}});
            }
        }
        AddGrid(mesh, base, us.size(), vs.size());
    }
    return mesh;
}

MeshData Quad(glm::vec2 size)
{
    MeshData mesh;
    const glm::vec2 half = size * 0.5F;
    // Faces the camera, which looks along +z.
    const glm::vec3 normal{0.0F, 0.0F, -1.0F};
    mesh.Vertices = {
        {{-half.x, -half.y, 0.0F}, normal, {0.0F, 0.0F}},
        {{half.x, -half.y, 0.0F}, normal, {1.0F, 0.0F}},
        {{-half.x, half.y, 0.0F}, normal, {0.0F, 1.0F}},
        {{half.x, half.y, 0.0F}, normal, {1.0F, 1.0F}},
    };
    // Wound opposite to AddGrid, because the front is -z: (2 - 0) x (3 - 0) is +y crossed with a
    // vector towards +x and +y, which points to -z.
    mesh.Indices = {0, 2, 3, 0, 3, 1};
    return mesh;
}

} // namespace Platform::MeshBuilder
