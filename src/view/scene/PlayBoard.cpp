#include "view/scene/PlayBoard.h"

#include "engine/World.h"
#include "engine/render/Canvas.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/SceneObject.h"
#include "view/control/BoardInput.h"
#include "view/game/BoardAction.h"
#include "view/game/PuzzleInfo.h"
#include "view/game/PuzzleState.h"
#include "view/game/PuzzleView.h"

#include <utility>

namespace View::Scene
{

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
                            });
}

Engine::SceneObject& CreatePlayBoard(Engine::World& world, const Templates& templates, std::string name)
{
    Engine::SceneObject& board = world.Instantiate(MakePlayBoard(templates));
    board.SetName(std::move(name));
    return board;
}

} // namespace View::Scene
