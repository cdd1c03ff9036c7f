/*
 * Turns the engine's scene into draw items for Renderer. Draw collects the world into passes, sets
 * the camera values for each pass and submits its meshes, sprites, labels and particles, then adds
 * the GUI and the pointer as overlay items before it ends the frame. The camera's rotation and its
 * pixels per unit are shared state that the methods for single items read, so UseCamera must run
 * before them. Particles and the text sizes held for labels last from frame to frame and are
 * dropped once their owners stop being drawn.
 */
#include "platform/SceneRenderer.h"

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/camera/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Gui.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "platform/MeshBuilder.h"
#include "platform/TextCache.h"
#include "platform/Textures.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace Platform
{
namespace
{

// Where a box of `content` sits inside a box of `frame`, both centred on the origin, y up.
glm::vec2 AlignedCentre(Engine::TextAlignment alignment, glm::vec2 frame, glm::vec2 content)
{
    // Half the free space is how far the content can move from the centre before it meets the
    // frame's edge. A frame of 100 by 40 with content of 60 by 20 gives (20, 10), so upper left is
    // (-20, 10). Content wider than its frame makes the slack negative and still keeps to its
    // side.
    const glm::vec2 slack = (frame - content) * 0.5f;
    // Relies on the enum running row by row from the upper left, three to a row.
    const auto index = static_cast<int>(alignment);
    const int column = index % 3; // left, centre, right
    const int row = index / 3;    // upper, middle, lower
    return {column == 0   ? -slack.x
            : column == 2 ? slack.x
                          : 0.0f,
            row == 0   ? slack.y
            : row == 2 ? -slack.y
                       : 0.0f};
}

// The lines of a text of several lines line up on the side of the box the text keeps to.
TextCache::LineAlignment LinesOf(Engine::TextAlignment alignment)
{
    const int column = static_cast<int>(alignment) % 3; // left, centre, right
    return column == 0   ? TextCache::LineAlignment::Left
           : column == 1 ? TextCache::LineAlignment::Centre
                         : TextCache::LineAlignment::Right;
}

MeshData BuildMesh(std::string_view name)
{
    if (name == "RoundedCube")
    {
        return MeshBuilder::RoundedBox(glm::vec3{1.0f}, 0.18f, 3);
    }
    if (name == "Sphere")
    {
        return MeshBuilder::Sphere(0.5f, SceneRenderer::FineSphereSegments, SceneRenderer::FineSphereRings);
    }
    if (name == "Cylinder")
    {
        return MeshBuilder::Cylinder(0.5f, 1.0f, 24);
    }
    if (name == "Quad")
    {
        return MeshBuilder::Quad(glm::vec2{1.0f});
    }
    // Any name without a case above gets the box, including one added to MeshNames but not here.
    return MeshBuilder::Box(glm::vec3{1.0f});
}

} // namespace

SceneRenderer::SceneRenderer(Renderer& renderer, TextCache& text, const Textures& textures)
    : _renderer(renderer), _text(text), _textures(textures)
{
    // _meshIds runs parallel to MeshNames, so DrawMesh can use a position in one as an index into
    // the other.
    for (std::size_t i = 0; i < MeshNames.size(); ++i)
    {
        _meshIds[i] = _renderer.AddMesh(BuildMesh(MeshNames[i]));
    }
    _coarseSphere = _renderer.AddMesh(MeshBuilder::Sphere(0.5f, CoarseSphereSegments, CoarseSphereRings));
    // Text textures hold their rows from the top: a quad whose v runs downwards.
    MeshData textQuad = MeshBuilder::Quad(glm::vec2{1.0f});
    for (MeshVertex& vertex : textQuad.Vertices)
    {
        vertex.Uv.y = 1.0f - vertex.Uv.y;
    }
    _textQuad = _renderer.AddMesh(textQuad);
}

// Rounds a text height to a limited set of sizes, so that a slow zoom does not ask for a new
// texture at every pixel. Up to 16 the sizes are whole pixels; above that they lie about 6 %
// apart. 100 is 31.45 steps above 16, which rounds to 31 and gives 97.
int SceneRenderer::RasterSize(float screenPixels)
{
    // Written as a negation so that NaN also ends up here and gives 0.
    if (!(screenPixels > 0.0f))
    {
        return 0;
    }
    if (screenPixels <= 16.0f)
    {
        // A height below half a pixel would round to 0, which callers take as nothing to draw.
        return std::max(1, static_cast<int>(std::lround(screenPixels)));
    }
    const float step = std::log(1.06f);
    return static_cast<int>(
        std::lround(16.0f * std::exp(std::round(std::log(screenPixels / 16.0f) / step) * step)));
}

// Keeps a label's texture size while the wanted size is moving, and takes the new one when it is
// too far off or has stayed the same for SteadyFrames calls. It counts calls, so it has to run
// once per label and frame. DrawLabel scales by the texture's real size, so holding changes the
// sharpness and not the size on screen.
int SceneRenderer::HoldRaster(HeldRaster& held, int wanted)
{
    held.Steady = wanted == held.Wanted ? held.Steady + 1 : 0;
    held.Wanted = wanted;
    // Relative difference: 23 wanted with 20 held is 0.15. With nothing held yet it is set to 1,
    // which also avoids a division by zero.
    const float drift = held.Raster > 0
                            ? std::abs(static_cast<float>(wanted) / static_cast<float>(held.Raster) - 1.0f)
                            : 1.0f;
    // A wanted size of 0 is taken over at once, so a label that has shrunk away is not kept alive
    // by its old size.
    if (drift > RasterSlack || held.Steady >= SteadyFrames || wanted <= 0)
    {
        held.Raster = wanted;
    }
    return held.Raster;
}

void SceneRenderer::UseCamera(const Engine::Camera& camera, glm::ivec2 drawablePixels)
{
    _cameraRotation = camera.Owner().Rotation();
    const float halfHeight = camera.OrthographicSize();
    // The orthographic size is half the view's height: 720 pixels over a size of 5 give 72 pixels
    // per unit.
    _pixelsPerUnit = halfHeight > 0.0f ? static_cast<float>(drawablePixels.y) / (2.0f * halfHeight) : 1.0f;
}

bool SceneRenderer::Draw(const Engine::World& world, glm::ivec2 drawablePixels, float deltaSeconds)
{
    _particles.BeginFrame(deltaSeconds);
    _drawList.Collect(world);
    const Engine::Camera* camera = _drawList.Pass(Engine::Layer::World).Camera;
    glm::vec4 background{0.0f, 0.0f, 0.0f, 1.0f};
    // Without a world camera the frame is still begun, with an identity view and black behind it,
    // so that the overlay can be drawn.
    _viewProjection = glm::mat4{1.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    if (camera != nullptr)
    {
        _viewProjection = camera->ProjectionMatrix() * camera->ViewMatrix();
        forward = camera->Owner().Forward();
        background = camera->BackgroundColor();
        background.a = 1.0f;
    }
    _renderer.Begin(drawablePixels, _viewProjection, forward, background);
    // The world through the main camera, then the interface through the screen camera over it.
    for (const Engine::DrawPass& pass : _drawList.Passes())
    {
        if (pass.Camera == nullptr)
        {
            continue;
        }
        if (pass.Layer == Engine::Layer::Screen)
        {
            // Renderer has no way back to the world pass within a frame, so the world's items must
            // all be submitted before this.
            _renderer.BeginScreenPass(pass.Camera->ProjectionMatrix() * pass.Camera->ViewMatrix(),
                                      pass.Camera->Owner().Forward());
        }
        UseCamera(*pass.Camera, drawablePixels);
        for (const Engine::MeshDraw& mesh : pass.Meshes)
        {
            DrawMesh(*mesh.Renderer, mesh.Model);
        }
        for (const Engine::SpriteDraw& sprite : pass.Sprites)
        {
            DrawSprite(*sprite.Renderer, sprite.Model);
        }
        for (const Engine::TextDraw& text : pass.Texts)
        {
            DrawLabel(*text.Label, text.Canvas, text.Model);
        }
        // The emitters of one object come one after another; each is known by its place among them.
        const Engine::SceneObject* previousOwner = nullptr;
        std::uint32_t ordinal = 0;
        for (const Engine::ParticleDraw& particles : pass.Particles)
        {
            const Engine::SceneObject* owner = &particles.Emitter->Owner();
            // Emitters owned by A, A, B get 0, 1, 0. ParticleStates uses the number as part of its
            // key, so it must come out the same each frame.
            ordinal = owner == previousOwner ? ordinal + 1 : 0;
            previousOwner = owner;
            DrawParticles(*particles.Emitter, ordinal, particles.Model);
        }
    }
    DrawGui(world.Gui());
    DrawPointer(world);
    // The queued items hold bare texture names, so the text textures have to last until End has
    // drawn them. The text cache therefore ends its frame afterwards.
    const bool drawn = _renderer.End(_text.Version());
    _text.EndFrame();
    // Labels that were not drawn for a while start afresh when they come back.
    ++_frame;
    // _frame has already moved on, so a label drawn just now is 1 behind. One missed frame makes
    // it 2 and is forgiven; the second makes it 3 and drops the entry.
    std::erase_if(_heldRasters, [this](const auto& held) { return _frame - held.second.SeenFrame > 2; });
    // Emitters that left the scene take their particles with them.
    _particles.EndFrame();
    return drawn;
}

void SceneRenderer::DrawMesh(const Engine::MeshRenderer& mesh, const glm::mat4& model)
{
    const auto found = std::find(MeshNames.begin(), MeshNames.end(), mesh.Mesh());
    // The name is remembered, so an unknown mesh is reported once and not in every frame. The item
    // is still drawn, with the first mesh of the list.
    if (found == MeshNames.end() &&
        std::find(_warnedNames.begin(), _warnedNames.end(), mesh.Mesh()) == _warnedNames.end())
    {
        _warnedNames.push_back(mesh.Mesh());
        Engine::Log::Warning("Unknown mesh \"" + mesh.Mesh() + "\", drawn as a cube");
    }
    const auto index =
        found == MeshNames.end() ? std::size_t{0} : static_cast<std::size_t>(found - MeshNames.begin());
    const Engine::Material& material = mesh.Material();
    DrawItem item;
    item.Mesh = _meshIds[index];
    if (MeshNames[index] == "Sphere")
    {
        const float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                      glm::length(glm::vec3(model[2]))});
        // Half the largest scale times the pixels per unit is the sphere's radius on screen: a
        // scale of 0.2 at 72 pixels per unit gives 7.2. A small sphere gets the mesh with fewer
        // triangles.
        if (0.5f * scale * _pixelsPerUnit <= CoarseSphereMaxPixels)
        {
            item.Mesh = _coarseSphere;
        }
    }
    item.Texture = _textures.Find(material.TextureName());
    item.Model = model;
    item.Color = material.Color();
    item.Emission = glm::vec3(material.EmissionColor());
    item.Order = mesh.SortingOrder();
    _renderer.Submit(item);
}

