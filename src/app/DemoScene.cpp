/*
 * Builds a small board from plain meshes and sets it going with two behaviours on one control
 * object. Build makes the camera, the shapes and the title first, because DemoMotion is given the
 * finished nodes, slider and final node and starts its tweens on them in Start. GestureLog listens
 * to the swipe and tap recognizers from Awake on and answers with log lines and sounds, and with a
 * preference store it also keeps a count and picks a level. Both behaviours only borrow the audio
 * player, the store and the scene objects, so these must outlive them.
 */
#include "app/DemoScene.h"

#include "core/game/Levels.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/camera/Camera.h"
#include "engine/input/SwipeRecognizer.h"
#include "engine/input/TapRecognizer.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Canvas.h"
#include "engine/render/Gui.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/TextLabel.h"
#include "engine/tween/TweenSystem.h"
#include "platform/SoundSynth.h"

#include <cmath>
#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

namespace App::DemoScene
{
namespace
{

// Effects are searched before music, so an effect wins if both lists hold the name. An unknown
// name gives a default clip, not an error.
Engine::AudioClip Clip(std::string_view name)
{
    for (const Engine::AudioClip& clip : Platform::SoundSynth::EffectClips())
    {
        if (clip.Name() == name)
        {
            return clip;
        }
    }
    for (const Engine::AudioClip& clip : Platform::SoundSynth::MusicClips())
    {
        if (clip.Name() == name)
        {
            return clip;
        }
    }
    return {};
}

// Logs and sounds every swipe and tap; short swipes sound high, long ones low, like short and
// long arcs in the game.
class GestureLog final : public Engine::Behaviour
{
public:
    // The clips are looked up once, here, so a gesture only has to choose among them. The
    // preferences may be null; then no swipes are counted or shown.
    GestureLog(Engine::SceneObject& owner, Engine::AudioPlayer& audio, Engine::PreferenceStore* preferences)
        : Behaviour(owner), _audio(audio), _preferences(preferences), _high(Clip("MovePushHigh")),
          _mid(Clip("MovePushMid")), _low(Clip("MovePushLow")), _tapSound(Clip("NodeEnter"))
    {
    }

    // The handlers capture this, and the recognizers they are subscribed to are members of the
    // same object.
    void Awake() override
    {
        Engine::World& world = World();
        world.Gestures().Register(_swipe);
        world.Gestures().Register(_tap);
        _swipe.Recognized.Subscribe(
            [this](const Engine::Swipe& swipe)
            {
                Engine::Log::Info(fmt::format("Swipe {} from ({:.0f}, {:.0f}) to ({:.0f}, {:.0f})",
                                              Engine::ToString(swipe.Direction), swipe.StartPoint.x,
                                              swipe.StartPoint.y, swipe.EndPoint.x, swipe.EndPoint.y));
                // Dividing by the pixels per centimetre makes the limits physical, the same on a
                // coarse and a dense screen. At 60 pixels per centimetre a swipe of 240 pixels is
                // 4 cm and gets the middle sound; exactly 3 cm is already middle, and exactly 6 cm
                // is low.
                const float centimetres =
                    glm::length(swipe.EndPoint - swipe.StartPoint) / World().Screen().PixelsPerCentimetre();
                _audio.PlayOneShot(centimetres < 3.0f ? _high : centimetres < 6.0f ? _mid : _low, 0.3f);
                Keep();
            });
        _tap.Recognized.Subscribe(
            [this](const Engine::Tap& tap)
            {
                Engine::Log::Info(fmt::format("Tap at ({:.0f}, {:.0f})", tap.Position.x, tap.Position.y));
                _audio.PlayOneShot(_tapSound, 1.0f);
            });
    }

    void Start() override { ShowPointer("Cursor"); }

    void Update() override
    {
        const Engine::Input& input = World().Input();
        if (input.GetKeyDown(Engine::Key::Back))
        {
            World().Quit();
        }
        // The pointer fills in while the button is held.
        if (input.PrimaryButtonDown())
        {
            ShowPointer("CursorHot");
        }
        else if (input.PrimaryButtonUp())
        {
            ShowPointer("Cursor");
        }
    }

