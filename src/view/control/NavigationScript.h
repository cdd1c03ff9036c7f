#pragma once

#include "engine/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenId.h"
#include "view/control/ButtonType.h"

#include <functional>
#include <glm/vec3.hpp>
#include <map>
#include <string_view>
#include <vector>

namespace View::Control
{

class ButtonScript;
class MenuRotator;
class ScrollView;

// The navigation of the game shell. When created it wires every button tagged "Button" (those
// active at that moment) to its action on the level list, through the table _buttonActions; it
// slides the move display, the scroll helper and the menu between the play mode layout (Show) and
// the list mode layout (Hide), and the settings panel in and out with the level list pushed aside
// (ToggleSettings).
//
// It finds the level list on the object tagged "MainView", the move display and the two-faced
// menu among its own descendants, the scroll helper and the settings panel by their tags
// "ScrollHelper" and "Settings".
class NavigationScript final : public Engine::Behaviour
{
public:
    static constexpr std::string_view Tag = "Navigation";
    static constexpr std::string_view ButtonTag = "Button";
    static constexpr std::string_view ScrollHelperTag = "ScrollHelper";
    static constexpr std::string_view SettingsTag = "Settings";
    // Duration of the slides and the delay before they start.
    static constexpr float TransitionTime = 1.0f;
    static constexpr float TransitionDelay = 0.2f;
    // The settings panel's slide, and where the level list stands while the panel shows.
    static constexpr float SettingsTime = 0.4f;
    static constexpr float MainViewSettingsX = -40.0f;
    static constexpr float SettingsShownX = 0.0f;

    using ButtonAction = std::function<void(ScrollView&)>;

    explicit NavigationScript(Engine::SceneObject& owner);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The play mode layout: the move display and the menu in, the scroll helper out, the front face.
    void Show();
    // The list mode layout: the move display out, the scroll helper in, the back face.
    void Hide();
    // Slides the settings panel in or out; ignored while the last slide runs. Flips the level
    // list's _scrollEnabled.
    void ToggleSettings();
    // The menu is turning.
    bool IsTweening() const;

    bool SettingsShown() const { return _showSettings; }
    ScrollView* MainView() const { return _scrollView; }
    MenuRotator* Menu() const { return _buttonSelect; }
    Engine::SceneObject* MoveDisplayObject() const { return _moveDisplay; }
    Engine::SceneObject* ScrollHelper() const { return _scrollHelper; }
    Engine::SceneObject* SettingsPanel() const { return _settings; }
    // The buttons wired when the navigation was created.
    std::size_t WiredButtons() const { return _wired.size(); }

    // The action of a button type on the level list.
    static const std::map<ButtonType, ButtonAction>& ButtonActions();

private:
    // Slides an interface part (if there is one) to `to` with the layout's timing.
    void Slide(Engine::SceneObject* object, glm::vec3 to);

    void OnButtonPressed(ButtonType type);

    struct Wired
    {
        Engine::ObjectId Object = Engine::NoObject;
        ButtonScript* Button = nullptr;
        Engine::Subscription Token;
    };

    ScrollView* _scrollView = nullptr;
    Engine::SceneObject* _moveDisplay = nullptr;
    Engine::SceneObject* _scrollHelper = nullptr;
    MenuRotator* _buttonSelect = nullptr;
    Engine::SceneObject* _settings = nullptr;

    glm::vec3 _moveDisplayStart{0.0f};
    glm::vec3 _scrollHelperStart{0.0f};
    glm::vec3 _buttonSelectStart{0.0f};
    glm::vec3 _moveDisplayEnd{-4.0f, 1.5f, 0.0f};
    glm::vec3 _buttonSelectEnd{3.0f, 1.5f, 0.0f};
    glm::vec3 _scrollHelperEnd{5.0f, 0.0f, 0.0f};

    bool _showSettings = false;
    Engine::TweenId _settingsTweenId;
    glm::vec3 _mainViewStart{0.0f};
    glm::vec3 _settingsStart{0.0f};

    const std::map<ButtonType, ButtonAction>& _buttonActions;
    std::vector<Wired> _wired;
};

} // namespace View::Control
