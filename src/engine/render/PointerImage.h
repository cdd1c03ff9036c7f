#pragma once

#include "engine/render/Texture.h"

#include <glm/vec2.hpp>

namespace Engine
{

// How the pointer image is drawn: by the system's pointer (Auto) or by the game's renderer.
enum class CursorMode
{
    Auto = 0,
    ForceSoftware = 1,
};

// The image of the mouse pointer. HotSpot is the pixel of the image, from its top left, that
// sits on the pointer's position. No image: the system's own arrow.
struct PointerImage
{
    Texture Image;
    glm::vec2 HotSpot{0.0f, 0.0f};
    CursorMode Mode = CursorMode::Auto;
};

} // namespace Engine
