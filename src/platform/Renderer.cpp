/*
 * Queues the items of a frame, sorts them and draws them with instancing through one shader
 * program. Begin opens the world pass, BeginScreenPass switches to the second, and Submit and
 * SubmitOverlay fill the lists. End then sorts, packs every item's instance data into one buffer
 * and issues the draws. The packing order and the drawing order must stay the same, because the
 * draw methods find their instances only by counting on from a base index. End skips the drawing
 * when a hash of the frame equals that of the last one drawn.
 */
#include "platform/Renderer.h"

#include "platform/PlatformError.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>
#include <string>

namespace Platform
{
namespace
{

// The shader bodies; ShaderHeader goes in front (OpenGL 3.3 core or OpenGL ES 3.0).
constexpr const char* VertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;
layout(location = 7) in vec4 aColor;
layout(location = 8) in vec4 aEmission;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vEmission;
void main()
{
    gl_Position = uViewProjection * (aModel * vec4(aPosition, 1.0));
    // The inverse transpose of rotation times scale, without inverting: M * S^-2.
    mat3 linear = mat3(aModel);
    vec3 scaleSquared = vec3(dot(linear[0], linear[0]), dot(linear[1], linear[1]), dot(linear[2], linear[2]));
    vNormal = linear * (aNormal / max(scaleSquared, vec3(1e-12)));
    vUv = aUv;
    vColor = aColor;
    vEmission = aEmission;
}
)";

// A key light from the upper left front, a cool fill from below and a soft highlight: enough to show
// the roundness of nodes and the edges of arcs without looking like plastic.
constexpr const char* FragmentShader = R"(
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vEmission;
uniform sampler2D uTexture;
uniform bool uTextured;
out vec4 fragColor;
const vec3 keyDirection = normalize(vec3(-0.45, 0.6, -0.65));
const vec3 fillDirection = normalize(vec3(0.5, -0.4, -0.5));
const vec3 viewDirection = vec3(0.0, 0.0, -1.0);
void main()
{
    vec4 base = vColor;
    if (uTextured)
        base *= texture(uTexture, vUv);
    vec3 color = base.rgb;
    if (vEmission.w > 0.5)
    {
        vec3 n = normalize(vNormal);
        float key = max(dot(n, keyDirection), 0.0);
        float fill = max(dot(n, fillDirection), 0.0);
        float highlight = pow(max(dot(n, normalize(keyDirection + viewDirection)), 0.0), 24.0);
        color = base.rgb * (0.42 + 0.62 * key + 0.16 * fill) + vec3(0.14 * highlight);
    }
    fragColor = vec4(color + vEmission.rgb, base.a);
}
)";

// Hands GL the header and the body as two strings, which it joins. The null length array means
// that both end at their terminating zero.
GlShader Compile(GLenum stage, const char* source)
{
    GlShader shader{glCreateShader(stage)};
    const std::array<const char*, 2> parts{ShaderHeader, source};
    glShaderSource(shader.Get(), static_cast<GLsizei>(parts.size()), parts.data(), nullptr);
    glCompileShader(shader.Get());
    GLint ok = GL_FALSE;
    glGetShaderiv(shader.Get(), GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE)
    {
        std::string log(1024, '\0');
        glGetShaderInfoLog(shader.Get(), static_cast<GLsizei>(log.size()), nullptr, log.data());
        // Going through c_str() cuts the log at its first zero, so the unused rest of the 1024
        // characters stays out of the message.
        throw PlatformError("The GL driver rejected a shader: " + std::string(log.c_str()));
    }
    return shader;
}

// A linked program keeps its own executable, so the two shader objects are needed only until this
// returns.
GlProgram Link(const char* vertexSource, const char* fragmentSource)
{
    const GlShader vertex = Compile(GL_VERTEX_SHADER, vertexSource);
    const GlShader fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    GlProgram program{glCreateProgram()};
    glAttachShader(program.Get(), vertex.Get());
    glAttachShader(program.Get(), fragment.Get());
    glLinkProgram(program.Get());
    GLint ok = GL_FALSE;
    glGetProgramiv(program.Get(), GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE)
    {
        std::string log(1024, '\0');
        glGetProgramInfoLog(program.Get(), static_cast<GLsizei>(log.size()), nullptr, log.data());
        throw PlatformError("The GL driver rejected the shader program: " + std::string(log.c_str()));
    }
    return program;
}

