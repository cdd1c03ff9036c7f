/*
 * Passes button presses on to the level list and moves the interface parts between two layouts.
 * Awake finds the parts and subscribes to the buttons; a press then goes through OnButtonPressed
 * and the action table to a ScrollView method, which may call back into Show, Hide or
 * ToggleSettings here. Start records where the parts rest in the scene, and every later slide is
 * computed from those places, so it has to run before any layout change.
 */
#include "view/control/NavigationScript.h"

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/tween/TweenSystem.h"
#include "view/control/ButtonScript.h"
#include "view/control/MenuRotator.h"
#include "view/control/MoveDisplay.h"
#include "view/control/ScrollView.h"

#include <fmt/format.h>

namespace View::Control
{

const std::map<ButtonType, NavigationScript::ButtonAction>& NavigationScript::ButtonActions()
{
    // Built on the first call and shared by all instances: the actions capture nothing and get the
    // list as an argument. The table lives until the program ends, so the reference kept in
    // _buttonActions stays valid.
    static const std::map<ButtonType, ButtonAction> actions{
        {ButtonType::LevelSelect, [](ScrollView& view) { view.EnableScroll(); }},
        {ButtonType::RestartLevel, [](ScrollView& view) { view.RestartLevel(); }},
        {ButtonType::Settings, [](ScrollView& view) { view.ToggleSettings(); }},
        {ButtonType::MusicToggle, [](ScrollView& view) { view.ToggleMusic(); }},
        {ButtonType::SfxToggle, [](ScrollView& view) { view.ToggleSfx(); }},
        {ButtonType::SeeOk, [](ScrollView& view) { view.SeeOk(); }},
        {ButtonType::SeeNo, [](ScrollView& view) { view.SeeNo(); }},
    };
    return actions;
}

NavigationScript::NavigationScript(Engine::SceneObject& owner)
    : Behaviour(owner), _buttonActions(ButtonActions())
{
}

void NavigationScript::Awake()
{
    Engine::World& world = World();
    if (Engine::SceneObject* object = world.FindWithTag(ScrollView::Tag))
        _scrollView = object->GetComponent<ScrollView>();
    if (auto* display = Owner().GetComponentInChildren<MoveDisplay>())
        _moveDisplay = &display->Owner();
    _scrollHelper = world.FindWithTag(ScrollHelperTag);
    _buttonSelect = Owner().GetComponentInChildren<MenuRotator>();
    _settings = world.FindWithTag(SettingsTag);
    if (_scrollView == nullptr)
        Engine::Log::Warning("The navigation finds no level list on an object tagged \"MainView\"; the "
                             "buttons do nothing");

    for (Engine::SceneObject* object : world.FindObjectsWithTag(ButtonTag))
    {
        auto* button = object->GetComponent<ButtonScript>();
        if (button == nullptr)
            continue;
        // The handler captures this, so the token has to be given back in OnDestroy if the button
        // outlives the navigation.
        const Engine::Subscription token =
            button->ButtonPressed.Subscribe([this](ButtonType type) { OnButtonPressed(type); });
        _wired.push_back(Wired{object->Id(), button, token});
    }
}

void NavigationScript::OnDestroy()
{
    for (const Wired& wired : _wired)
    {
        // The button may have been destroyed first, leaving wired.Button dangling. Looking the
        // object up by its id settles that before the pointer is used.
        if (World().FindObject(wired.Object) != nullptr)
            wired.Button->ButtonPressed.Unsubscribe(wired.Token);
    }
    _wired.clear();
}

void NavigationScript::OnButtonPressed(ButtonType type)
{
    if (_scrollView == nullptr)
        return;
    const auto found = _buttonActions.find(type);
    // A type without an entry is only logged; the press has no other effect.
    if (found == _buttonActions.end())
    {
        Engine::Log::Warning(fmt::format("A button of type {} has no action", static_cast<int>(type)));
        return;
    }
    found->second(*_scrollView);
}

void NavigationScript::Start()
{
    // The resting places must be read before the parts are moved out below, or the slides would
    // return to the wrong places.
    if (_moveDisplay != nullptr)
        _moveDisplayStart = _moveDisplay->LocalPosition();
    if (_scrollHelper != nullptr)
        _scrollHelperStart = _scrollHelper->LocalPosition();
    if (_buttonSelect != nullptr)
        _buttonSelectStart = _buttonSelect->Owner().LocalPosition();
    if (_scrollView != nullptr)
        _mainViewStart = _scrollView->Owner().LocalPosition();
    if (_settings != nullptr)
        _settingsStart = _settings->LocalPosition();

    // The parts start displaced, so that the closing Show has the move display and the menu slide
    // in from outside.
    if (_moveDisplay != nullptr)
        _moveDisplay->Translate(_moveDisplayEnd);
    if (_scrollHelper != nullptr)
        _scrollHelper->Translate(_scrollHelperEnd);
    if (_buttonSelect != nullptr)
        _buttonSelect->Owner().Translate(_buttonSelectEnd);
    Show();
}

void NavigationScript::Slide(Engine::SceneObject* object, glm::vec3 to)
{
    if (object != nullptr)
        Engine::TweenSystem::Of(World())
            .MoveLocal(*object, to, TransitionTime)
            .SetDelay(TransitionDelay)
            .SetEase(Engine::EaseType::OutSine);
}

void NavigationScript::Show()
{
    Slide(_moveDisplay, _moveDisplayStart);
    Slide(_scrollHelper, _scrollHelperStart + _scrollHelperEnd);
    if (_buttonSelect != nullptr)
    {
        Slide(&_buttonSelect->Owner(), _buttonSelectStart);
        _buttonSelect->ShowLevelButtons();
    }
}

void NavigationScript::Hide()
{
    Slide(_moveDisplay, _moveDisplayStart + _moveDisplayEnd);
    Slide(_scrollHelper, _scrollHelperStart);
    // The menu is not slid away here: it stays in place and turns, because its back face serves
    // the list mode.
    if (_buttonSelect != nullptr)
        _buttonSelect->ShowSettingsButtons();
}

void NavigationScript::ToggleSettings()
{
    Engine::TweenSystem& tweens = Engine::TweenSystem::Of(World());
    // Only the level list's slide is tracked. The panel's slide starts with it and takes equally
    // long, so one id covers both.
    if (tweens.IsRunning(_settingsTweenId))
        return;
    _showSettings = !_showSettings;
    const float mainViewX = _showSettings ? MainViewSettingsX : _mainViewStart.x;
    const float settingsX = _showSettings ? SettingsShownX : _settingsStart.x;
    if (_scrollView != nullptr)
    {
        // Only x is tweened, which leaves the list's height, its scroll position, alone.
        _settingsTweenId = tweens.MoveLocalX(_scrollView->Owner(), mainViewX, SettingsTime)
                               .SetEase(Engine::EaseType::InOutSine);
    }
    if (_settings != nullptr)
        tweens.MoveLocalX(*_settings, settingsX, SettingsTime).SetEase(Engine::EaseType::InOutSine);
    // Runs once per accepted toggle, so opening and closing the panel inverts the list's flag
    // twice and restores it, unless something else changed it in between.
    if (_scrollView != nullptr)
        _scrollView->ToggleFreeze();
}

bool NavigationScript::IsTweening() const
{
    // The slides of the other parts do not count. ScrollView::DisableScroll relies on this to
    // refuse leaving the list while the menu still turns.
    return _buttonSelect != nullptr && _buttonSelect->IsTweening();
}

} // namespace View::Control
