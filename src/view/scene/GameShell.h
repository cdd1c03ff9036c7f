#pragma once

#include "view/control/ButtonType.h"
#include "view/scene/GameScene.h"

#include <string>
#include <vector>

namespace Engine
{
class Camera;
class SceneObject;
class World;
} // namespace Engine

namespace View::Control
{
class AnalyticsService;
class ButtonScript;
class LocalAdService;
class MenuRotator;
class NavigationScript;
class ScrollView;
} // namespace View::Control

namespace View::Scene
{

// What the application hands the whole game: the clips and the preference store of the scene,
// the analytics service (it must outlive the world; without one no event is sent), the ad
// service's game identifier (empty: no advertisement ever becomes ready) and two switches.
struct ShellSetup
{
    SceneSetup Scene;
    Control::AnalyticsService* Analytics = nullptr;
    std::string AdGameId;
    // The decorations turn and swing; off, they stand still, so an idle screen is not redrawn.
    bool DecorativeMotion = true;
    // The development aids: the frame time readout, the game's pointer image and swipe particles.
    bool Dev = false;
};

// The game as it is played: the shell of GameScene (definitions first, audio, main camera), the
// screen camera, the ad service, the navigation with the move display, the two-faced menu and the
// restart button, the scroll helper, the settings panel, the offer panel, the decorations behind
// the boards, and last the level list tagged "MainView", which builds one board per level before
// the first frame and starts the game in play mode on the level the saved pack names.
struct GameShell
{
    GameScene Scene;
    Engine::Camera* ScreenCamera = nullptr;
    Control::LocalAdService* Ads = nullptr;
    Control::ScrollView* List = nullptr;
    Control::NavigationScript* Navigation = nullptr;
    Control::MenuRotator* Menu = nullptr;
    Engine::SceneObject* Settings = nullptr;
    Engine::SceneObject* Offer = nullptr;
    Engine::SceneObject* ScrollHelper = nullptr;
    // By type: the menu's two faces, restart, the two toggles and the offer panel's two buttons.
    std::vector<Control::ButtonScript*> Buttons;
    std::vector<Engine::SceneObject*> Decorations;
};

// Throws std::invalid_argument without a preference store.
GameShell BuildGame(Engine::World& world, const ShellSetup& setup);

// The button of this type in the shell, or nullptr.
Control::ButtonScript* FindButton(const GameShell& shell, Control::ButtonType type);

} // namespace View::Scene
