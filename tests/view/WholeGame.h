#pragma once

#include "core/data/DirectionExtensions.h"
#include "core/game/Levels.h"
#include "engine/World.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/camera/Camera.h"
#include "engine/prefs/PreferenceStore.h"
#include "view/control/ButtonScript.h"
#include "view/control/GameClip.h"
#include "view/control/LocalAnalyticsService.h"
#include "view/control/ScrollView.h"
#include "view/game/BoardAction.h"
#include "view/game/PuzzleScale.h"
#include "view/game/PuzzleSpawner.h"
#include "view/game/PuzzleState.h"
#include "view/scene/GameShell.h"

#include <cmath>
#include <string>

namespace WholeGameTest
{

inline constexpr float Frame = 1.0f / 64.0f;

// The game as the application makes it, on a data folder: a new level store, preference store and
// analytics service there, the whole scene of BuildGame on a 720 x 1280 screen (or the one given)
// with silent audio, and the first frame run. A second WholeGame on the same folder is the game
// started again. Every input goes in as pointer events.
struct WholeGame
{
    explicit WholeGame(const std::string& folder, bool dev = false,
                       Engine::Screen screen = {720, 1280, Engine::Screen::DefaultDpi})
        : preferences(folder), analytics(folder)
    {
        Core::Game::Levels::Install(folder);
        world.SetScreen(screen);
        world.AddSystem<Engine::AudioPlayer>(backend);
        View::Scene::ShellSetup setup;
        setup.Scene.MusicClips = {Engine::AudioClip("Ambient01", 64.0f),
                                  Engine::AudioClip("Ambient02", 64.0f)};
        for (std::size_t clip = 0; clip < View::Control::GameClipCount; ++clip)
            setup.Scene.SfxClips.emplace_back("Effect " + std::to_string(clip), 1.0f);
        setup.Scene.Preferences = &preferences;
        setup.Analytics = &analytics;
        setup.AdGameId = "1234567";
        setup.Dev = dev;
        shell = View::Scene::BuildGame(world, setup);
        world.Advance(Frame);
    }

    ~WholeGame() { Core::Game::Levels::Flush(); }

    void Run(float seconds)
    {
        for (long frames = std::lround(seconds / Frame); frames > 0; --frames)
            world.Advance(Frame);
    }

    View::Control::ScrollView& List() const { return *shell.List; }
    Engine::SceneObject& Board(int level) const { return *List().LevelObject(level); }
    template <typename T> T& Part(int level) const { return *Board(level).GetComponent<T>(); }
    View::Game::PuzzleState& State() const { return Part<View::Game::PuzzleState>(List().SelectedLevel()); }
    View::Game::BoardAction& Action() const { return Part<View::Game::BoardAction>(List().SelectedLevel()); }

    // Runs frames until the played board's move queue is idle (at most limit seconds).
    void Settle(float limit = 5.0f)
    {
        for (float waited = 0.0f; waited < limit && (Action().ViewUpdating() || Action().QueuedMoves() > 0);
             waited += Frame)
            world.Advance(Frame);
    }

    void Pointer(Engine::PointerPhase phase, glm::vec2 at)
    {
        world.Input().PushPointer({Engine::PointerEvent::MouseId, phase, at});
        world.Advance(Frame);
    }

    // A press and release at a screen point, in one frame.
    void Tap(glm::vec2 at)
    {
        world.Input().PushPointer({Engine::PointerEvent::MouseId, Engine::PointerPhase::Down, at});
        world.Input().PushPointer({Engine::PointerEvent::MouseId, Engine::PointerPhase::Up, at});
        world.Advance(Frame);
    }

    // A tap on the screen image of a button.
    void Press(View::Control::ButtonType type)
    {
        const View::Control::ButtonScript* button = View::Scene::FindButton(shell, type);
        const glm::vec3 screen = world.ScreenCamera()->WorldToScreenPoint(button->Owner().Position());
        Tap({screen.x, screen.y});
    }

    // Where the played board's node at pos rests on the screen.
    glm::vec2 ScreenOfNode(Core::Data::Point pos) const
    {
        const Engine::SceneObject& board = Board(List().SelectedLevel());
        const auto& layout = *board.GetComponent<View::Game::PuzzleScale>();
        const glm::vec2 local = layout.Scale({static_cast<float>(pos.x), static_cast<float>(pos.y)});
        const glm::vec3 screen = world.MainCamera()->WorldToScreenPoint(board.TransformPoint({local, 0.0f}));
        return {screen.x, screen.y};
    }

    // A mouse drag of 80 pixels from the node at pos in the board's direction dir, over three frames.
    void Swipe(Core::Data::Point pos, Core::Data::Direction dir)
    {
        const glm::vec3 step = Core::Data::DirectionExtensions::Vector(dir);
        const glm::vec2 start = ScreenOfNode(pos);
        const glm::vec2 travel = glm::vec2(step.x, step.y) * 80.0f;
        Pointer(Engine::PointerPhase::Down, start);
        Pointer(Engine::PointerPhase::Move, start + travel * 0.5f);
        Pointer(Engine::PointerPhase::Up, start + travel);
    }

    // A drag of the list by dy pixels (y up) in steps of at most 20 pixels, then a still moment
    // before the finger lifts, so that no flick is left.
    void Drag(float dy, glm::vec2 start = {360.0f, 640.0f})
    {
        Pointer(Engine::PointerPhase::Down, start);
        glm::vec2 at = start;
        const int steps = static_cast<int>(std::ceil(std::abs(dy) / 20.0f));
        for (int i = 0; i < steps; ++i)
        {
            at.y += dy / static_cast<float>(steps);
            Pointer(Engine::PointerPhase::Move, at);
        }
        Pointer(Engine::PointerPhase::Move, at);
        Pointer(Engine::PointerPhase::Up, at);
    }

    Engine::SilentAudioBackend backend;
    Engine::PreferenceStore preferences;
    View::Control::LocalAnalyticsService analytics;
    Engine::World world;
    View::Scene::GameShell shell;
};

} // namespace WholeGameTest