void SceneRenderer::DrawSprite(const Engine::SpriteRenderer& sprite, const glm::mat4& model)
{
    DrawItem item;
    item.Mesh = _textQuad;
    item.Texture = _textures.Find(sprite.Sprite().Name);
    // Images hold their rows from the top, like text.
    item.Model = glm::scale(model, glm::vec3{sprite.Size(), 1.0f});
    item.Color = sprite.Color() * sprite.Material().Color();
    item.Lit = false;
    item.Order = sprite.SortingOrder();
    _renderer.Submit(item);
}

void SceneRenderer::DrawLabel(const Engine::TextLabel& label, const Engine::Canvas* canvas,
                              const glm::mat4& model)
{
    if (label.Text().empty() || label.FontSize() <= 0)
    {
        return;
    }
    // Font size and box are in canvas pixels. A label without a canvas takes 100 of them to a
    // world unit.
    const float unitsPerPixel = canvas != nullptr ? canvas->UnitsPerPixel() : 0.01f;
    const glm::mat4 world = glm::scale(model, glm::vec3{unitsPerPixel});
    // Screen pixels per canvas pixel, from the world height of one canvas pixel.
    const float screenPerCanvas = glm::length(glm::vec3(world[1])) * _pixelsPerUnit;
    HeldRaster& held = _heldRasters[&label];
    held.SeenFrame = _frame;
    const int raster = HoldRaster(held, RasterSize(static_cast<float>(label.FontSize()) * screenPerCanvas));
    const TextTexture* texture =
        raster > 0 ? _text.Get(label.Text(), raster, LinesOf(label.Alignment())) : nullptr;
    if (texture == nullptr)
    {
        return;
    }
    // The cache keeps sizes to what it can draw well: scale by the size the text was drawn at.
    const float canvasPerRaster =
        static_cast<float>(label.FontSize()) / static_cast<float>(texture->PixelSize);
    // Converts texture pixels back to canvas pixels. A font size of 50 drawn at 36 gives a factor
    // of 1.39, so a texture 180 wide covers 250.
    const glm::vec2 size = glm::vec2(texture->Size) * canvasPerRaster;
    const glm::vec2 centre = AlignedCentre(label.Alignment(), label.Size(), size);
    DrawItem item;
    item.Mesh = _textQuad;
    item.Texture = texture->Texture.Get();
    // Offset and size are both in canvas pixels; the scale already in world turns them into world
    // units.
    item.Model = glm::scale(glm::translate(world, glm::vec3{centre, 0.0f}), glm::vec3{size, 1.0f});
    item.Color = label.Color();
    item.Lit = false;
    item.Order = canvas != nullptr ? canvas->SortingOrder() : 0;
    _renderer.Submit(item);
}