const void* ByteOffset(std::size_t offset)
{
    // GL takes buffer offsets disguised as pointers.
    return reinterpret_cast<const void*>(offset); // NOLINT(performance-no-int-to-ptr)
}

} // namespace

Renderer::Renderer()
    : _program(Link(VertexShader, FragmentShader)), _white(MakeGlTexture()), _instanceBuffer(MakeGlBuffer())
{
    // Made like the text and image textures (RGBA, linear, clamped), so that it stands for them.
    const std::array<std::uint8_t, 4> white{255, 255, 255, 255};
    glBindTexture(GL_TEXTURE_2D, _white.Get());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    _viewProjectionLocation = glGetUniformLocation(_program.Get(), "uViewProjection");
    _texturedLocation = glGetUniformLocation(_program.Get(), "uTextured");
    // glUniform1i writes to the program in use, so the program must be bound before its sampler is
    // set. Texture unit 0 is the one End makes active, and the setting stays with the program.
    glUseProgram(_program.Get());
    glUniform1i(glGetUniformLocation(_program.Get(), "uTexture"), 0);
    constexpr std::size_t InitialItems = 512;
    for (Pass& pass : _passes)
    {
        pass.Opaque.reserve(InitialItems);
        pass.Transparent.reserve(InitialItems);
    }
    _overlay.reserve(InitialItems / 4);
    _instances.reserve(InitialItems * 2);
}

Renderer::~Renderer() = default;

