#include "view/game/CursorView.h"

#include "engine/World.h"

#include <glm/vec2.hpp>

namespace View::Game
{

void CursorView::Start()
{
    Use(CursorTexture);
}

void CursorView::Update()
{
    // A click within one frame ends on the image of the released button.
    const Engine::Input& input = World().Input();
    if (input.PrimaryButtonDown())
        Use(CursorTextureHot);
    if (input.PrimaryButtonUp())
        Use(CursorTexture);
}

void CursorView::Use(const Engine::Texture& image)
{
    const glm::vec2 centre{static_cast<float>(image.Width) / 2.0f, static_cast<float>(image.Height) / 2.0f};
    World().SetPointerImage(image, centre, CursorMode);
}

} // namespace View::Game
