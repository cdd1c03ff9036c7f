/*
 * Turns requests from the node's board into tweens on three objects: the node itself flies in the
 * waves, its rotor turns and is pushed, and the mark object rises and sinks. Each found object is
 * kept as a pointer with an id, and the accessors look the id up again on every use, so one that
 * has since been destroyed reads as null. Waves run Init first if nobody has, while turns and
 * pushes go through TurningPart, which finds a rotor on demand. Callbacks fetch sound and mark
 * when a delayed flight starts, not when it is queued.
 */
#include "view/tween/NodeTransit.h"

#include "core/data/DirectionExtensions.h"
#include "engine/World.h"
#include "engine/tween/TweenSystem.h"
#include "view/control/GameBoardAudio.h"
#include "view/control/GameClip.h"
#include "view/tween/Colorizer.h"

#include <glm/gtc/quaternion.hpp>
#include <utility>
#include <vector>

namespace View::Tween
{
namespace
{

namespace Directions = Core::Data::DirectionExtensions;

// Where the mark object stands out of the rotor while the node is shown.
constexpr glm::vec3 MarkRaised{0.0f, 0.0f, -0.5f};

// An empty action becomes an empty tween action, so the tween is never given a lambda that would
// call an empty function.
Engine::TweenAction Run(Action action)
{
    if (!action)
        return {};
    return [done = std::move(action)] { done(); };
}

} // namespace

// A rotor that Init has already been handed stays in place.
void NodeTransit::Awake()
{
    if (_rotor == nullptr)
        FindRotor();
}

void NodeTransit::FindRotor()
{
    auto* colorizer = Owner().GetComponentInChildren<Colorizer>();
    // A node without a colorizer turns as a whole.
    _rotor = colorizer != nullptr ? &colorizer->Owner() : &Owner();
    _rotorId = _rotor->Id();
}

// May run again: a given rotor replaces the current one, a living rotor is kept when none is
// given, and audio and mark are looked up afresh.
void NodeTransit::Init(Engine::SceneObject* rotor)
{
    _initialised = true;
    if (rotor != nullptr)
    {
        _rotor = rotor;
        _rotorId = rotor->Id();
    }
    else if (Rotor() == nullptr)
        FindRotor();
    _gameAudio = Owner().GetComponentInParent<Control::GameBoardAudio>();
    _gameAudioId = _gameAudio != nullptr ? _gameAudio->Owner().Id() : Engine::NoObject;
    // Cleared before the search, so a rotor without children doesn't leave the mark of an earlier
    // rotor behind.
    _checkmark = nullptr;
    _checkmarkId = Engine::NoObject;
    if (Engine::SceneObject* turning = Rotor(); turning != nullptr && turning->ChildCount() > 0)
    {
        _checkmark = &turning->Child(0);
        _checkmarkId = _checkmark->Id();
    }
}

Engine::SceneObject* NodeTransit::TurningPart()
{
    if (_rotor == nullptr)
        FindRotor(); // used before it was awoken
    return Rotor();
}

// The stored pointer is only compared here, not followed, until the world confirms that the id
// still belongs to the same object.
Engine::SceneObject* NodeTransit::Rotor() const
{
    return _rotor != nullptr && World().FindObject(_rotorId) == _rotor ? _rotor : nullptr;
}

Engine::SceneObject* NodeTransit::Checkmark() const
{
    return _checkmark != nullptr && World().FindObject(_checkmarkId) == _checkmark ? _checkmark : nullptr;
}

// The id is that of the object carrying the audio component, so this checks that the object still
// exists rather than comparing the component itself.
Control::GameBoardAudio* NodeTransit::Audio() const
{
    return _gameAudio != nullptr && World().FindObject(_gameAudioId) != nullptr ? _gameAudio : nullptr;
}

// delayScale stretches only the fixed start, not the node's share of the wave. With start 0.2,
// delayScale 2, delay 3, offsetScale 0.5 and maxDelay 10 the result is 0.4 + 0.15 = 0.55 seconds.
float NodeTransit::WaveDelay(float start, float delayScale, int delay, float offsetScale, int maxDelay)
{
    // A board has at least one node; a count of none would spread the wave over infinity.
    const int count = maxDelay > 0 ? maxDelay : 1;
    return start * delayScale + static_cast<float>(delay) * offsetScale / static_cast<float>(count);
}

void NodeTransit::WaveIn(int delay, int maxDelay, Action onComplete, float animationSpeed, float delayScale)
{
    if (!_initialised)
        Init();
    Engine::SceneObject& node = Owner();
    Engine::TweenSystem& tweens = Engine::TweenSystem::Of(World());
    // Home has to be read before the jump back, as it is where the flight ends.
    const glm::vec3 home = node.LocalPosition();
    node.Translate({0.0f, 0.0f, WaveInTravel()}, Engine::Space::Self);

    // Inner colours first, so that each remembers its own alpha before an outer fade reaches it.
    const std::vector<Colorizer*> colorizers = node.GetComponentsInChildren<Colorizer>();
    for (auto it = colorizers.rbegin(); it != colorizers.rend(); ++it)
        (*it)->Fade(0.0f);

    const float start =
        WaveDelay(WaveInMoveDelayStart(), delayScale, delay, WaveInMoveDelayOffsetScale(), maxDelay);
    tweens.MoveLocal(node, home, WaveInTime() * animationSpeed)
        .SetDelay(start)
        .SetEase(WaveInMoveEase())
        .OnStart(
            [this, animationSpeed]
            {
                if (Control::GameBoardAudio* audio = Audio())
                    audio->Play(Control::GameClip::NodeEnter, WaveInAudioDelay(), 1.0f, 0.0f);
                if (Engine::SceneObject* mark = Checkmark())
                {
                    // WaveOut leaves the mark inactive, so it is switched on before it rises. At
                    // half the flight time it is fully raised midway through the flight.
                    mark->SetActive(true);
                    Engine::TweenSystem::Of(World())
                        .MoveLocal(*mark, MarkRaised, WaveInTime() * animationSpeed * 0.5f)
                        .SetEase(Engine::EaseType::InOutSine);
                }
            })
        .OnComplete(Run(std::move(onComplete)));

    // Outer colours first, so that an inner colorizer's own tween has the last word on its part.
    // The fade-in takes WaveInTime whatever the animation speed.
    for (Colorizer* colorizer : colorizers)
        colorizer->Previous(WaveInTime(), start, WaveInColorEase());
}

void NodeTransit::WaveOut(int delay, int maxDelay, float animationSpeed, float delayScale, Action onComplete,
                          bool playSound)
{
    if (!_initialised)
        Init();
    Engine::SceneObject& node = Owner();
    Engine::TweenSystem& tweens = Engine::TweenSystem::Of(World());
    // Measured from where the node stands at the call, not at the end of the delay.
    const glm::vec3 target = node.LocalPosition() + glm::vec3(0.0f, 0.0f, WaveOutTravel());
    const float start =
        WaveDelay(WaveOutMoveDelayStart(), delayScale, delay, WaveOutMoveDelayOffsetScale(), maxDelay);
    tweens.MoveLocal(node, target, WaveOutTime() * animationSpeed)
        .SetDelay(start)
        .SetEase(WaveOutMoveEase())
        .OnStart(
            [this, animationSpeed, playSound]
            {
                if (Control::GameBoardAudio* audio = Audio(); audio != nullptr && playSound)
                    audio->Play(Control::GameClip::NodeLeave, WaveOutAudioDelay(), 1.0f, 0.0f);
                if (Engine::SceneObject* mark = Checkmark())
                {
                    // The callback holds the world and the mark's id instead of this or the mark's
                    // pointer, so it still works if either has gone by then. The mark is hidden
                    // only once it has sunk back to the rotor's origin.
                    const Engine::ObjectId markId = mark->Id();
                    Engine::World& world = World();
                    Engine::TweenSystem::Of(world)
                        .MoveLocal(*mark, glm::vec3(0.0f), WaveOutTime() * animationSpeed)
                        .SetEase(Engine::EaseType::InOutSine)
                        .OnComplete(
                            [&world, markId]
                            {
                                if (Engine::SceneObject* done = world.FindObject(markId))
                                    done->SetActive(false);
                            });
                }
            })
        .OnComplete(Run(std::move(onComplete)));

    // The fade ignores animationSpeed: at 0.5 the flight takes half of WaveOutTime while the
    // colours still take all of it.
    for (Colorizer* colorizer : node.GetComponentsInChildren<Colorizer>())
        colorizer->Fade(WaveOutTime(), start, WaveOutColorEase());
}

// The inverse of the rotor's rotation cancels the turns it already has. If it stands 90 degrees
// about +x and Left asks for +y, the axis becomes the rotor's own -z, which points along +y in the
// outer frame. The rotation is read at the call, so a turn still under way counts with the angle
// it has reached.
Engine::Tween NodeTransit::TurnRotor(Engine::SceneObject& rotor, Core::Data::Direction direction,
                                     float degrees, float duration)
{
    // The axis is given in the node's frame; the tween turns about an axis of the rotor's own.
    const glm::vec3 axis = glm::inverse(rotor.LocalRotation()) * Directions::Axis(direction);
    return Engine::TweenSystem::Of(World()).RotateAroundLocal(rotor, axis, degrees, duration);
}

// Without a rotor onComplete runs at once, so a caller waiting for the turn still goes on.
void NodeTransit::Rotate90(Core::Data::Direction direction, Action onComplete)
{
    Engine::SceneObject* rotor = TurningPart();
    if (rotor == nullptr)
    {
        if (onComplete)
            onComplete();
        return;
    }
    // OutBack swings past 90 degrees before settling there. onComplete belongs to this turn; the
    // push below has no callback.
    TurnRotor(*rotor, direction, 90.0f, NodeRotateTime())
        .SetEase(Engine::EaseType::OutBack)
        .OnComplete(Run(std::move(onComplete)));
    SlightPush(direction);
}

void NodeTransit::Shake(Core::Data::Direction direction, Action onComplete)
{
    Engine::SceneObject* rotor = TurningPart();
    if (rotor == nullptr)
    {
        if (onComplete)
            onComplete();
        return;
    }
    TurnRotor(*rotor, direction, 30.0f, NodeRotateTime())
        .SetEase(Engine::EaseType::Shake)
        .OnComplete(Run(std::move(onComplete)));
    SlightPush(direction);
}

// Longer arcs tilt the rotor less: a length of 3 gives 2.5 degrees, and a length of 0 or 1 gives
// the full 7.5.
void NodeTransit::SlightRotate(Core::Data::Direction direction, int arcLength)
{
    Engine::SceneObject* rotor = TurningPart();
    if (rotor == nullptr)
        return;
    // Arcs are at least one step long.
    const float length = arcLength > 0 ? static_cast<float>(arcLength) : 1.0f;
    TurnRotor(*rotor, direction, 7.5f / length, NodeRotateTime() * 0.5f)
        .SetEase(Engine::EaseType::InOutSine)
        .SetPingPong(1);
}

void NodeTransit::PushDown()
{
    Engine::SceneObject* rotor = TurningPart();
    if (rotor == nullptr)
        return;
    // The dip is timed against a turn started in the same moment: with a NodeRotateTime of 0.5 it
    // begins at 0.32 seconds. NodeRotateTime must be at least 0.18 for the delay not to be
    // negative.
    Engine::TweenSystem::Of(World())
        .MoveLocal(*rotor, rotor->LocalPosition() + glm::vec3(0.0f, 0.0f, 0.1f), 0.08f)
        .SetDelay(NodeRotateTime() - 0.18f)
        .SetEase(Engine::EaseType::InOutSine)
        .SetPingPong(1);
}

void NodeTransit::RotateFast(Core::Data::Direction direction)
{
    Engine::SceneObject* rotor = TurningPart();
    if (rotor == nullptr)
        return;
    // Running turns and pushes would otherwise work against the spin. If the node is its own
    // rotor, this cancels its wave flight as well.
    Engine::TweenSystem::Of(World()).CancelAll(*rotor);
    // 900 degrees is two full turns and a half, so the rotor ends half a turn from where it stood.
    TurnRotor(*rotor, Directions::Rotated(direction, 1), 900.0f, NodeRotateTime() * 3.0f)
        .SetEase(Engine::EaseType::InOutSine);
}

// The target is a local position, not an offset from the current one, so the push suits a rotor
// that rests at its parent's origin.
void NodeTransit::SlightPush(Core::Data::Direction direction)
{
    Engine::SceneObject* rotor = TurningPart();
    if (rotor == nullptr)
        return;
    Engine::TweenSystem::Of(World())
        .MoveLocal(*rotor, Directions::Vector(direction) * 0.05f, NodeRotateTime() * 0.5f)
        .SetEase(Engine::EaseType::Spring)
        .SetPingPong(1);
}

} // namespace View::Tween