// Uploads a mesh and returns its index in _meshes. Nothing is ever removed from that list, so an
// id stays good for the renderer's life.
MeshId Renderer::AddMesh(const MeshData& mesh)
{
    float radius = 0.0f;
    for (const MeshVertex& vertex : mesh.Vertices)
    {
        // Measured from the mesh's origin, not its middle, because OutOfView centres the sphere on
        // the model's translation. A vertex at (0.5, 0.5, 0.5) gives a radius of about 0.87.
        radius = std::max(radius, glm::length(vertex.Position));
    }
    GpuMesh gpu{MakeGlVertexArray(), MakeGlBuffer(), MakeGlBuffer(),
                static_cast<GLsizei>(mesh.Indices.size()), radius};
    glBindVertexArray(gpu.VertexArray.Get());
    glBindBuffer(GL_ARRAY_BUFFER, gpu.Vertices.Get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Vertices.size() * sizeof(MeshVertex)),
                 mesh.Vertices.data(), GL_STATIC_DRAW);
    // The vertex array records the index buffer bound while it is itself bound. DrawRun relies on
    // this and binds only the vertex array before drawing.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.Indices.Get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.Indices.size() * sizeof(std::uint32_t)), mesh.Indices.data(),
                 GL_STATIC_DRAW);
    constexpr auto Stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, Stride, ByteOffset(offsetof(MeshVertex, Position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, Stride, ByteOffset(offsetof(MeshVertex, Normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, Stride, ByteOffset(offsetof(MeshVertex, Uv)));
    // Attributes 3 to 6 are the four columns of the model matrix, 7 is the colour and 8 the
    // emission. A divisor of 1 moves them on once per instance instead of once per vertex. Their
    // pointers are left to DrawRun, since they depend on where a run starts in the instance
    // buffer.
    for (GLuint attribute = 3; attribute <= 8; ++attribute)
    {
        glEnableVertexAttribArray(attribute);
        glVertexAttribDivisor(attribute, 1);
    }
    // Unbound so that a later index buffer binding does not change this mesh's vertex array.
    glBindVertexArray(0);
    _meshes.push_back(std::move(gpu));
    return static_cast<MeshId>(_meshes.size() - 1);
}

void Renderer::Begin(glm::ivec2 viewportPixels, const glm::mat4& viewProjection, glm::vec3 viewForward,
                     glm::vec4 clearColor)
{
    _viewport = viewportPixels;
    _clearColor = clearColor;
    for (Pass& pass : _passes)
    {
        // Both passes are reset, because Signature hashes both matrices: a screen view left from
        // an earlier frame would otherwise count in a frame that has no screen pass.
        UseView(pass, glm::mat4{1.0f}, glm::vec3{0.0f, 0.0f, 1.0f});
        // Clearing a vector keeps its capacity, so the lists can be refilled without allocating.
        pass.Opaque.clear();
        pass.Transparent.clear();
    }
    UseView(_passes[0], viewProjection, viewForward);
    _current = 0;
    _overlay.clear();
}

// Takes one view for the whole pass. Submit culls and measures depth with the view set at that
// moment while End draws with the last one set, so this has to come before the first screen item
// and not again after it.
void Renderer::BeginScreenPass(const glm::mat4& viewProjection, glm::vec3 viewForward)
{
    _current = 1;
    UseView(_passes[1], viewProjection, viewForward);
}

void Renderer::UseView(Pass& pass, const glm::mat4& viewProjection, glm::vec3 viewForward)
{
    pass.ViewProjection = viewProjection;
    pass.ViewForward = viewForward;
    // A point is in view when -w <= x, y, z <= w in clip space: each bound is a plane in the world.
    const glm::mat4 rows = glm::transpose(viewProjection);
    // The transpose makes rows[i] the i-th row of the matrix, as glm indexes by column. With w =
    // rows[3] · p and x = rows[0] · p, the bound -w <= x becomes (rows[3] + rows[0]) · p >= 0, and
    // x <= w gives the difference.
    for (std::size_t axis = 0; axis < 3; ++axis)
    {
        const glm::length_t row = static_cast<glm::length_t>(axis);
        pass.Sides[2 * axis] = rows[3] + rows[row];
        pass.Sides[2 * axis + 1] = rows[3] - rows[row];
    }
    // Scaling the normal to length 1 turns the dot product into a distance in world units, which
    // can be compared with a radius. An orthographic view 8 units to each side gives (1/8, 0, 0,
    // 1), which becomes (1, 0, 0, 8): a point at x = -9 lies 1 unit outside.
    for (glm::vec4& side : pass.Sides)
    {
        const float length = glm::length(glm::vec3(side));
        side = length > 0.0f ? side / length : glm::vec4{0.0f};
    }
}

// Tests a sphere against each side in turn. The longest of the three model columns scales the
// radius, so the sphere still covers a mesh stretched along one axis. Near a corner of the view an
// item may pass although it is outside, which costs a draw but loses nothing visible. The mesh id
// must be valid, which Submit checks first.
bool Renderer::OutOfView(const Pass& pass, const DrawItem& item) const
{
    const glm::mat4& model = item.Model;
    const float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                  glm::length(glm::vec3(model[2]))});
    const float radius = _meshes[item.Mesh].Radius * scale;
    const glm::vec4 centre{glm::vec3(model[3]), 1.0f};
    return std::any_of(pass.Sides.begin(), pass.Sides.end(),
                       [&](const glm::vec4& side) { return glm::dot(side, centre) < -radius; });
}

void Renderer::Submit(const DrawItem& item)
{
    if (item.Mesh >= _meshes.size())
    {
        return;
    }
    Pass& pass = _passes[_current];
    if (IsInvisible(item) || OutOfView(pass, item))
    {
        return;
    }
    // Depth is the origin's distance along the viewing direction. The camera's own position is
    // left out, since it would shift all items of the pass equally and not change their order.
    const float depth = glm::dot(glm::vec3(item.Model[3]), pass.ViewForward);
    auto& list = IsTransparent(item) ? pass.Transparent : pass.Opaque;
    // The list's size before the push numbers the items in order of submission, which std::sort
    // does not keep by itself for equal elements.
    list.push_back({item, depth, static_cast<std::uint32_t>(list.size())});
}

// Overlay items are neither tested against a view nor sorted, so a later one covers an earlier
// one.
void Renderer::SubmitOverlay(const DrawItem& item)
{
    if (item.Mesh < _meshes.size() && !IsInvisible(item))
    {
        _overlay.push_back({item, 0.0f, static_cast<std::uint32_t>(_overlay.size())});
    }
}

