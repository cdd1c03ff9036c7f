/*
 * Places a board's title panel, fills in its text and slides it in and out. Awake finds the
 * canvas, label, scale and state and records the canvas's starting place. Init turns the current
 * layout offset into the shown place, so the board must be laid out before it runs. Show and Hide
 * then tween to or from that stored place, and therefore need Init first.
 */
#include "view/game/PuzzleInfo.h"

#include "core/game/Levels.h"
#include "core/game/Puzzle.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/render/Canvas.h"
#include "engine/render/TextLabel.h"
#include "engine/tween/TweenSystem.h"
#include "view/game/PuzzleScale.h"
#include "view/game/PuzzleState.h"

#include <fmt/format.h>
#include <string>

namespace View::Game
{

PuzzleInfo::PuzzleInfo(Engine::SceneObject& owner) : Behaviour(owner) {}

void PuzzleInfo::Awake()
{
    _puzzleState = Owner().GetComponentInParent<PuzzleState>();
    _puzzleScale = Owner().GetComponentInParent<PuzzleScale>();
    _canvas = Owner().GetComponentInChildren<Engine::Canvas>();
    if (_canvas == nullptr)
        return;
    _text = _canvas->Owner().GetComponentInChildren<Engine::TextLabel>();
    // Recorded before the canvas is moved to its hidden place, since every later layout computes
    // the shown place from it.
    _initPos = _canvas->Owner().LocalPosition();
    _canvas->Owner().Translate(HidePos, Engine::Space::Self);
}

void PuzzleInfo::Init()
{
    if (_canvas == nullptr || _puzzleScale == nullptr)
        return;
    Engine::SceneObject& canvas = _canvas->Owner();
    const glm::vec2 offset = _puzzleScale->Offset();
    // Offset is minus half the board, so subtracting it once in x and twice in y moves right by
    // half the width and up by the full height. A 6 x 4 board has offset (-3, -2), which shifts
    // the panel by (3, 4).
    _showPos = _initPos - glm::vec3(offset.x, offset.y, 0.0f) - glm::vec3(0.0f, offset.y, 0.0f);
    // Setting the position outright before the Translate below keeps repeated calls from adding up
    // hidden shifts.
    canvas.SetLocalPosition(_showPos);

    if (_text != nullptr && _puzzleState != nullptr && _puzzleState->HasPuzzle())
    {
        const Core::Game::Level& record = _puzzleState->Metadata();
        std::string title = record.Name();
        const std::string& language = Core::Game::Levels::CurrentLanguage();
        // An empty or "default" language keeps the level's own name. For other languages a missing
        // table or entry only logs a warning, and that same name is shown.
        if (!language.empty() && language != "default")
        {
            const Core::Game::LevelLocalization* titles = record.Localization();
            std::string error;
            if (titles == nullptr)
                error = "the level has no translated titles";
            else if (const auto found = titles->find(language); found == titles->end())
                error = fmt::format("the level has no title in '{}'", language);
            else
                title = found->second;
            if (!error.empty())
            {
                Engine::Log::Warning(fmt::format("Failed to apply localization for {} (level ", language) +
                                     fmt::format("{}) \n {}", record.Number(), error));
            }
        }
        _text->SetText(fmt::format("{}. {}", record.Number(), title));
    }

    canvas.Translate(HidePos, Engine::Space::Self);
    Highlight(false);
}

void PuzzleInfo::Show()
{
    if (_canvas != nullptr)
    {
        Engine::TweenSystem::Of(World())
            .MoveLocal(_canvas->Owner(), _showPos, TransitionTime)
            .SetDelay(TransitionDelay)
            .SetEase(Engine::EaseType::OutBack);
    }
}

void PuzzleInfo::Hide()
{
    // The target is the shown place plus HidePos, not the current place plus HidePos, so calling
    // Hide twice does not push the panel further away.
    if (_canvas != nullptr)
    {
        Engine::TweenSystem::Of(World())
            .MoveLocal(_canvas->Owner(), _showPos + HidePos, TransitionTime)
            .SetDelay(TransitionDelay)
            .SetEase(Engine::EaseType::OutSine);
    }
}

void PuzzleInfo::Highlight(bool enable)
{
    if (_text != nullptr)
        _text->SetColor(enable ? EnableColor : DisableColor);
}

} // namespace View::Game
