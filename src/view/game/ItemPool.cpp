#include "view/game/ItemPool.h"

namespace View::Game
{

Engine::SceneObject& ItemPool::Copy(const Engine::Template& source)
{
    if (!source.IsValid())
        Engine::Log::Warning("ItemPool: the template \"" + source.Name() + "\" of \"" + Owner().Name() +
                             "\" is not set; its copy is an empty object");
    return World().Instantiate(source);
}

void ItemPool::Release(Engine::SceneObject& object, float delay)
{
    World().Destroy(object, delay);
}

} // namespace View::Game
