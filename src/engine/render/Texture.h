#pragma once

#include <string>

namespace Engine
{

// An image the backend loads by name; the engine only needs its size in pixels.
struct Texture
{
    std::string Name;
    int Width = 0;
    int Height = 0;

    bool IsValid() const { return !Name.empty(); }
};

} // namespace Engine
