/*
 * Plays a pretend advertisement on a panel of sprites, meshes and labels in front of the screen
 * camera. Initialize starts a waiting time; once it is over, Show stores the callback and the
 * start and end times and makes the panel visible. Update then lays the panel out anew from the
 * elapsed time until the end time is reached, while Close can stop it sooner. Both ways lead to
 * End, which hides the panel, starts the next waiting time, and only then tells the listeners and
 * the callback.
 */
#include "view/control/LocalAdService.h"

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/camera/Camera.h"
#include "engine/camera/ScreenAnchor.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Canvas.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "utility/HsbColor.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>
#include <utility>

namespace View::Control
{

namespace
{

// The panel's parts stand this far in front of the backdrop, towards the camera (whose forward
// axis is the panel's +z).
constexpr float PictureDepth = -0.1f;
constexpr float ShapeDepth = -0.2f;
constexpr float CloseDepth = -0.25f;
// The nearest part: with the backdrop 0.6 beyond the near plane, the texts are still 0.3 beyond
// it. A larger offset here needs a larger BackdropBeyondNear.
constexpr float TextDepth = -0.3f;
// The backdrop stands this far beyond the camera's near plane, so the nearest part stays in view.
constexpr float BackdropBeyondNear = 0.6f;
// Canvas pixels over the window's height: label sizes are given for a 1280-pixel-tall window.
constexpr float CanvasHeight = 1280.0f;

constexpr Engine::Color BackdropColor{0.04f, 0.05f, 0.08f, 1.0f};
constexpr Engine::Color TrackColor{0.25f, 0.27f, 0.32f, 1.0f};
constexpr Engine::Color BarColor{0.95f, 0.78f, 0.25f, 1.0f};
constexpr Engine::Color CloseColor{0.85f, 0.86f, 0.9f, 1.0f};
constexpr Engine::Color ShapeColor{0.96f, 0.96f, 0.98f, 1.0f};

// Presses on the close control end the video early.
class AdCloseControl final : public Engine::Behaviour
{
public:
    AdCloseControl(Engine::SceneObject& owner, LocalAdService& service) : Behaviour(owner), _service(service)
    {
    }
    void OnPointerDown() override { _service.Close(); }

private:
    LocalAdService& _service;
};

Engine::SpriteRenderer& AddSprite(Engine::SceneObject& object, Engine::Color color)
{
    auto& sprite = object.AddComponent<Engine::SpriteRenderer>();
    sprite.SetColor(color);
    return sprite;
}

Engine::TextLabel& AddLabel(Engine::SceneObject& parent, std::string name, int fontSize)
{
    auto& label = parent.CreateChild(std::move(name)).AddComponent<Engine::TextLabel>();
    label.SetFontSize(fontSize);
    label.SetColor(Engine::Colors::White);
    return label;
}

std::string_view ResultName(ShowResult result)
{
    switch (result)
    {
    case ShowResult::Failed:
        return "failed";
    case ShowResult::Skipped:
        return "skipped";
    case ShowResult::Finished:
        return "finished";
    }
    return "?";
}

} // namespace

void LocalAdService::Initialize(const std::string& gameId, bool testMode)
{
    // The first identifier that isn't empty wins: later calls neither change it nor restart the
    // waiting time. An empty one leaves _initialized false, so a later call can still start the
    // service.
    if (_initialized)
        return;
    if (gameId.empty())
    {
        if (!_warnedNoGameId)
            Engine::Log::Warning("Ads: no game identifier is set, so no advertisement will ever be ready");
        _warnedNoGameId = true;
        return;
    }
    _initialized = true;
    _gameId = gameId;
    _testMode = testMode;
    _readyAt = World().Time().Now() + static_cast<double>(ReadyDelay);
    Engine::Log::Info(fmt::format("Ads: the local ad service starts for game {}{}", _gameId,
                                  _testMode ? " in test mode" : ""));
}

bool LocalAdService::IsReady() const
{
    return IsReady(DefaultPlacement);
}

bool LocalAdService::IsReady(std::string_view placementId) const
{
    // _showing makes both placements unready while either one plays, and they share the single
    // _readyAt.
    const bool known = placementId == DefaultPlacement || placementId == RewardedPlacement;
    return known && _initialized && !_showing && World().Time().Now() >= _readyAt;
}

void LocalAdService::Show()
{
    Show(DefaultPlacement, nullptr);
}

void LocalAdService::Show(std::string_view placementId, ShowCallback callback)
{
    // Every refusal calls the callback, if there is one, before Show returns, so a caller must be
    // ready for the result during the call itself. The members stay as they were, so a running
    // video keeps its own callback.
    const auto fail = [&](std::string_view why)
    {
        Engine::Log::Info(fmt::format("Ads: \"{}\" cannot be shown: {}", placementId, why));
        if (callback)
            callback(ShowResult::Failed);
    };
    if (placementId != DefaultPlacement && placementId != RewardedPlacement)
        return fail("there is no such placement");
    if (_showing)
        return fail("another advertisement is showing");
    if (!IsReady(placementId))
        return fail("it is not ready");
    if (World().ScreenCamera() == nullptr)
        return fail("there is no screen camera to show it on");

    BuildPanel();
    // _showing and the times are set before Layout, since SecondsLeft returns 0 while nothing
    // shows and the bar's progress counts from _startedAt. The -1 in _shownSeconds matches no
    // countdown value, so Layout is sure to write the label. Only then does the panel become
    // active, so the last video's picture doesn't appear.
    _showing = true;
    _placement = std::string(placementId);
    _callback = std::move(callback);
    _startedAt = World().Time().Now();
    _endsAt = _startedAt + static_cast<double>(VideoLength);
    _title->SetText(_testMode ? "Test advertisement" : "Advertisement");
    _shownSeconds = -1;
    Layout();
    _panel->SetActive(true);
    Engine::Log::Info(fmt::format("Ads: showing \"{}\"", _placement));
    ShowingChanged.Raise(true);
}

void LocalAdService::Close()
{
    if (_showing)
        End(ShowResult::Skipped);
}

int LocalAdService::SecondsLeft() const
{
    if (!_showing)
        return 0;
    // Rounded up, so that 4.2 seconds left read as 5 and the label stays at 1 until the video is
    // over; the maximum keeps a late frame from giving a negative number.
    return static_cast<int>(std::ceil(std::max(_endsAt - World().Time().Now(), 0.0)));
}

void LocalAdService::Awake()
{
    BuildPanel();
}

void LocalAdService::Update()
{
    if (!_showing)
        return;
    if (World().Time().Now() >= _endsAt)
    {
        End(ShowResult::Finished);
        return;
    }
    Layout();
}

void LocalAdService::End(ShowResult result)
{
    // All state is settled before ShowingChanged and the callback run, for either may call back
    // into the service. With the old callback moved out first, a Show made from a listener can
    // store its own without losing it or having it called with this result.
    _showing = false;
    _panel->SetActive(false);
    _readyAt = World().Time().Now() + static_cast<double>(ReadyDelay);
    Engine::Log::Info(fmt::format("Ads: \"{}\" {}", _placement, ResultName(result)));
    // The callback may show the next advertisement: it runs when this one is over.
    ShowCallback callback = std::move(_callback);
    _callback = nullptr;
    ShowingChanged.Raise(false);
    if (callback)
        callback(result);
}

void LocalAdService::BuildPanel()
{
    // Awake and Show both call this, so a Show that comes before Awake finds its panel, and the
    // second call changes nothing.
    if (_panel != nullptr)
        return;
    _panel = &Owner().CreateChild("Ad Panel");
    _panel->SetActive(false);
    _panel->SetLayer(Engine::Layer::Screen);
    _anchor = &_panel->AddComponent<Engine::ScreenAnchor>(Engine::ScreenAnchor::Centre);

    _backdrop = &_panel->CreateChild("Backdrop");
    AddSprite(*_backdrop, BackdropColor);
    _backdropCollider =
        &_backdrop->AddComponent<Engine::BoxCollider>(glm::vec3{0.0f}, glm::vec3{1.0f, 1.0f, 0.0f});

    _picture = &_panel->CreateChild("Picture");
    _pictureSprite = &AddSprite(*_picture, Engine::Colors::White);
    _spinner = &_panel->CreateChild("Spinner");
    _spinner->AddComponent<Engine::MeshRenderer>("RoundedCube").Material().SetColor(ShapeColor);
    _ball = &_panel->CreateChild("Ball");
    _ball->AddComponent<Engine::MeshRenderer>("Sphere").Material().SetColor(ShapeColor);
    _barTrack = &_panel->CreateChild("Bar Track");
    AddSprite(*_barTrack, TrackColor);
    _bar = &_panel->CreateChild("Bar");
    AddSprite(*_bar, BarColor);

    _close = &_panel->CreateChild("Close");
    AddSprite(*_close, CloseColor);
    // The unit box takes its real size from the object's scale, which Layout sets to closeSize.
    _close->AddComponent<Engine::BoxCollider>(glm::vec3{0.0f}, glm::vec3{1.0f, 1.0f, 0.0f});
    _close->AddComponent<AdCloseControl>(*this);

    _texts = &_panel->CreateChild("Texts");
    _canvas = &_texts->AddComponent<Engine::Canvas>();
    _title = &AddLabel(*_texts, "Title", 44);
    _countdown = &AddLabel(*_texts, "Countdown", 40);
    _closeLabel = &AddLabel(*_texts, "Close Label", 34);
    _closeLabel->SetText("Close");
    _closeLabel->SetColor(BackdropColor);
}

void LocalAdService::Layout()
{
    const Engine::Camera* camera = World().ScreenCamera();
    if (camera == nullptr)
        return;
    // Half the view's height and width, in the camera's units.
    const float h = std::max(camera->OrthographicSize(), 0.01f);
    const float w = h * camera->Aspect();
    const auto elapsed = static_cast<float>(World().Time().Now() - _startedAt);
    const float length = std::max(VideoLength, 0.01f);
    const float progress = std::clamp(elapsed / length, 0.0f, 1.0f);

    _anchor->SetDistance(camera->NearClipPlane() + BackdropBeyondNear);
    _anchor->Place();
    // Turned like the camera, so that the panel's z axis runs along the view and the negative
    // depths bring parts closer to it.
    _panel->SetRotation(camera->Owner().Rotation());

    _backdrop->SetLocalScale({2.0f * w, 2.0f * h, 1.0f});

    // The "video": a picture whose hue runs round, a turning square and a ball going to and fro.
    const float pictureWidth = 1.8f * w;
    // 16:9 unless that would be too tall. With h = 5 and an aspect of 0.5, w is 2.5 and the
    // picture about 4.5 by 2.53; with an aspect of 16/9 it is 16 wide, and the cap of 1.2h makes
    // it 6 high instead of 9.
    const float pictureHeight = std::min(pictureWidth * 9.0f / 16.0f, 1.2f * h);
    const float pictureY = 0.1f * h;
    _picture->SetLocalPosition({0.0f, pictureY, PictureDepth});
    _pictureSprite->SetSize({pictureWidth, pictureHeight});
    // The hue starts at 0.55 and gains 0.2 a second, so it runs round once in 5 seconds; fmod
    // brings 1.15 back to 0.15.
    _pictureSprite->SetColor(
        Utility::HsbColor::ToColor({std::fmod(0.55f + 0.2f * elapsed, 1.0f), 0.55f, 0.8f, 1.0f}));
    const float shape = 0.3f * pictureHeight;
    _spinner->SetLocalPosition({0.0f, pictureY + 0.1f * pictureHeight, ShapeDepth});
    _spinner->SetLocalScale({shape, shape, 0.05f});
    _spinner->SetLocalRotation(glm::angleAxis(glm::radians(-90.0f * elapsed), glm::vec3{0.0f, 0.0f, 1.0f}));
    _ball->SetLocalPosition(
        {0.4f * pictureWidth * std::sin(2.0f * elapsed), pictureY - 0.3f * pictureHeight, ShapeDepth});
    _ball->SetLocalScale({0.4f * shape, 0.4f * shape, 0.05f});

    // The bar fills from the left as the video runs.
    const float barY = pictureY - 0.5f * pictureHeight - 0.06f * h;
    const float barHeight = 0.02f * h;
    _barTrack->SetLocalPosition({0.0f, barY, PictureDepth});
    _barTrack->GetComponent<Engine::SpriteRenderer>()->SetSize({pictureWidth, barHeight});
    // The bar is placed by its centre: at a picture width of 4.5 and a progress of 0.25 it is
    // 1.125 wide and centred on -1.6875, which puts its left end at -2.25, level with the track's.
    const float filled = pictureWidth * progress;
    _bar->SetLocalPosition({-0.5f * pictureWidth + 0.5f * filled, barY, ShapeDepth});
    _bar->GetComponent<Engine::SpriteRenderer>()->SetSize({filled, barHeight});

    const glm::vec2 closeSize{0.26f * h, 0.09f * h};
    // Keeps a margin of 0.05h to the top and right edges: with h = 5 and w = 2.5 the centre is
    // (1.6, 4.525) and the control ends at x = 2.25.
    const glm::vec2 closeCentre{w - 0.05f * h - 0.5f * closeSize.x, h - 0.05f * h - 0.5f * closeSize.y};
    _close->SetLocalPosition({closeCentre, CloseDepth});
    _close->SetLocalScale({closeSize, 1.0f});
    _close->GetComponent<Engine::SpriteRenderer>()->SetSize({1.0f, 1.0f});

    // Texts, sized for the window's height (label boxes are in canvas pixels, places in units).
    const float unitsPerPixel = 2.0f * h / CanvasHeight;
    _texts->SetLocalPosition({0.0f, 0.0f, TextDepth});
    _canvas->SetUnitsPerPixel(unitsPerPixel);
    _canvas->SetSize({2.0f * w / unitsPerPixel, CanvasHeight});
    const auto place = [&](Engine::TextLabel& label, glm::vec2 at, glm::vec2 size)
    {
        label.Owner().SetLocalPosition({at, 0.0f});
        label.SetSize(size / unitsPerPixel);
    };
    place(*_title, {0.0f, pictureY + 0.5f * pictureHeight + 0.07f * h}, {pictureWidth, 0.1f * h});
    place(*_countdown, {0.0f, barY - 0.08f * h}, {pictureWidth, 0.1f * h});
    place(*_closeLabel, closeCentre, closeSize);
    // A new text only when the number changes: a text is drawn once and kept while it stays.
    if (const int seconds = SecondsLeft(); seconds != _shownSeconds)
    {
        _shownSeconds = seconds;
        _countdown->SetText(fmt::format("The video ends in {} s", seconds));
    }
}

} // namespace View::Control
