#include "view/tween/SimpleRotator.h"

#include "engine/World.h"
#include "engine/tween/TweenSystem.h"

namespace View::Tween
{

void SimpleRotator::Start()
{
    Owner().SetLocalEulerAngles(-StartRotation);
    // From the angles as given, not as the object reads them back (in 0..360), so that the turn
    // takes the way the settings describe: (0, 0, -90) to (0, 0, 0) is a quarter turn, not three.
    Engine::TweenSystem::Of(World())
        .RotateLocal(Owner(), EndRotation, Time)
        .SetFrom(-StartRotation)
        .SetDelay(Delay)
        .SetEase(Engine::EaseType::InOutSine);
}

} // namespace View::Tween
