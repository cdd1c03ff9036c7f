#pragma once

#include <glm/vec3.hpp>
#include <initializer_list>

namespace Engine
{
class Camera;
}

namespace App
{

// Puts the camera over the middle of the given world points, seen along its view, and zooms it so
// that they fill `share` of the tighter side of the view. The fixed framings of the level show
// and the single-level play use it; the game itself fits its camera through the level flow.
void FrameCamera(Engine::Camera& camera, std::initializer_list<glm::vec3> worldPoints, float share);

} // namespace App
