#pragma once

#include "engine/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/tween/Ease.h"

#include <glm/vec3.hpp>

namespace Engine
{
class World;
}

namespace View::Control
{

// The game's shared tuning values: board geometry, the colours of nodes, arcs and fields, and the
// timings and eases of every animation that more than one view uses. One definitions object sits
// in the scene; every view reads the values through GameDef::Get at the moment it needs them and
// keeps no copy, so a value changed at run time takes effect at its next use.
//
// The scene adds the definitions object before any other behaviour (behaviours are awoken in the
// order they were added): it registers itself with its world when it is made, and a second one
// made later in the same world replaces the first.
class GameDef final : public Engine::Behaviour
{
public:
    explicit GameDef(Engine::SceneObject& owner);
    ~GameDef() override;

    // The definitions of the world's scene. Throws std::logic_error when the world has none (a
    // scene that reads a setting before its definitions object exists is built wrongly).
    static const GameDef& Get(const Engine::World& world);
    // The same, for changing a setting (tests and scene set-up).
    static GameDef& GetMutable(const Engine::World& world);
    // Whether the world has a definitions object.
    static bool Exists(const Engine::World& world);

    // Board units per grid step.
    float Scaling = 2.0f;
    // Size factor of node views; the board margin is NodeScaling × (2, 3).
    float NodeScaling = 1.0f;
    // Euler angles in degrees of every board's local rotation.
    glm::vec3 BoardRotation{24.0f, 12.0f, 0.0f};
    // The shortest swipe on the board, in centimetres on the screen.
    float MinSwipeDistanceCm = 0.5f;
    Engine::Color NodeColor = Engine::FromBytes(85, 134, 171, 255);
    Engine::Color NodeFinalColor = Engine::FromBytes(119, 231, 115, 255);
    Engine::Color ArcColor = Engine::FromBytes(155, 182, 181, 255);
    // The only partly transparent colour: fields show only while they pulse.
    Engine::Color FieldColor = Engine::FromBytes(45, 67, 75, 90);
    // Factor on the brightness that turns a colour into its dark variant.
    float DarkBrightnessScale = 0.5f;
    float ColorTransitionTime = 0.275f;
    // Colour transitions; also the appearance of item views and the lattice.
    Engine::EaseType ColorEase = Engine::EaseType::OutBack;
    // Base duration of node turns, shakes and pushes.
    float NodeRotateTime = 0.275f;
    // One hop of an arc from node to node.
    float ArcMoveTime = 0.2f;
    Engine::EaseType ArcMoveEase = Engine::EaseType::InOutSine;
    // A menu button sliding out or back.
    float ButtonTransitionTime = 0.25f;
    Engine::EaseType ButtonEase = Engine::EaseType::InOutSine;
    // Delay before a camera zoom starts.
    float LevelDelay = 0.2f;
    // Depth from which a node flies back into place when a board is shown.
    float WaveInTravel = 10.0f;
    // Delay of a node's enter sound after its appear move starts.
    float WaveInAudioDelay = 0.1f;
    // Fixed part of a node's appear delay (times the caller's delay scale); also a camera fit's time.
    float WaveInMoveDelayStart = 1.25f;
    // Spread of the appear wave: item i of n waits a further i × this / n.
    float WaveInMoveDelayOffsetScale = 0.1f;
    // An appear move (times the caller's animation speed) and its fade-in.
    float WaveInTime = 1.0f;
    Engine::EaseType WaveInMoveEase = Engine::EaseType::OutBack;
    Engine::EaseType WaveInColorEase = Engine::EaseType::OutExpo;
    // Depth that a node flies away when a board is taken away.
    float WaveOutTravel = 10.0f;
    float WaveOutAudioDelay = 0.0f;
    float WaveOutMoveDelayStart = 0.0f;
    float WaveOutMoveDelayOffsetScale = 0.05f;
    float WaveOutTime = 0.75f;
    Engine::EaseType WaveOutMoveEase = Engine::EaseType::InBack;
    Engine::EaseType WaveOutColorEase = Engine::EaseType::InExpo;
};

} // namespace View::Control
