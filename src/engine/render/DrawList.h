#pragma once

#include "engine/scene/Layer.h"

#include <array>
#include <glm/mat4x4.hpp>
#include <span>
#include <vector>

namespace Engine
{

class Camera;
class Canvas;
class MeshRenderer;
class ParticleEmitter;
class SceneObject;
class SpriteRenderer;
class TextLabel;
class World;

struct MeshDraw
{
    const MeshRenderer* Renderer = nullptr;
    glm::mat4 Model{1.0f}; // the object's local-to-world matrix
};

struct SpriteDraw
{
    const SpriteRenderer* Renderer = nullptr;
    glm::mat4 Model{1.0f}; // the object's; the sprite's Size is not applied
};

struct TextDraw
{
    const TextLabel* Label = nullptr;
    const Engine::Canvas* Canvas = nullptr; // the nearest canvas on the label's object or above it
    glm::mat4 Model{1.0f};
};

struct ParticleDraw
{
    const ParticleEmitter* Emitter = nullptr;
    glm::mat4 Model{1.0f};
};

// The draws of one layer and the camera that shows them (nullptr: the layer has no camera and is
// not drawn).
struct DrawPass
{
    Engine::Layer Layer = Engine::Layer::World;
    const Engine::Camera* Camera = nullptr;
    std::vector<MeshDraw> Meshes;
    std::vector<SpriteDraw> Sprites;
    std::vector<TextDraw> Texts;
    std::vector<ParticleDraw> Particles;
};

// What the backend draws this frame, gathered in one walk over the scene: every enabled renderer,
// canvas label and particle emitter on an active object, in hierarchy order, with its world
// matrix, sorted into the pass of its object's layer (SceneObject::LayerInHierarchy). Passes are
// drawn in order, the world by the main camera first, then the screen layer by the screen camera
// over it. Text labels without a canvas above them are left out. Keep one list and Collect into
// it each frame: its storage is reused, so a steady scene allocates nothing.
class DrawList
{
public:
    DrawList();

    void Collect(const World& world);

    // In drawing order: World, then Screen.
    std::span<const DrawPass> Passes() const { return _passes; }
    const DrawPass& Pass(Engine::Layer layer) const { return _passes[static_cast<std::size_t>(layer)]; }

    std::span<const MeshDraw> Meshes(Engine::Layer layer = Engine::Layer::World) const
    {
        return Pass(layer).Meshes;
    }
    std::span<const SpriteDraw> Sprites(Engine::Layer layer = Engine::Layer::World) const
    {
        return Pass(layer).Sprites;
    }
    std::span<const TextDraw> Texts(Engine::Layer layer = Engine::Layer::World) const
    {
        return Pass(layer).Texts;
    }
    std::span<const ParticleDraw> Particles(Engine::Layer layer = Engine::Layer::World) const
    {
        return Pass(layer).Particles;
    }

private:
    void Visit(const SceneObject& object, const glm::mat4& parentModel, const Canvas* canvas,
               Engine::Layer layer);

    std::array<DrawPass, LayerCount> _passes;
};

} // namespace Engine
