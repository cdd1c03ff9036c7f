/*
 * Reads the object's local position once, at Start, and leaves the rest to a single endless
 * ping-pong tween.
 */
#include "view/tween/Oscillator.h"

#include "engine/World.h"
#include "engine/tween/TweenSystem.h"

namespace View::Tween
{

void Oscillator::Start()
{
    Engine::TweenSystem::Of(World())
        .MoveLocal(Owner(), Owner().LocalPosition() + MoveDirection, MoveTime)
        .SetEase(MoveEase)
        .SetPingPong(Engine::Tween::Forever);
}

} // namespace View::Tween
