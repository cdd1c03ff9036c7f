#pragma once

#include "platform/DrawOrder.h"
#include "platform/GlHandles.h"
#include "platform/MeshBuilder.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace Platform
{

// Draws a frame from lists of items in two passes, the world and then the interface over it (the
// screen pass, with its own view and a fresh depth buffer). In each pass opaque items come first,
// grouped by mesh and texture, nearest first, and drawn instanced, then transparent ones back to
// front (by sorting order first); see DrawOrder.h. The pixel overlay comes last, in the order
// given. Items that lie wholly outside the view (by the sphere round their mesh) and items that
// show nothing (alpha 0) are left out before anything is done with them.
// Needs a current GL 3.3 context for its whole life. Submitting allocates nothing once the lists
// have reached their steady size.
class Renderer
{
public:
    Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    ~Renderer();

    MeshId AddMesh(const MeshData& mesh);

    // Starts a frame and its world pass. `viewProjection` maps the world to clip space;
    // `viewForward` is the camera's viewing direction in the world, along which transparent items
    // are sorted.
    void Begin(glm::ivec2 viewportPixels, const glm::mat4& viewProjection, glm::vec3 viewForward,
               glm::vec4 clearColor);
    // Starts the screen pass: the items submitted from now on are drawn after the world's, over
    // them, through this view.
    void BeginScreenPass(const glm::mat4& viewProjection, glm::vec3 viewForward);
    // An item of the current pass.
    void Submit(const DrawItem& item);
    // Screen-space items; their model matrix is in pixels, origin at the top left, y down.
    void SubmitOverlay(const DrawItem& item);
    // Draws the frame into the back buffer; false when it would look exactly like the last one drawn
    // (then nothing is drawn and the caller need not swap). `contentVersion` stands for what the
    // items do not show, such as the pixels of their textures: a change forces a draw.
    bool End(std::uint64_t contentVersion = 0);
    // The next End draws whatever it gets (the window was uncovered or resized, or the back buffer
    // is to be read).
    void Invalidate() { _invalid = true; }

    // Draw calls issued by the last End that drew, and the items and triangles they drew (for the
    // measuring output and tests).
    int LastDrawCalls() const { return _drawCalls; }
    std::size_t LastItems() const { return _drawnItems; }
    std::size_t LastTriangles() const { return _triangles; }

private:
    struct GpuMesh
    {
        GlVertexArray VertexArray;
        GlBuffer Vertices;
        GlBuffer Indices;
        GLsizei IndexCount = 0;
        // The farthest any vertex lies from the mesh's origin.
        float Radius = 0.0f;
    };
    struct Instance
    {
        glm::mat4 Model;
        glm::vec4 Color;
        glm::vec4 Emission; // w: 1 lit, 0 unlit
    };
    using Queued = QueuedDraw;
    struct Pass
    {
        glm::mat4 ViewProjection{1.0f};
        glm::vec3 ViewForward{0.0f, 0.0f, 1.0f};
        // The six sides of the view, as planes whose normals point inwards and have length 1 (a
        // side that the view matrix flattens away is all zeros and keeps nothing out).
        std::array<glm::vec4, 6> Sides{};
        std::vector<Queued> Opaque;
        std::vector<Queued> Transparent;
    };

    // Draws items whose instances start at `base` in the instance buffer.
    void DrawList(const std::vector<Queued>& items, std::size_t base);
    // Draws a pass's opaque and then transparent items; returns the next instance.
    std::size_t DrawPass(const Pass& pass, std::size_t base);
    void DrawRun(const DrawItem& head, std::size_t firstInstance, std::size_t count);
    // Sets the pass's view and the sides that go with it.
    static void UseView(Pass& pass, const glm::mat4& viewProjection, glm::vec3 viewForward);
    // Whether an item of this mesh and model lies wholly outside the pass's view.
    bool OutOfView(const Pass& pass, const DrawItem& item) const;
    std::uint64_t Signature(std::uint64_t contentVersion) const;

    GlProgram _program;
    // Bound while untextured items are drawn (the shader does not read it then): the software
    // renderer compiles a shader variant per kind of texture bound, so untextured and textured
    // items share theirs.
    GlTexture _white;
    GLint _viewProjectionLocation = -1;
    GLint _texturedLocation = -1;
    GlBuffer _instanceBuffer;
    std::size_t _instanceCapacity = 0;
    std::vector<GpuMesh> _meshes;
    std::array<Pass, 2> _passes; // the world, then the screen
    std::size_t _current = 0;
    std::vector<Queued> _overlay;
    std::vector<Instance> _instances;
    glm::ivec2 _viewport{0};
    glm::vec4 _clearColor{0.0f};
    std::uint64_t _lastSignature = 0;
    bool _invalid = true;
    int _drawCalls = 0;
    std::size_t _drawnItems = 0;
    std::size_t _triangles = 0;
    bool _cullInWorld = true;
};

} // namespace Platform
