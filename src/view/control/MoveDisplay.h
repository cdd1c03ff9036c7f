#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/tween/TweenId.h"

#include <cstdint>
#include <functional>
#include <glm/vec3.hpp>
#include <string_view>

namespace Engine
{
class TextLabel;
}

namespace View::Control
{

// The move counter of the played level with the level's best score. The panel flips over (a full
// turn about its horizontal axis) when a level is opened and changes its texts while it faces
// away; the best score sits on a sub-panel that slides in only while a best score exists.
//
// The labels and the sub-panel are found by their tags "MoveText", "HighscoreText" and
// "HighscoreDisplay" when the display is made; the sub-panel starts hidden.
class MoveDisplay final : public Engine::Behaviour
{
public:
    // The tag of the display's own object, by which the boards find it.
    static constexpr std::string_view Tag = "MoveDisplay";
    // Duration of the sub-panel's slides.
    static constexpr float TransitionTime = 1.0f;
    // Delay before the sub-panel slides away.
    static constexpr float TransitionDelay = 0.2f;
    // The best score shown when there is none (a best score of 0 or less); it hides the sub-panel.
    static constexpr std::int64_t NoHighscore = 9999;

    explicit MoveDisplay(Engine::SceneObject& owner) : Behaviour(owner) {}

    void Awake() override;
    void Start() override;

    // Shows the counts. With resetAnimation the panel flips over to show changed texts (after 1 s
    // when immediate, else 2 s); otherwise only the move label changes, at once. The sub-panel
    // slides in 0.8 s after the flip would start when there is a best score, and away otherwise.
    // Ignored entirely while a flip runs.
    void UpdateText(std::int64_t moves, std::int64_t highscore, bool resetAnimation, bool immediate);

    // Turns obj a full turn about its local x axis over time seconds, after delay, easing in and
    // out with a back swing; update runs at every step at which the turn stands between 180 and
    // 270 degrees, that is while the front faces away. Returns the turn's tween id.
    static Engine::TweenId RotateDisplay(Engine::SceneObject& obj, float time, float delay,
                                         std::function<void()> update);

private:
    Engine::TextLabel* _moveText = nullptr;
    Engine::TextLabel* _highscoreText = nullptr;
    Engine::SceneObject* _highscoreDisplay = nullptr;
    glm::vec3 _highscoreDisplayStart{0.0f};
    // The sub-panel's offset from its shown place while it is hidden (off screen).
    glm::vec3 _highscoreDisplayEnd{-6.0f, 6.0f, 0.0f};
    Engine::TweenId _rotateId;
};

} // namespace View::Control
