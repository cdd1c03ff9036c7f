#pragma once

#include <cstdint>

namespace Engine
{

// The two spaces a scene is drawn in. World objects are seen by the main camera: the boards, the
// level stack, everything the camera zooms and pans over. Screen objects are the interface (move
// display, menus, buttons, the tutorial cursor): a camera of their own draws them after the
// world, on top of it, and its size does not follow the world camera's zoom.
//
// An object is on the screen layer when it or one of its ancestors is set to it (see
// SceneObject::SetLayer), so a panel's buttons and labels go with the panel.
enum class Layer : std::uint8_t
{
    World,
    Screen,
};

inline constexpr int LayerCount = 2;

} // namespace Engine
