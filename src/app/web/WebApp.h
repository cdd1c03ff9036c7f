#pragma once

#include <glm/vec2.hpp>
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

    // For the page's scripts (its tests aim their touches with these): the selected level, and
    // where a node of its board rests on the page in CSS pixels from the upper left (NaN without
    // a board).
    int SelectedLevel() const;
    glm::vec2 NodeOnPage(int x, int y) const;
    // The same for the game's button of this type (see View::Control::ButtonType).
    glm::vec2 ButtonOnPage(int type) const;

private:
    struct Parts;
    std::unique_ptr<Parts> _parts;
};

} // namespace App
