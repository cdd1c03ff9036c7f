/*
 * Measures the main camera's view and animates its orthographic size. FitToDimensions gets the
 * target from CameraZoomToFit and hands it to ZoomCamera, which cancels the world's previous zoom
 * and records the new one. That record, ZoomState, is shared by the tween's callbacks and ZoomId.
 * Without a camera the results are zero or an empty id.
 */
#include "view/control/CameraScript.h"

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/camera/Camera.h"
#include "engine/tween/TweenSystem.h"
#include "view/control/GameDef.h"
#include "view/control/WorldStatics.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <string>

namespace View::Control
{

// Kept once per world: the running zoom and the size it started from.
struct CameraScript::ZoomState
{
    Engine::TweenId _zoomId;
    // Set when the tween starts, not when it is requested, so it holds no size for the new zoom
    // until the delay has passed.
    float from = 0.0f;
};

namespace
{

// The operation serves only the warning's text; callers must still test the result for null.
Engine::Camera* MainCamera(const Engine::World& world, const char* operation)
{
    Engine::Camera* camera = world.MainCamera();
    if (camera == nullptr)
        Engine::Log::Warning(std::string("The scene has no main camera; ") + operation + " does nothing");
    return camera;
}

// Takes distances between viewport corners rather than differences of coordinates, so the result
// holds for a rotated camera too. In an orthographic view the depth does not affect the size; the
// near plane is simply a depth within the view.
glm::vec2 Dimensions(const Engine::Camera& camera)
{
    const float depth = camera.NearClipPlane();
    const glm::vec3 origin = camera.ViewportToWorldPoint({0.0f, 0.0f, depth});
    const glm::vec3 right = camera.ViewportToWorldPoint({1.0f, 0.0f, depth});
    const glm::vec3 top = camera.ViewportToWorldPoint({0.0f, 1.0f, depth});
    return {glm::distance(origin, right), glm::distance(origin, top)};
}

} // namespace

glm::vec2 CameraScript::CameraDimensions(Engine::World& world)
{
    const Engine::Camera* camera = MainCamera(world, "measuring the view");
    return camera != nullptr ? Dimensions(*camera) : glm::vec2(0.0f);
}

float CameraScript::CameraZoomToFit(Engine::World& world, glm::vec2 dimensions, glm::vec2 margin,
                                    glm::vec2 scaleRatio)
{
    const Engine::Camera* camera = MainCamera(world, "fitting the view");
    if (camera == nullptr)
        return 0.0f;
    const glm::vec2 view = Dimensions(*camera);
    // Read ahead of the check below because it is also the fallback. That check is a negated "all
    // positive", so a NaN fails it as well and returns this size.
    const float size = camera->OrthographicSize();
    // A screen of no size (a minimised window) or no share of it leaves the zoom as it is.
    if (!(view.x > 0.0f && view.y > 0.0f && scaleRatio.x > 0.0f && scaleRatio.y > 0.0f))
        return size;
    // Each factor is the needed extent over the present one. With a 16 by 9 view at size 4.5,
    // dimensions 10 by 10, margin 2 by 2 and ratio 1, fx is 0.75 and fy 1.33; the sizes are 3.375
    // and 6, and the larger, 6, fits both axes.
    const float fx = (dimensions.x + margin.x) / scaleRatio.x / view.x;
    const float fy = (dimensions.y + margin.y) / scaleRatio.y / view.y;
    return std::max(size * fx, size * fy);
}

Engine::TweenId CameraScript::FitToDimensions(Engine::World& world, glm::vec2 dimensions, glm::vec2 margin,
                                              Engine::EaseType ease)
{
    return FitToDimensions(world, dimensions, margin, GameDef::Get(world).WaveInMoveDelayStart, ease);
}

Engine::TweenId CameraScript::FitToDimensions(Engine::World& world, glm::vec2 dimensions, glm::vec2 margin,
                                              float time, Engine::EaseType ease)
{
    // Checked up front so that a missing camera is logged once here, not again by both calls
    // below.
    if (MainCamera(world, "fitting the view") == nullptr)
        return {};
    return ZoomCamera(world, CameraZoomToFit(world, dimensions, margin, {1.0f, 1.0f}), time, ease);
}

Engine::TweenId CameraScript::ZoomCamera(Engine::World& world, float zoom, float time, Engine::EaseType ease)
{
    Engine::Camera* camera = MainCamera(world, "zooming");
    if (camera == nullptr)
        return {};
    Engine::TweenSystem& tweens = Engine::TweenSystem::Of(world);
    ZoomState& state = WorldStatic<ZoomState>::Of(world);
    // Two zooms left running would both set the size. The new one reads its starting size in
    // OnStart, after the delay, so a change made meanwhile causes no jump: from 5 to a zoom of 8,
    // fraction 0.5 gives 6.5.
    tweens.Cancel(state._zoomId);
    // The tween belongs to the camera's object, so it never outlives the camera.
    state._zoomId = tweens
                        .Value(&camera->Owner(), 0.0f, 1.0f, time,
                               [camera, &state, zoom](float fraction)
                               { camera->SetOrthographicSize(state.from + (zoom - state.from) * fraction); })
                        .SetDelay(GameDef::Get(world).LevelDelay)
                        .SetEase(ease)
                        .OnStart([camera, &state] { state.from = camera->OrthographicSize(); });
    return state._zoomId;
}

Engine::TweenId CameraScript::ZoomId(Engine::World& world)
{
    // Find may return null where Of gives a reference, so a world that has never zoomed yields an
    // empty id.
    const ZoomState* state = WorldStatic<ZoomState>::Find(world);
    return state != nullptr ? state->_zoomId : Engine::TweenId{};
}

} // namespace View::Control