// Only the model's translation is used, as the place where new particles start. Those already out
// have world positions of their own and do not follow the emitter.
void SceneRenderer::DrawParticles(const Engine::ParticleEmitter& source, std::uint32_t ordinal,
                                  const glm::mat4& model)
{
    const std::span<const ParticleStates::Particle> particles =
        _particles.Advance(source, ordinal, glm::vec3{model[3]}, _cameraRotation);
    // Must have the same lower limit as in ParticleStates::Advance. That call has removed every
    // particle of this age or more, so life stays below 1 and the alpha does not turn negative.
    const float lifetime = std::max(source.Lifetime(), 0.01f);
    // The camera's rotation turns each quad parallel to the picture plane.
    const glm::mat4 facing = glm::mat4_cast(_cameraRotation);
    for (const ParticleStates::Particle& particle : particles)
    {
        const float life = particle.Age / lifetime;
        DrawItem item;
        item.Mesh = _textQuad;
        item.Texture = _textures.Find("SoftCircle");
        item.Model = glm::scale(glm::translate(glm::mat4{1.0f}, particle.Position) * facing,
                                glm::vec3{source.StartSize()});
        item.Color = source.StartColor();
        item.Color.a *= 1.0f - life; // fades out over its life
        item.Lit = false;
        _renderer.Submit(item);
    }
}

