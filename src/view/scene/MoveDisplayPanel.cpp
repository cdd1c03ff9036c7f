/*
 * Builds the screen camera and the move display that it shows. CreateMoveDisplay nests its
 * objects: an anchor places the group, the display under it holds panel, texts and the smaller
 * best panel, and the MoveDisplay component is added last. Sizes, places and colours come from
 * MoveLook, and the screen camera is set to the same half height that the layout assumes.
 */
#include "view/scene/MoveDisplayPanel.h"

#include "engine/World.h"
#include "engine/camera/Camera.h"
#include "engine/camera/ScreenAnchor.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Canvas.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/SceneObject.h"
#include "view/control/MoveDisplay.h"

#include <string>

namespace View::Scene
{
namespace
{

// The box is a child of its own because its size is applied as scale; on the parent, the scale
// would stretch the texts as well.
void AddPanel(Engine::SceneObject& parent, glm::vec3 size, Engine::Color color)
{
    Engine::SceneObject& panel = parent.CreateChild("Panel");
    panel.SetLocalScale(size);
    panel.AddComponent<Engine::MeshRenderer>("RoundedCube").Material().SetColor(color);
}

Engine::TextLabel& AddLabel(Engine::SceneObject& canvas, const char* name, glm::vec3 place, std::string text,
                            int fontSize, Engine::Color color)
{
    Engine::SceneObject& object = canvas.CreateChild(name);
    object.SetLocalPosition(place);
    auto& label = object.AddComponent<Engine::TextLabel>(std::move(text));
    label.SetFontSize(fontSize);
    // The box grows with the font, in pixels: a font size of 40 gives 120 by 56.
    label.SetColor(color);
    // Room for four digits at the label's font size.
    label.SetSize({static_cast<float>(fontSize) * 3.0f, static_cast<float>(fontSize) * 1.4f});
    return label;
}

Engine::SceneObject& AddCanvas(Engine::SceneObject& parent, glm::vec3 size)
{
    Engine::SceneObject& texts = parent.CreateChild("Texts");
    auto& canvas = texts.AddComponent<Engine::Canvas>();
    canvas.SetUnitsPerPixel(MoveLook::UnitsPerPixel);
    // Converts the panel's width and height from world units to pixels, so the canvas covers the
    // panel exactly; the depth is dropped.
    canvas.SetSize(glm::vec2(size) / MoveLook::UnitsPerPixel);
    return texts;
}

} // namespace

Engine::Camera& CreateScreenCamera(Engine::World& world)
{
    Engine::SceneObject& eye = world.CreateObject("Screen Camera");
    eye.SetLayer(Engine::Layer::Screen);
    eye.SetLocalPosition(MoveLook::ScreenCameraPosition);
    auto& camera = eye.AddComponent<Engine::Camera>();
    camera.SetLayer(Engine::Layer::Screen);
    // A caller with another view height must rescale the display to match, as the game shell does
    // when it moves it.
    camera.SetOrthographicSize(MoveLook::ScreenHalfHeight);
    return camera;
}

Control::MoveDisplay& CreateMoveDisplay(Engine::World& world)
{
    // The display's parent has to carry the ScreenAnchor, since the game shell looks for it there
    // to move the display to another corner.
    Engine::SceneObject& anchor = world.CreateObject("MoveDisplay Anchor");
    anchor.SetLayer(Engine::Layer::Screen);
    anchor.AddComponent<Engine::ScreenAnchor>(Engine::ScreenAnchor::Top, MoveLook::TopOffset);

    // The anchor owns the placement; the display itself flips, and the navigation slides it.
    Engine::SceneObject& display = anchor.CreateChild("MoveDisplay");
    display.SetTag(std::string(Control::MoveDisplay::Tag));
    display.AddComponent<Engine::BoxCollider>(glm::vec3{0.0f}, MoveLook::PanelSize);
    AddPanel(display, MoveLook::PanelSize, MoveLook::PanelColor);
    Engine::SceneObject& texts = AddCanvas(display, MoveLook::PanelSize);
    AddLabel(texts, "Caption", MoveLook::CaptionPlace, "MOVES", MoveLook::CaptionFontSize,
             MoveLook::CaptionColor);
    AddLabel(texts, "Moves", MoveLook::CountPlace, "0", MoveLook::CountFontSize, MoveLook::CountColor)
        .Owner()
        .SetTag("MoveText");

    // A child of the display, so it flips and slides with it, and it has a tag of its own apart
    // from its text.
    Engine::SceneObject& best = display.CreateChild("Best");
    best.SetTag("HighscoreDisplay");
    best.SetLocalPosition(MoveLook::BestPlace);
    AddPanel(best, MoveLook::BestPanelSize, MoveLook::BestPanelColor);
    Engine::SceneObject& bestTexts = AddCanvas(best, MoveLook::BestPanelSize);
    AddLabel(bestTexts, "Caption", MoveLook::BestCaptionPlace, "BEST", MoveLook::BestCaptionFontSize,
             MoveLook::BestColor);
    AddLabel(bestTexts, "Best", MoveLook::BestCountPlace, "9999", MoveLook::BestCountFontSize,
             MoveLook::BestColor)
        .Owner()
        .SetTag("HighscoreText");

    // Every label and the sub-panel exist now: the display finds them by their tags as it wakes.
    return display.AddComponent<Control::MoveDisplay>();
}

} // namespace View::Scene
