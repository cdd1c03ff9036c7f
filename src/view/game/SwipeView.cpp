/*
 * Instantiates the particle template at Start and keeps pointers to the copy and its emitter; both
 * are null before then, and the emitter stays null, with a warning, if the copy has none.
 */
#include "view/game/SwipeView.h"

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/render/ParticleEmitter.h"

#include <string>

namespace View::Game
{

void SwipeView::Start()
{
    _particleObject = &World().Instantiate(Particles, &Owner());
    _particleObject->SetName("Particles");
    _particleSystem = _particleObject->GetComponent<Engine::ParticleEmitter>();
    if (_particleSystem == nullptr)
    {
        Engine::Log::Warning("The swipe particles of \"" + Owner().Name() + "\" have no particle emitter");
        return;
    }
    _particleSystem->SetEmissionEnabled(false);
}

} // namespace View::Game
