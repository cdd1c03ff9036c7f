#pragma once

#include "engine/World.h"
#include "engine/WorldSystem.h"

#include <stdexcept>
#include <string>

namespace View::Control
{

// The few values the game keeps once for the whole scene (the definitions object, the camera's
// running zoom, ...) live per world, so that every world of a process, and every test, has its own.
// Stored holds one value of type T for a world; Of(world) makes it on first use.
template <typename T> class WorldStatic final : public Engine::WorldSystem
{
public:
    explicit WorldStatic(Engine::World& world) : WorldSystem(world) {}

    static T& Of(Engine::World& world) { return world.AddSystem<WorldStatic<T>>()._value; }
    // The value when the world has one, else nullptr; makes nothing.
    static T* Find(const Engine::World& world)
    {
        auto* stored = world.GetSystem<WorldStatic<T>>();
        return stored == nullptr ? nullptr : &stored->_value;
    }

private:
    T _value{};
};

} // namespace View::Control
