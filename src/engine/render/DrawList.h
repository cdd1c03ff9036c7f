#pragma once

#include <glm/mat4x4.hpp>
#include <span>
#include <vector>

namespace Engine
{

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

// What the backend draws this frame, gathered in one walk over the scene: every enabled renderer,
// canvas label and particle emitter on an active object, in hierarchy order, with its world
// matrix. Text labels without a canvas above them are left out. Keep one list and Collect into it
// each frame: its storage is reused, so a steady scene allocates nothing.
class DrawList
{
public:
    void Collect(const World& world);

    std::span<const MeshDraw> Meshes() const { return _meshes; }
    std::span<const SpriteDraw> Sprites() const { return _sprites; }
    std::span<const TextDraw> Texts() const { return _texts; }
    std::span<const ParticleDraw> Particles() const { return _particles; }

private:
    void Visit(const SceneObject& object, const glm::mat4& parentModel, const Canvas* canvas);

    std::vector<MeshDraw> _meshes;
    std::vector<SpriteDraw> _sprites;
    std::vector<TextDraw> _texts;
    std::vector<ParticleDraw> _particles;
};

} // namespace Engine
