#pragma once

#include "engine/scene/Template.h"

namespace View::Scene
{

// The template objects of the game scene. Each object of a copy has at most one renderer, which is
// the one the engine's alpha tween starts from.
//
// - Rotor: a node's turning part, the node body with its colorizer; no children of its own, so a
//   mark object made later becomes its first child.
// - Node: the node view (layout, transitions, the view itself) with a copy of Rotor as its first
//   child.
// - Mark: the tick shown on the final node of a level won before.
// - Arc, Field: the arc and field views, one unit long along x.
// - GridLine, GridPoint: the lattice's lines and points.
// - Board: a board object with its behaviours (layout, item pool holding the templates above,
//   spawner, audio forwarder), its hit box and a "Lattice" child.
struct Templates
{
    Engine::Template Rotor;
    Engine::Template Mark;
    Engine::Template Node;
    Engine::Template Arc;
    Engine::Template Field;
    Engine::Template GridLine;
    Engine::Template GridPoint;
    Engine::Template Board;
};

Templates MakeTemplates();

} // namespace View::Scene
