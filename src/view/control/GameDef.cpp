#include "view/control/GameDef.h"

#include "view/control/WorldStatics.h"

#include <stdexcept>

namespace View::Control
{

namespace
{

// The world's definitions object; the slot is made by the first one.
struct Definitions
{
    GameDef* current = nullptr;
};

} // namespace

GameDef::GameDef(Engine::SceneObject& owner) : Behaviour(owner)
{
    WorldStatic<Definitions>::Of(World()).current = this;
}

GameDef::~GameDef()
{
    // The world keeps its systems until after its objects, so the slot is still there.
    if (Definitions* definitions = WorldStatic<Definitions>::Find(World());
        definitions && definitions->current == this)
        definitions->current = nullptr;
}

GameDef& GameDef::GetMutable(const Engine::World& world)
{
    const Definitions* definitions = WorldStatic<Definitions>::Find(world);
    if (definitions == nullptr || definitions->current == nullptr)
        throw std::logic_error("GameDef: the scene has no definitions object (it must be added before every "
                               "behaviour that reads a setting)");
    return *definitions->current;
}

const GameDef& GameDef::Get(const Engine::World& world)
{
    return GetMutable(world);
}

bool GameDef::Exists(const Engine::World& world)
{
    const Definitions* definitions = WorldStatic<Definitions>::Find(world);
    return definitions != nullptr && definitions->current != nullptr;
}

} // namespace View::Control
