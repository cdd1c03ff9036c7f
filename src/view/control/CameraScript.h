#pragma once

#include "engine/tween/Ease.h"
#include "engine/tween/TweenId.h"

#include <glm/vec2.hpp>

namespace Engine
{
class World;
}

namespace View::Control
{

// Fitting and zooming the world's orthographic main camera; its orthographic size (half the view
// height in world units) is the zoom. A new zoom replaces the running one, which stops where it
// stands. Without a main camera every operation logs a warning and does nothing.
class CameraScript final
{
public:
    CameraScript() = delete;

    // The world width and height of the main camera's view.
    static glm::vec2 CameraDimensions(Engine::World& world);
    // The orthographic size at which dimensions + margin fill the share scaleRatio of the view;
    // the tighter axis decides. The current size when there is nothing to measure against.
    static float CameraZoomToFit(Engine::World& world, glm::vec2 dimensions, glm::vec2 margin,
                                 glm::vec2 scaleRatio);
    // Zooms so that dimensions + margin fill the view, over the definitions' WaveInMoveDelayStart.
    static Engine::TweenId FitToDimensions(Engine::World& world, glm::vec2 dimensions, glm::vec2 margin,
                                           Engine::EaseType ease);
    static Engine::TweenId FitToDimensions(Engine::World& world, glm::vec2 dimensions, glm::vec2 margin,
                                           float time, Engine::EaseType ease);
    // Tweens the orthographic size to zoom over time seconds with ease, starting after the
    // definitions' LevelDelay, from the size the camera has then. Cancels the running zoom.
    static Engine::TweenId ZoomCamera(Engine::World& world, float zoom, float time, Engine::EaseType ease);
    // The last zoom of the world (stale once it has ended or was cancelled).
    static Engine::TweenId ZoomId(Engine::World& world);

private:
    struct ZoomState;
};

} // namespace View::Control