bool Renderer::End(std::uint64_t contentVersion)
{
    _instances.clear();
    for (Pass& pass : _passes)
    {
        std::sort(pass.Opaque.begin(), pass.Opaque.end(), OpaqueBefore);
        std::sort(pass.Transparent.begin(), pass.Transparent.end(), TransparentBefore);
    }
    // This order is the one in which the lists are drawn below. With 10 opaque and 3 transparent
    // world items, the screen pass starts at instance 13.
    for (const auto* list : {&_passes[0].Opaque, &_passes[0].Transparent, &_passes[1].Opaque,
                             &_passes[1].Transparent, &_overlay})
    {
        for (const Queued& queued : *list)
        {
            const DrawItem& item = queued.Item;
            _instances.push_back({item.Model, item.Color, glm::vec4(item.Emission, item.Lit ? 1.0f : 0.0f)});
        }
    }
    // A frame like the last one is not drawn again: the picture on screen is still right, and an
    // idle game costs next to nothing.
    const std::uint64_t signature = Signature(contentVersion);
    // On the early return the counters keep the values of the last frame that was drawn. _invalid
    // starts out true, so the first End draws whatever the signature is.
    if (!_invalid && signature == _lastSignature)
    {
        return false;
    }
    _invalid = false;
    _lastSignature = signature;
    _drawCalls = 0;
    _drawnItems = _instances.size();
    _triangles = 0;

    glViewport(0, 0, _viewport.x, _viewport.y);
    glClearColor(_clearColor.r, _clearColor.g, _clearColor.b, _clearColor.a);
    // glClear obeys the depth mask: with writing off, the old depths would stay.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer.Get());
    const std::size_t bytes = _instances.size() * sizeof(Instance);
    // The capacity only grows, so a frame with fewer items still asks for the same amount of
    // storage.
    _instanceCapacity = std::max(bytes, _instanceCapacity);
    // Fresh storage each frame (grown when needed), so the driver need not wait for last frame's.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instanceCapacity), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), _instances.data());

    glUseProgram(_program.Get());
    glActiveTexture(GL_TEXTURE0);
    std::size_t base = DrawPass(_passes[0], 0);
    // An empty screen pass can be skipped without upsetting base, as it has no instances to count.
    if (!_passes[1].Opaque.empty() || !_passes[1].Transparent.empty())
    {
        // The interface stands in front of the whole world, whatever their depths.
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
        base = DrawPass(_passes[1], base);
    }

    if (!_overlay.empty())
    {
        // Keeps DrawRun from turning culling back on for untextured overlay items.
        _cullInWorld = false;
        // Pixels, origin top left, y down; the y flip turns the winding, so no culling here.
        const glm::mat4 pixels = glm::ortho(0.0f, static_cast<float>(_viewport.x),
                                            static_cast<float>(_viewport.y), 0.0f, -1.0f, 1.0f);
        glUniformMatrix4fv(_viewProjectionLocation, 1, GL_FALSE, glm::value_ptr(pixels));
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        // Blending is still on here: DrawPass ends with it enabled, and the world pass runs in
        // every drawn frame.
        DrawList(_overlay, base);
    }
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    return true;
}

// Sets all the state it depends on, because the pass before it ends with blending on and depth
// writing off. The returned index is where the next list's instances begin.
std::size_t Renderer::DrawPass(const Pass& pass, std::size_t base)
{
    glEnable(GL_DEPTH_TEST);
    // Less-or-equal lets an item at exactly the depth of an earlier one be drawn over it.
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Meshes wind so that (b - a) x (c - a) points out of the front. Whether that shows as clockwise
    // on screen depends on whether the camera's matrix mirrors the world.
    glFrontFace(glm::determinant(glm::mat3(pass.ViewProjection)) > 0.0f ? GL_CW : GL_CCW);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    _cullInWorld = true;
    glUniformMatrix4fv(_viewProjectionLocation, 1, GL_FALSE, glm::value_ptr(pass.ViewProjection));
    DrawList(pass.Opaque, base);
    base += pass.Opaque.size();

    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque background stays opaque. Half-transparent over
    // alpha 1 gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent items are still hidden by opaque ones in front of them, but do not hide each
    // other.
    glDepthMask(GL_FALSE);
    DrawList(pass.Transparent, base);
    return base + pass.Transparent.size();
}