void SceneRenderer::DrawGui(const Engine::Gui& gui)
{
    for (const Engine::GuiLabel& label : gui.Labels())
    {
        // GUI font sizes are already screen pixels, so they need neither RasterSize nor a held
        // raster.
        const TextTexture* texture = label.Style.FontSize > 0 ? _text.Get(label.Text, label.Style.FontSize,
                                                                          LinesOf(label.Style.Alignment))
                                                              : nullptr;
        if (texture == nullptr)
        {
            continue;
        }
        // Sizes beyond what the cache draws are scaled from the size it drew.
        const glm::vec2 size = glm::vec2(texture->Size) * (static_cast<float>(label.Style.FontSize) /
                                                           static_cast<float>(texture->PixelSize));
        // Overlay pixels run y down: flip the alignment's y.
        glm::vec2 centre = AlignedCentre(label.Style.Alignment, {label.Rect.Width, label.Rect.Height}, size);
        centre.y = -centre.y;
        // Moves from an offset about the rectangle's middle to overlay pixels: X = 10 with a width
        // of 100 puts the middle at 60.
        centre += glm::vec2{label.Rect.X + label.Rect.Width * 0.5f, label.Rect.Y + label.Rect.Height * 0.5f};
        DrawItem item;
        item.Mesh = _textQuad;
        item.Texture = texture->Texture.Get();
        // In y-down pixels the text quad's flipped v already puts the first row on top: mirror back.
        item.Model = glm::scale(glm::translate(glm::mat4{1.0f}, glm::vec3{centre, 0.0f}),
                                glm::vec3{size.x, -size.y, 1.0f});
        item.Color = label.Style.TextColor;
        item.Lit = false;
        _renderer.SubmitOverlay(item);
    }
}

// Comes last in Draw, so the pointer covers the GUI. It needs software mode, a texture that was
// found and a known position; otherwise nothing is drawn.
void SceneRenderer::DrawPointer(const Engine::World& world)
{
    const Engine::PointerImage& pointer = world.PointerImage();
    const GLuint texture = _textures.Find(pointer.Image.Name);
    if (pointer.Mode != Engine::CursorMode::ForceSoftware || texture == 0 || !_pointer)
    {
        return;
    }
    // An image that gives no size is drawn 32 pixels wide or high.
    const glm::vec2 size{static_cast<float>(pointer.Image.Width > 0 ? pointer.Image.Width : 32),
                         static_cast<float>(pointer.Image.Height > 0 ? pointer.Image.Height : 32)};
    // The hot spot, counted from the image's top left, sits on the pointer.
    const glm::vec2 centre = *_pointer - pointer.HotSpot + size * 0.5f;
    DrawItem item;
    item.Mesh = _textQuad;
    item.Texture = texture;
    item.Model = glm::scale(glm::translate(glm::mat4{1.0f}, glm::vec3{centre, 0.0f}),
                            glm::vec3{size.x, -size.y, 1.0f});
    item.Lit = false;
    _renderer.SubmitOverlay(item);
}

} // namespace Platform