    void OnGui(Engine::Gui& gui) override
    {
        const auto width = static_cast<float>(World().Screen().Width);
        const auto height = static_cast<float>(World().Screen().Height);
        Engine::GuiStyle style;
        style.Alignment = Engine::TextAlignment::LowerCenter;
        // The text grows with the window but stays at 12 or more: a height of 1280 gives 26, while
        // 480 would give 10 and is raised to 12.
        style.FontSize = std::max(12, static_cast<int>(height / 48.0f));
        style.TextColor = {0.75f, 0.8f, 0.9f, 1.0f};
        gui.Label({0.0f, height * 0.9f, width, height * 0.06f}, "Swipe or tap anywhere; Escape quits", style);
        // The count is read from the store at each drawing, so the label follows Keep without a
        // copy in this class.
        if (_preferences != nullptr)
        {
            gui.Label({0.0f, height * 0.02f, width, height * 0.06f},
                      fmt::format("{} swipes kept", _preferences->GetInt(SwipesKey)), style);
        }
    }

private:
    static constexpr const char* SwipesKey = "demo.swipes";

    // With the player's stores: the swipes are counted in the preferences, and each one makes the
    // next level of the saved pack the one to open, as choosing a level does; both survive a restart.
    void Keep()
    {
        if (_preferences == nullptr)
        {
            return;
        }
        // The store holds the only count, so counting goes on from the value an earlier run left
        // there.
        const int swipes = _preferences->GetInt(SwipesKey) + 1;
        _preferences->SetInt(SwipesKey, swipes);
        // The count of levels is checked for more than the look of it: the remainder below would
        // divide by zero in an empty pack.
        if (Core::Game::Levels::IsInstalled() && Core::Game::Levels::LevelCount() > 0)
        {
            // The remainder wraps round the pack: with 5 levels, swipe 7 picks level 2 and swipe
            // 10 picks level 0.
            const int level = swipes % Core::Game::Levels::LevelCount();
            // The board is built only for its metadata, which is what SaveLevel takes. If none can
            // be built, nothing is saved, but the swipe still counts.
            if (const auto board = Core::Game::Levels::BuildLevel(level, false))
            {
                Core::Game::Levels::SaveLevel(board->Metadata(), false);
            }
        }
        // The current level is asked for only when a level store is installed; -1 in the log
        // stands for none.
        Engine::Log::Info(
            fmt::format("Swipes kept: {}, level {} to open next", swipes,
                        Core::Game::Levels::IsInstalled() ? Core::Game::Levels::CurrentLevelNum() : -1));
    }

    void ShowPointer(const char* image)
    {
        // Half the size, (16, 16), is the middle of the image, so both pointer images sit on the
        // same point and swapping them causes no jump.
        constexpr int PointerSize = 32;
        World().SetPointerImage(Engine::Texture{image, PointerSize, PointerSize},
                                {PointerSize / 2.0f, PointerSize / 2.0f});
    }

    Engine::AudioPlayer& _audio;
    // Null when the demo runs without the player's stores; test it before each use.
    Engine::PreferenceStore* _preferences;
    Engine::SwipeRecognizer _swipe;
    Engine::TapRecognizer _tap;
    Engine::AudioClip _high;
    Engine::AudioClip _mid;
    Engine::AudioClip _low;
    Engine::AudioClip _tapSound;
};

// Sets the demo moving with tweens: the nodes breathe, the held arc slides to and fro in its
// field, the final node turns, and the music (the second loop, 32 s in) fades in over 3 s.
class DemoMotion final : public Engine::Behaviour
{
public:
    // The list of nodes is taken over, but the objects in it stay borrowed, as do the slider and
    // the final node.
    DemoMotion(Engine::SceneObject& owner, Engine::AudioPlayer& audio,
               std::vector<Engine::SceneObject*> nodes, Engine::SceneObject& slider,
               Engine::SceneObject& final)
        : Behaviour(owner), _audio(audio), _nodes(std::move(nodes)), _slider(slider), _final(final)
    {
    }

