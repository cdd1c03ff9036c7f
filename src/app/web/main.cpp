#include "app/web/WebApp.h"
#include "engine/Log.h"

#include <emscripten/emscripten.h>
#include <exception>
#include <memory>
#include <string>

namespace
{

void ShowEnd(const std::string& message)
{
    EM_ASM(
        {
            if (Module.tarvexEnded)
                Module.tarvexEnded(UTF8ToString($0));
        },
        message.c_str());
}

void RunFrame(void* app)
{
    auto* game = static_cast<App::WebApp*>(app);
    bool running = false;
    try
    {
        running = game->Frame();
    }
    catch (const std::exception& error)
    {
        Engine::Log::Error(std::string("The game stopped: ") + error.what());
    }
    if (!running)
    {
        emscripten_cancel_main_loop();
        // The back key ends the game: what it wrote is stored, and the page says so.
        const std::unique_ptr<App::WebApp> ended(game);
        ShowEnd("Tarvex has ended. Reload the page to play again.");
    }
}

} // namespace

int main()
{
    try
    {
        // The page owns the game from now on: each animation frame runs one frame of it, and the
        // loop's end (the back key) takes it back and destroys it.
        auto app = std::make_unique<App::WebApp>();
        emscripten_set_main_loop_arg(RunFrame, app.release(), 0, EM_FALSE);
    }
    catch (const std::exception& error)
    {
        ShowEnd(std::string("Tarvex cannot run in this browser: ") + error.what());
        return 1;
    }
    return 0;
}
