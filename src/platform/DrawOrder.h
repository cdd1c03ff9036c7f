#pragma once

#include "platform/GlApi.h"

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace Platform
{

// Index of a mesh uploaded with Renderer::AddMesh.
using MeshId = std::uint32_t;

// One thing to draw this frame.
struct DrawItem
{
    MeshId Mesh = 0;
    // 0 for none; otherwise the colour is multiplied by the texture.
    GLuint Texture = 0;
    glm::mat4 Model{1.0f};
    // Main colour; alpha below 1 makes the item transparent.
    glm::vec4 Color{1.0f};
    // Added to the shaded colour (glow).
    glm::vec3 Emission{0.0f};
    // Unlit items show their colour as it is (sprites, text).
    bool Lit = true;
    // Among transparent items, higher orders are drawn later (on top) whatever their depth.
    int Order = 0;
};

// An item queued for its pass: how far it lies along the view, and its place in the submission.
struct QueuedDraw
{
    DrawItem Item;
    float Depth = 0.0f;
    std::uint32_t Order = 0;
};

// Blended over what is behind it: below full alpha, or textured (text and images have soft edges).
inline bool IsTransparent(const DrawItem& item)
{
    return item.Color.a < 1.0f || item.Texture != 0;
}

// Shows nothing at all: blended with an alpha of zero or below, it adds no colour, and transparent
// items write no depth. Such items (free fields, faded-out previews) are left out before any work.
inline bool IsInvisible(const DrawItem& item)
{
    return !(item.Color.a > 0.0f);
}

// Opaque items: grouped by texture and mesh, so that each group is one instanced call, and within
// a group the nearest first, so that the depth test drops the pixels of what lies behind before
// they are shaded.
inline bool OpaqueBefore(const QueuedDraw& a, const QueuedDraw& b)
{
    if (a.Item.Texture != b.Item.Texture)
        return a.Item.Texture < b.Item.Texture;
    if (a.Item.Mesh != b.Item.Mesh)
        return a.Item.Mesh < b.Item.Mesh;
    return a.Depth != b.Depth ? a.Depth < b.Depth : a.Order < b.Order;
}

// Transparent items: higher sorting orders on top, then the farthest first; equal depths keep the
// order of submission (so a plain std::sort gives a stable result without allocating).
inline bool TransparentBefore(const QueuedDraw& a, const QueuedDraw& b)
{
    if (a.Item.Order != b.Item.Order)
        return a.Item.Order < b.Item.Order;
    return a.Depth != b.Depth ? a.Depth > b.Depth : a.Order < b.Order;
}

} // namespace Platform
