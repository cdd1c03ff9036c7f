#pragma once

#include "engine/Color.h"
#include "engine/scene/Behaviour.h"

#include <glm/vec3.hpp>

namespace Engine
{
class Canvas;
class TextLabel;
} // namespace Engine

namespace View::Game
{

class PuzzleScale;
class PuzzleState;

// The title panel of a board: "number. title" in the player's language on a world-space canvas,
// placed over the middle of the laid-out board's top edge, sliding in and out from the left, bright
// for the level the player looks at and dim for its neighbours. The canvas (the part that moves)
// is the first one below the panel's object, the label the first one below the canvas.
class PuzzleInfo final : public Engine::Behaviour
{
public:
    static constexpr float TransitionTime = 1.0f;
    static constexpr float TransitionDelay = 0.2f;
    // The hidden place, from the shown place.
    static constexpr glm::vec3 HidePos{-40.0f, 0.0f, 0.0f};

    explicit PuzzleInfo(Engine::SceneObject& owner);

    // Set in the scene: the text colours of a highlighted and of a dimmed panel.
    Engine::Color EnableColor = Engine::Colors::White;
    Engine::Color DisableColor = Engine::FromBytes(255, 255, 255, 96);

    void Awake() override;

    // Places the panel for the board just laid out, fills in the title, hides it and dims it.
    void Init();
    // Slides the panel in (ease-out back) or out (ease-out sine), after TransitionDelay.
    void Show();
    void Hide();
    void Highlight(bool enable);

    glm::vec3 ShowPos() const { return _showPos; }
    glm::vec3 InitPos() const { return _initPos; }
    Engine::Canvas* Canvas() const { return _canvas; }
    Engine::TextLabel* Text() const { return _text; }

private:
    PuzzleState* _puzzleState = nullptr;
    PuzzleScale* _puzzleScale = nullptr;
    Engine::Canvas* _canvas = nullptr;
    Engine::TextLabel* _text = nullptr;
    glm::vec3 _initPos{0.0f};
    glm::vec3 _showPos{0.0f};
};

} // namespace View::Game
