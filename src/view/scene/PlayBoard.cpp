#include "view/scene/PlayBoard.h"

#include "engine/World.h"
#include "engine/render/Canvas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/Euler.h"
#include "engine/scene/SceneObject.h"
#include "view/control/BoardInput.h"
#include "view/control/GameDef.h"
#include "view/game/BoardAction.h"
#include "view/game/CursorSwipe.h"
#include "view/game/PuzzleInfo.h"
#include "view/game/PuzzleState.h"
#include "view/game/PuzzleView.h"

#include <utility>

namespace View::Scene
{
namespace
{

// The tutorial cursor's place on a board with no layout: lifted along the line of sight of a
// camera looking along +z at a board turned by the definitions' tilt, so it shows where it would
// lie on the board, and shifted so that the fingertip, not the middle of the image, marks the
// node. The cursor glides from a quarter of its height above this place.
glm::vec3 CursorPlace(const Engine::World& world)
{
    glm::vec3 lift{0.0f, 0.0f, -PlayLook::CursorLift};
    if (Control::GameDef::Exists(world))
        lift = glm::inverse(Engine::Euler::ToQuaternion(Control::GameDef::Get(world).BoardRotation)) * lift;
    const float pixel = PlayLook::CursorSize / static_cast<float>(PlayLook::CursorImagePixels);
    const float half = static_cast<float>(PlayLook::CursorImagePixels) * 0.5f;
    // The fingertip from the image's middle, y up (image rows run down).
    const glm::vec2 tip{(PlayLook::CursorFingertipPixel.x - half) * pixel,
                        (half - PlayLook::CursorFingertipPixel.y) * pixel};
    const float glideRaise = PlayLook::CursorSize * 0.25f;
    return lift - glm::vec3(tip.x, tip.y + glideRaise, 0.0f);
}

void AddCursor(Engine::SceneObject& board)
{
    Engine::SceneObject& cursor = board.CreateChild("Cursor");
    cursor.SetLocalPosition(CursorPlace(board.World()));
    auto& sprite = cursor.AddComponent<Engine::SpriteRenderer>(
        Engine::Texture{PlayLook::CursorImage, PlayLook::CursorImagePixels, PlayLook::CursorImagePixels},
        glm::vec2{PlayLook::CursorSize});
    sprite.SetColor(PlayLook::CursorColor);
    sprite.SetSortingOrder(PlayLook::CursorSortingOrder);
    cursor.AddComponent<Game::CursorSwipe>();
}

} // namespace

Engine::Template MakePlayBoard(const Templates& templates)
{
    return Engine::Template(templates.Board.Name(),
                            [board = templates.Board](Engine::SceneObject& root)
                            {
                                board.Build(root);
                                root.AddComponent<Game::PuzzleState>();
                                root.AddComponent<Game::PuzzleView>();
                                root.AddComponent<Control::BoardInput>();
                                root.AddComponent<Game::BoardAction>();

                                Engine::SceneObject& panel = root.CreateChild("PuzzleInfo");
                                auto& info = panel.AddComponent<Game::PuzzleInfo>();
                                info.EnableColor = PlayLook::TitleEnableColor;
                                info.DisableColor = PlayLook::TitleDisableColor;
                                Engine::SceneObject& canvasObject = panel.CreateChild("Canvas");
                                canvasObject.SetLocalPosition(PlayLook::TitlePlacement);
                                auto& canvas = canvasObject.AddComponent<Engine::Canvas>();
                                canvas.SetSize(PlayLook::TitleCanvasPixels);
                                canvas.SetUnitsPerPixel(PlayLook::TitleUnitsPerPixel);
                                auto& label =
                                    canvasObject.CreateChild("Title").AddComponent<Engine::TextLabel>();
                                label.SetSize(PlayLook::TitleCanvasPixels);
                                label.SetFontSize(PlayLook::TitleFontSize);
                                label.SetColor(PlayLook::TitleDisableColor);

                                AddCursor(root);
                            });
}

Engine::SceneObject& CreatePlayBoard(Engine::World& world, const Templates& templates, std::string name)
{
    Engine::SceneObject& board = world.Instantiate(MakePlayBoard(templates));
    board.SetName(std::move(name));
    return board;
}

} // namespace View::Scene
