#pragma once

#include "engine/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

#include <glm/vec2.hpp>
#include <utility>

namespace Engine
{

// A flat image facing the camera's way, in the object's x-y plane, centred on the object. Size is
// in local units; Color tints the image (the backend multiplies it with the material colour).
class SpriteRenderer : public Renderer
{
public:
    explicit SpriteRenderer(SceneObject& owner) : Renderer(owner, ComponentKind::SpriteRenderer) {}
    SpriteRenderer(SceneObject& owner, Texture sprite, glm::vec2 size)
        : Renderer(owner, ComponentKind::SpriteRenderer), _sprite(std::move(sprite)), _size(size)
    {
    }

    const Texture& Sprite() const { return _sprite; }
    void SetSprite(Texture sprite) { _sprite = std::move(sprite); }

    Engine::Color Color() const { return _color; }
    void SetColor(Engine::Color color) { _color = color; }

    glm::vec2 Size() const { return _size; }
    void SetSize(glm::vec2 size) { _size = size; }
    // The size of the sprite's bounds in world units (Size times the object's world scale).
    glm::vec2 WorldSize() const;

private:
    Texture _sprite;
    Engine::Color _color = Colors::White;
    glm::vec2 _size{1.0f, 1.0f};
};

} // namespace Engine
