#include "view/control/GameController.h"

#include "engine/World.h"

namespace View::Control
{

void GameController::Update()
{
    if (World().Input().GetKeyDown(Engine::Key::Back))
        World().Quit();
}

} // namespace View::Control
