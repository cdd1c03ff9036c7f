/*
 * Builds the objects that exist before any board and hands back plain pointers to their
 * components; the objects themselves belong to the world. BuildScene creates and configures them
 * first and wakes them in one pass at the end. CreateBoard can then make boards from the templates
 * that the returned scene carries.
 */
#include "view/scene/GameScene.h"

#include "engine/World.h"
#include "engine/camera/Camera.h"
#include "view/control/GameAudio.h"
#include "view/control/GameDef.h"
#include "view/scene/MoveDisplayPanel.h"
#include "view/scene/SceneLook.h"

#include <stdexcept>
#include <utility>

namespace View::Scene
{

GameScene BuildScene(Engine::World& world, const SceneSetup& setup)
{
    // Checked before the first object is made, so a throw leaves the world as it was; the store is
    // dereferenced for the audio below.
    if (setup.Preferences == nullptr)
        throw std::invalid_argument("the game scene needs a preference store");
    GameScene scene;
    Engine::SceneObject& definitions = world.CreateObject("GameDef");
    scene.Definitions = &definitions.AddComponent<Control::GameDef>();

    Engine::SceneObject& audio = world.CreateObject("GameAudio");
    audio.SetTag(std::string(Control::GameAudio::Tag));
    scene.Audio =
        &audio.AddComponent<Control::GameAudio>(*setup.Preferences, setup.MusicClips, setup.SfxClips);

    Engine::SceneObject& eye = world.CreateObject("Main Camera");
    eye.SetTag(Engine::Camera::MainCameraTag);
    eye.SetLocalPosition(Look::CameraPosition);
    scene.Camera = &eye.AddComponent<Engine::Camera>();
    scene.Camera->SetOrthographicSize(Look::CameraSize);
    scene.Camera->SetFarClipPlane(Look::CameraFarClip);
    scene.Camera->SetBackgroundColor(Look::Background);
    scene.ScreenCamera = &CreateScreenCamera(world);
    scene.MoveDisplay = &CreateMoveDisplay(world);

    scene.Templates = MakeTemplates();
    // Comes after the tags and camera values are set.
    world.AwakePending();
    return scene;
}

Engine::SceneObject& CreateBoard(Engine::World& world, const Templates& templates, std::string name)
{
    Engine::SceneObject& board = world.Instantiate(templates.Board);
    board.SetName(std::move(name));
    return board;
}

} // namespace View::Scene
