#pragma once

#include "engine/render/PointerImage.h"
#include "engine/render/Texture.h"
#include "engine/scene/Behaviour.h"

namespace View::Game
{

// Replaces the mouse pointer by the game's own image, with a second image while the primary
// button is held. Both images have their hot spot at their centre.
class CursorView final : public Engine::Behaviour
{
public:
    // The system draws the pointer.
    static constexpr Engine::CursorMode CursorMode = Engine::CursorMode::Auto;

    explicit CursorView(Engine::SceneObject& owner) : Behaviour(owner) {}

    void Start() override;
    void Update() override;

    // The pointer images, set by the scene.
    Engine::Texture CursorTexture;
    Engine::Texture CursorTextureHot;

private:
    void Use(const Engine::Texture& image);
};

} // namespace View::Game
