#include "view/control/GameController.h"

#include "core/game/Levels.h"
#include "engine/World.h"

namespace View::Control
{

void GameController::Update()
{
    if (!World().Input().GetKeyDown(Engine::Key::Back))
        return;
    // The last move's save is on disk before the game goes.
    if (Core::Game::Levels::IsInstalled())
        Core::Game::Levels::Flush();
    World().Quit();
}

} // namespace View::Control