// Runs over the lists after End has sorted and packed them. ViewForward is not hashed, since it
// affects the picture only through the order of the items. Textures count by name alone, so a
// change of their pixels has to come in through contentVersion.
std::uint64_t Renderer::Signature(std::uint64_t contentVersion) const
{
    // FNV-1a over everything that decides the picture.
    std::uint64_t hash = 0xCBF29CE484222325ULL;
    const auto add = [&hash](const void* data, std::size_t size)
    {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i)
        {
            hash = (hash ^ bytes[i]) * 0x100000001B3ULL;
        }
    };
    add(&contentVersion, sizeof contentVersion);
    add(&_viewport, sizeof _viewport);
    for (const Pass& pass : _passes)
    {
        add(&pass.ViewProjection, sizeof pass.ViewProjection);
    }
    add(&_clearColor, sizeof _clearColor);
    // Hashes raw bytes, so Instance must have no padding: its 24 floats fill 96 bytes. A field
    // that leaves gaps would bring in undefined bytes and force needless draws.
    add(_instances.data(), _instances.size() * sizeof(Instance));
    for (const auto* list : {&_passes[0].Opaque, &_passes[0].Transparent, &_passes[1].Opaque,
                             &_passes[1].Transparent, &_overlay})
    {
        const std::size_t count = list->size();
        // The counts tell apart frames that hold the same instances split differently between the
        // lists, such as an item moved from the world to the screen pass.
        add(&count, sizeof count);
        for (const Queued& queued : *list)
        {
            add(&queued.Item.Mesh, sizeof queued.Item.Mesh);
            add(&queued.Item.Texture, sizeof queued.Item.Texture);
        }
    }
    return hash;
}

// Joins only neighbours with the same mesh and texture, so the sorted order is kept. Items of
// kinds A, A, B, A become three runs, starting at base, base + 2 and base + 3.
void Renderer::DrawList(const std::vector<Queued>& items, std::size_t base)
{
    std::size_t first = 0;
    while (first < items.size())
    {
        const DrawItem& head = items[first].Item;
        std::size_t end = first + 1;
        while (end < items.size() && items[end].Item.Mesh == head.Mesh &&
               items[end].Item.Texture == head.Texture)
        {
            ++end;
        }
        DrawRun(head, base + first, end - first);
        first = end;
    }
}

// Draws one run with a single call. GL 3.3 has no call that takes a first instance, so the
// attribute pointers are moved instead: a run starting at instance 13 begins at byte 13 * 96 =
// 1248.
void Renderer::DrawRun(const DrawItem& head, std::size_t firstInstance, std::size_t count)
{
    const GpuMesh& mesh = _meshes[head.Mesh];
    glBindVertexArray(mesh.VertexArray.Get());
    // glVertexAttribPointer takes the buffer bound at the time of the call, and the vertex array
    // keeps the result. The pointers are set anew for each run, as one mesh may be drawn from
    // several starts.
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer.Get());
    constexpr auto Stride = static_cast<GLsizei>(sizeof(Instance));
    const std::size_t start = firstInstance * sizeof(Instance);
    for (GLuint column = 0; column < 4; ++column)
    {
        glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, Stride,
                              ByteOffset(start + offsetof(Instance, Model) + column * sizeof(glm::vec4)));
    }
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, Stride, ByteOffset(start + offsetof(Instance, Color)));
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, Stride, ByteOffset(start + offsetof(Instance, Emission)));
    glUniform1i(_texturedLocation, head.Texture != 0 ? 1 : 0);
    glBindTexture(GL_TEXTURE_2D, head.Texture != 0 ? head.Texture : _white.Get());
    if (head.Texture != 0)
    {
        // Sprites and text are seen from both sides (and may be mirrored to flip their rows).
        glDisable(GL_CULL_FACE);
    }
    else if (_cullInWorld)
    {
        glEnable(GL_CULL_FACE);
    }
    // The null pointer is offset 0 in the index buffer held by the mesh's vertex array.
    glDrawElementsInstanced(GL_TRIANGLES, mesh.IndexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(count));
    ++_drawCalls;
    _triangles += static_cast<std::size_t>(mesh.IndexCount / 3) * count;
}

} // namespace Platform
