#pragma once

#include <memory>

namespace App
{

// The game in the page: canvas, renderer, sound, input, the player's stores and the scene the
// application assembles, run one frame per animation frame of the browser.
class WebApp
{
public:
    // Throws std::runtime_error when the page cannot show the game (no WebGL2, no font).
    WebApp();
    WebApp(const WebApp&) = delete;
    WebApp& operator=(const WebApp&) = delete;
    ~WebApp();

    // One frame: input, the world's frame, drawing, then the saves the frame asked for and their
    // copy to IndexedDB. False once the game has quit.
    bool Frame();

private:
    struct Parts;
    std::unique_ptr<Parts> _parts;
};

} // namespace App
