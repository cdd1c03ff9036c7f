#pragma once

#include "core/data/Direction.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Ease.h"
#include "view/control/GameDef.h"
#include "view/tween/Action.h"

namespace Engine
{
class Tween;
}

namespace View::Control
{
class GameBoardAudio;
}

namespace View::Tween
{

// The motions of one node view: flying in when its board is shown and away when it is taken away
// (the appear and disappear waves, with the node's enter and leave sounds and its mark object),
// and the small motions of its turning part, the rotor, when arcs are pulled and pushed: quarter
// turns, shakes, slight tilts, pushes and the fast spin of a win.
//
// Turns are about the axis of a direction in the node's frame (Up: +x, Down: -x, Left: +y,
// Right: -y), added on top of the rotor's current rotation, so a turn always goes the way it is
// asked whatever angles the rotor shows. The rotor is the object of the first Colorizer on the
// node or below it (the node itself first), unless the node view hands its own to Init; the mark
// object is the rotor's first child, if it has one.
//
// Every timing is the definitions' value at the moment of the call. The waves' tweens are bound
// to the node's object, the turns and pushes to the rotor.
class NodeTransit final : public Engine::Behaviour
{
public:
    explicit NodeTransit(Engine::SceneObject& owner) : Behaviour(owner) {}

    void Awake() override;
    // Called by the node view when it is set up: finds the board's audio forwarder and the mark
    // object. rotor, when given, is the node view's turning part in place of the one found. A wave
    // on a node that was never set up does this first.
    void Init(Engine::SceneObject* rotor = nullptr);

    // The definitions' current values.
    float NodeRotateTime() const { return Def().NodeRotateTime; }
    float WaveInTravel() const { return Def().WaveInTravel; }
    float WaveInAudioDelay() const { return Def().WaveInAudioDelay; }
    float WaveInMoveDelayStart() const { return Def().WaveInMoveDelayStart; }
    float WaveInMoveDelayOffsetScale() const { return Def().WaveInMoveDelayOffsetScale; }
    float WaveInTime() const { return Def().WaveInTime; }
    Engine::EaseType WaveInMoveEase() const { return Def().WaveInMoveEase; }
    Engine::EaseType WaveInColorEase() const { return Def().WaveInColorEase; }
    float WaveOutTravel() const { return Def().WaveOutTravel; }
    float WaveOutAudioDelay() const { return Def().WaveOutAudioDelay; }
    float WaveOutMoveDelayStart() const { return Def().WaveOutMoveDelayStart; }
    float WaveOutMoveDelayOffsetScale() const { return Def().WaveOutMoveDelayOffsetScale; }
    float WaveOutTime() const { return Def().WaveOutTime; }
    Engine::EaseType WaveOutMoveEase() const { return Def().WaveOutMoveEase; }
    Engine::EaseType WaveOutColorEase() const { return Def().WaveOutColorEase; }

    // The node jumps WaveInTravel back along its depth axis, turns transparent, and flies home
    // after WaveInMoveDelayStart × delayScale + delay × WaveInMoveDelayOffsetScale / maxDelay
    // seconds (delay: the node's place among the board's maxDelay nodes), while its colours come
    // back to the alphas they had. onComplete runs when it is home.
    void WaveIn(int delay, int maxDelay, Action onComplete = {}, float animationSpeed = 1.0f,
                float delayScale = 1.0f);
    // The node flies WaveOutTravel away along the depth axis of its parent after
    // WaveOutMoveDelayStart × delayScale + delay × WaveOutMoveDelayOffsetScale / maxDelay seconds
    // and fades out; onComplete runs at the end of the flight.
    void WaveOut(int delay, int maxDelay, float animationSpeed = 1.0f, float delayScale = 1.0f,
                 Action onComplete = {}, bool playSound = true);

    // A quarter turn about the direction's axis, with a springy push towards the direction.
    void Rotate90(Core::Data::Direction direction, Action onComplete = {});
    // A swing of 30 degrees either way about the direction's axis and back, with the push.
    void Shake(Core::Data::Direction direction, Action onComplete = {});
    // A tilt of 7.5 / arcLength degrees about the direction's axis and back.
    void SlightRotate(Core::Data::Direction direction, int arcLength);
    // A dip of 0.1 along the depth axis and back, near the end of a turn.
    void PushDown();
    // The win spin: stops every tween of the rotor where it stands, then two and a half turns
    // about the axis of the direction turned a quarter counter-clockwise.
    void RotateFast(Core::Data::Direction direction);

    // The turning part and the mark object, or nullptr.
    Engine::SceneObject* Rotor() const;
    Engine::SceneObject* Checkmark() const;

private:
    const Control::GameDef& Def() const { return Control::GameDef::Get(World()); }
    void FindRotor();
    Engine::SceneObject* TurningPart();
    Control::GameBoardAudio* Audio() const;
    // A turn of the rotor by degrees about the direction's axis in the node's frame.
    Engine::Tween TurnRotor(Engine::SceneObject& rotor, Core::Data::Direction direction, float degrees,
                            float duration);
    void SlightPush(Core::Data::Direction direction);
    static float WaveDelay(float start, float delayScale, int delay, float offsetScale, int maxDelay);

    Engine::SceneObject* _rotor = nullptr;
    Engine::ObjectId _rotorId = Engine::NoObject;
    Engine::SceneObject* _checkmark = nullptr;
    Engine::ObjectId _checkmarkId = Engine::NoObject;
    Control::GameBoardAudio* _gameAudio = nullptr;
    Engine::ObjectId _gameAudioId = Engine::NoObject;
    bool _initialised = false;
};

} // namespace View::Tween