    // Everything is handed to the tween system here and runs on from there, which is why this
    // class has no Update.
    void Start() override
    {
        Engine::TweenSystem& tweens = Engine::TweenSystem::Of(World());
        for (std::size_t i = 0; i < _nodes.size(); ++i)
        {
            // Each node waits 0.25 s longer than the one before, so the four start at 0, 0.25, 0.5
            // and 0.75 s and swell in a wave. The scale goes from 1.3 to 1.404 and back.
            tweens.ScaleLocal(*_nodes[i], glm::vec3{NodeSize * 1.08f}, 1.1f)
                .SetDelay(0.25f * static_cast<float>(i))
                .SetEase(Engine::EaseType::InOutSine)
                .SetPingPong(Engine::Tween::Forever);
        }
        // The middle of the slide is read before the tween starts, since the tween then moves the
        // slider away from it.
        const float home = _slider.LocalPosition().x;
        tweens.MoveLocalX(_slider, home + 0.6f, 1.4f)
            .SetFrom(home - 0.6f)
            .SetEase(Engine::EaseType::InOutQuad)
            .SetPingPong(Engine::Tween::Forever);
        // A full turn ends where it began, so starting again shows no jump.
        tweens.RotateAroundLocal(_final, {0.0f, 1.0f, 0.0f}, 360.0f, 9.0f).SetRepeat(Engine::Tween::Forever);

        // The music starts silent at volume 0 and the tween below raises it to 0.2. The lambda
        // holds its own copy of the source, because this local is gone long before the 3 s fade
        // ends.
        Engine::AudioSource music = _audio.PlayLooping(Clip("Ambient02"), 0.0f, 0.0f, 32.0f);
        tweens.Value(&Owner(), 0.0f, 0.2f, 3.0f, [music](float volume) mutable { music.SetVolume(volume); })
            .SetEase(Engine::EaseType::InOutSine);
        _audio.PlayOneShot(Clip("GameStart"), 0.4f, 1.1f);
    }

private:
    Engine::AudioPlayer& _audio;
    std::vector<Engine::SceneObject*> _nodes;
    Engine::SceneObject& _slider;
    Engine::SceneObject& _final;
};

Engine::SceneObject& AddShape(Engine::World& world, Engine::SceneObject& parent, const char* name,
                              const char* mesh, glm::vec3 position, glm::vec3 scale, Engine::Color color)
{
    // Position and scale are relative to the parent. The object is returned so that callers can go
    // on changing it, as Build does with the final node and the slider.
    Engine::SceneObject& object = world.CreateObject(name, &parent);
    object.SetLocalPosition(position);
    object.SetLocalScale(scale);
    object.AddComponent<Engine::MeshRenderer>(mesh).Material().SetColor(color);
    return object;
}

// A bar between two grid points, leaving room for the nodes at its ends.
Engine::SceneObject& AddBar(Engine::World& world, Engine::SceneObject& parent, const char* name,
                            glm::vec2 from, glm::vec2 to, float thickness, Engine::Color color)
{
    const glm::vec2 middle = (from + to) * 0.5f;
    // Nodes 4 apart get a bar of 4 - 1.17 = 2.83. That takes 0.585 off each end, less than half a
    // node (0.65), so the ends reach a little into the nodes and leave no gap.
    const float length = glm::length(to - from) - NodeSize * 0.9f;
    // A bar lies along x or y and is never turned. The two points must therefore share a row or a
    // column; a slanted pair would get a straight bar along its longer axis.
    const bool horizontal = std::abs(to.x - from.x) > std::abs(to.y - from.y);
    const glm::vec3 scale =
        horizontal ? glm::vec3{length, thickness, thickness} : glm::vec3{thickness, length, thickness};
    return AddShape(world, parent, name, "Cube", {middle, 0.0f}, scale, color);
}

} // namespace

// The preferences may be null and are passed on to GestureLog as they are.
void Build(Engine::World& world, Engine::AudioPlayer& audio, Engine::PreferenceStore* preferences)
{
    Engine::SceneObject& cameraObject = world.CreateObject("Main Camera");
    cameraObject.SetTag(Engine::Camera::MainCameraTag);
    cameraObject.SetLocalPosition(CameraPosition);
    auto& camera = cameraObject.AddComponent<Engine::Camera>();
    camera.SetOrthographicSize(CameraSize);
    camera.SetBackgroundColor(Background);

    Engine::SceneObject& board = world.CreateObject("PuzzleGame (demo)");
    std::vector<Engine::SceneObject*> nodes;
    int counter = 0;
    for (const glm::vec2 point : IslandNodes)
    {
        const std::string name = "Node " + std::to_string(++counter);
        nodes.push_back(
            &AddShape(world, board, name.c_str(), "Sphere", {point, 0.0f}, glm::vec3{NodeSize}, IslandColor));
    }
    // The final node is kept out of the list of nodes, so DemoMotion turns it but does not make it
    // breathe.
    Engine::SceneObject& final = AddShape(world, board, "Node final", "RoundedCube", {FinalNode, 0.0f},
                                          glm::vec3{NodeSize * 0.85f}, FinalColor);
    final.SetLocalEulerAngles({20.0f, 0.0f, 0.0f});
    final.GetComponent<Engine::MeshRenderer>()->Material().SetEmissionColor({0.05f, 0.2f, 0.2f, 1.0f});
    auto& sparkles = final.AddComponent<Engine::ParticleEmitter>();
    sparkles.SetRatePerSecond(14.0f);
    sparkles.SetLifetime(1.4f);
    sparkles.SetStartSize(0.25f);
    sparkles.SetStartSpeed(1.2f);
    sparkles.SetStartColor({0.7f, 1.0f, 1.0f, 0.8f});

    AddBar(world, board, "Arc 1", IslandNodes[0], IslandNodes[1], 0.32f, ArcColor);
    AddBar(world, board, "Arc 2", IslandNodes[0], IslandNodes[2], 0.32f, ArcColor);
    AddBar(world, board, "Field 1", IslandNodes[1], IslandNodes[3], 0.6f, FieldColor);
    AddBar(world, board, "Field 2", IslandNodes[3], FinalNode, 0.6f, FieldColor);
    AddBar(world, board, "Field 3", IslandNodes[2], IslandNodes[3], 0.6f, FieldColor);
    // An arc sliding inside the upper field.
    Engine::SceneObject& slider =
        AddBar(world, board, "Arc 3", IslandNodes[2], IslandNodes[3], 0.32f, ArcColor);
    // Only the length is halved, from 2.83 to 1.415. Sliding 0.6 either way, the arc's end reaches
    // 0.6 + 0.7075 = 1.3075 from the middle, still inside the field's 1.415. A longer arc or a
    // wider slide would stick out.
    slider.SetLocalScale(slider.LocalScale() * glm::vec3{0.5f, 1.0f, 1.0f});

    Engine::SceneObject& canvasObject = world.CreateObject("Title canvas");
    canvasObject.SetLocalPosition({TitlePosition, 0.0f});
    auto& canvas = canvasObject.AddComponent<Engine::Canvas>();
    // At 0.02 units per pixel the 400 by 100 canvas covers 8 by 2 world units. The label below has
    // the same size in pixels, so it fills the canvas.
    canvas.SetUnitsPerPixel(0.02f);
    canvas.SetSize({400.0f, 100.0f});
    Engine::SceneObject& titleObject = world.CreateObject("Title", &canvasObject);
    auto& title = titleObject.AddComponent<Engine::TextLabel>(Title);
    title.SetFontSize(72);
    title.SetSize({400.0f, 100.0f});
    title.SetColor({1.0f, 1.0f, 1.0f, 1.0f});

    Engine::SceneObject& control = world.CreateObject("Demo control");
    control.AddComponent<GestureLog>(audio, preferences);
    // This has to be the last use of the node list, which is moved away here.
    control.AddComponent<DemoMotion>(audio, std::move(nodes), slider, final);
}

} // namespace App::DemoScene
