#pragma once

#include "engine/render/DrawList.h"
#include "platform/ParticleStates.h"
#include "platform/Renderer.h"

#include <array>
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine
{
class World;
class SceneObject;
class MeshRenderer;
class SpriteRenderer;
class TextLabel;
class ParticleEmitter;
class Gui;
class Canvas;
class Camera;
} // namespace Engine

namespace Platform
{

class TextCache;
class Textures;

// Draws an engine world: mesh renderers with their materials (main colour, alpha, emission),
// sprites, text labels on their canvases and particle emitters, the world layer as the main camera
// sees it and then the screen layer as the screen camera sees it, over the world; the frame's
// immediate screen labels go on top. Collects the scene's draw list every frame; allocates nothing
// once the scene's particles and texts have been seen.
class SceneRenderer
{
public:
    // The shapes a MeshRenderer can name, each one unit across, centred on the origin.
    static constexpr std::array<std::string_view, 5> MeshNames{"Cube", "RoundedCube", "Sphere", "Cylinder",
                                                               "Quad"};

    // A sphere drawn at most CoarseSphereMaxPixels in radius on screen (the board's grid points) is
    // drawn with the coarse mesh: its outline still strays less than half a pixel from a circle, and
    // the software renderer sets up a quarter of the triangles.
    static constexpr int FineSphereSegments = 24;
    static constexpr int FineSphereRings = 14;
    static constexpr int CoarseSphereSegments = 12;
    static constexpr int CoarseSphereRings = 8;
    static constexpr float CoarseSphereMaxPixels = 9.0f;

    SceneRenderer(Renderer& renderer, TextCache& text, const Textures& textures);

    // One frame into the current GL back buffer. `deltaSeconds` moves the particles on. False when
    // the frame looks exactly like the last one drawn: nothing was drawn, there is nothing to show.
    bool Draw(const Engine::World& world, glm::ivec2 drawablePixels, float deltaSeconds);
    // Where the mouse is, in drawable pixels from the top left (nullopt when it is outside the
    // window): a pointer image in CursorMode::ForceSoftware is drawn there, over everything.
    void SetPointerPosition(std::optional<glm::vec2> pixels) { _pointer = pixels; }
    // The next Draw draws even an unchanged frame.
    void Invalidate() { _renderer.Invalidate(); }

    // A label's text is drawn from a texture rastered at one size; while the camera zooms the size
    // it appears at changes every frame, and a texture for each step would be made over and over.
    // So a label keeps the raster it has while the size wanted stays within RasterSlack of it, and
    // takes the size wanted once that has stayed the same for SteadyFrames frames (the zoom has
    // settled) or has moved farther away.
    static constexpr float RasterSlack = 0.12f;
    static constexpr int SteadyFrames = 8;
    struct HeldRaster
    {
        int Raster = 0;
        int Wanted = 0;
        int Steady = 0;
        std::int64_t SeenFrame = 0;
    };
    // The raster to draw with this frame, `wanted` the size the label appears at now.
    static int HoldRaster(HeldRaster& held, int wanted);

    // The world-to-clip matrix of the last frame (identity without a camera).
    const glm::mat4& ViewProjection() const { return _viewProjection; }

private:
    // The camera whose pass is drawn next: particles face it, text is rastered for its scale.
    void UseCamera(const Engine::Camera& camera, glm::ivec2 drawablePixels);
    void DrawMesh(const Engine::MeshRenderer& mesh, const glm::mat4& model);
    void DrawSprite(const Engine::SpriteRenderer& sprite, const glm::mat4& model);
    void DrawLabel(const Engine::TextLabel& label, const Engine::Canvas* canvas, const glm::mat4& model);
    void DrawParticles(const Engine::ParticleEmitter& emitter, std::uint32_t ordinal, const glm::mat4& model);
    void DrawGui(const Engine::Gui& gui);
    void DrawPointer(const Engine::World& world);
    // The raster size for text that appears `screenPixels` tall: steps of about 6 %, so a zooming
    // camera reuses a handful of textures.
    static int RasterSize(float screenPixels);

    Engine::DrawList _drawList;
    Renderer& _renderer;
    TextCache& _text;
    const Textures& _textures;
    std::array<MeshId, MeshNames.size()> _meshIds{};
    MeshId _coarseSphere = 0;
    MeshId _textQuad = 0;
    ParticleStates _particles;
    std::vector<std::string> _warnedNames;
    std::unordered_map<const Engine::TextLabel*, HeldRaster> _heldRasters;
    std::int64_t _frame = 0;

    glm::mat4 _viewProjection{1.0f};
    glm::quat _cameraRotation{1.0f, 0.0f, 0.0f, 0.0f};
    float _pixelsPerUnit = 1.0f;
    std::optional<glm::vec2> _pointer;
};

} // namespace Platform
