#pragma once

#include "engine/scene/Behaviour.h"
#include "view/control/AdService.h"

#include <string>
#include <string_view>

namespace Engine
{
class BoxCollider;
class Canvas;
class ScreenAnchor;
class SpriteRenderer;
class TextLabel;
} // namespace Engine

namespace View::Control
{

// The advertisement service of this game, run on the player's machine: no network, no real
// advertisements. Its "video" is a panel that covers the whole window on the screen layer, in
// front of everything else there: an animated picture, a bar and a label counting down the
// seconds, and a close control in the upper right corner. Watching to the end reports Finished,
// closing early Skipped; a placement that is not ready, or a show without a screen camera, reports
// Failed at once. The whole window is one collider while the panel shows, so no press reaches the
// interface or the boards behind it.
//
// It knows the default placement (DefaultPlacement, an interstitial) and the rewarded one. Both
// become ready ReadyDelay seconds after Initialize is given a game identifier, and again
// ReadyDelay seconds after each video. Without an identifier nothing is ever ready (one warning).
//
// The service's object holds the panel, made on first need as its child and shown only while an
// advertisement runs.
class LocalAdService final : public Engine::Behaviour, public AdService
{
public:
    static constexpr std::string_view DefaultPlacement = "video";

    explicit LocalAdService(Engine::SceneObject& owner) : Behaviour(owner) {}

    // Settings of the scene.
    float ReadyDelay = 2.0f;
    // How long a video runs.
    float VideoLength = 5.0f;

    void Initialize(const std::string& gameId, bool testMode) override;
    bool IsReady() const override;
    bool IsReady(std::string_view placementId) const override;
    void Show() override;
    void Show(std::string_view placementId, ShowCallback callback) override;
    bool IsShowing() const override { return _showing; }

    // The close control: ends the running video early (Skipped).
    void Close();

    // Whole seconds left of the running video, as the countdown shows them (0 when none runs).
    int SecondsLeft() const;
    // The panel (nullptr until first needed) and its parts, for the scene and the tests.
    Engine::SceneObject* Panel() const { return _panel; }
    Engine::SceneObject* CloseControl() const { return _close; }
    const Engine::TextLabel* CountdownLabel() const { return _countdown; }

    void Awake() override;
    void Update() override;

private:
    void BuildPanel();
    // Fits the panel to the screen camera's view and moves the picture on.
    void Layout();
    void End(ShowResult result);

    std::string _gameId;
    bool _initialized = false;
    bool _testMode = false;
    bool _warnedNoGameId = false;
    double _readyAt = 0.0;

    bool _showing = false;
    std::string _placement;
    ShowCallback _callback;
    double _startedAt = 0.0;
    double _endsAt = 0.0;
    int _shownSeconds = -1;

    Engine::SceneObject* _panel = nullptr;
    Engine::ScreenAnchor* _anchor = nullptr;
    Engine::SceneObject* _backdrop = nullptr;
    Engine::BoxCollider* _backdropCollider = nullptr;
    Engine::SceneObject* _picture = nullptr;
    Engine::SpriteRenderer* _pictureSprite = nullptr;
    Engine::SceneObject* _spinner = nullptr;
    Engine::SceneObject* _ball = nullptr;
    Engine::SceneObject* _barTrack = nullptr;
    Engine::SceneObject* _bar = nullptr;
    Engine::SceneObject* _texts = nullptr;
    Engine::Canvas* _canvas = nullptr;
    Engine::TextLabel* _title = nullptr;
    Engine::TextLabel* _countdown = nullptr;
    Engine::SceneObject* _close = nullptr;
    Engine::TextLabel* _closeLabel = nullptr;
};

} // namespace View::Control
