/*
 * Builds the reusable objects of a level: nodes, arcs, fields, lattice parts, the tick and the
 * board that brings them together. MakeTemplates fills one Templates value step by step, and each
 * template holds a builder that runs later, on a new object, to add its meshes, behaviours and
 * children. Node captures Rotor and Mark, and Board captures the struct as filled so far, so a
 * template has to be finished before a later one takes it.
 */
#include "view/scene/Templates.h"

#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "view/control/GameBoardAudio.h"
#include "view/game/GridTransit.h"
#include "view/game/ItemPool.h"
#include "view/game/LatticeView.h"
#include "view/game/PuzzleScale.h"
#include "view/game/PuzzleSpawner.h"
#include "view/game/ScaleScript.h"
#include "view/items/ArcView.h"
#include "view/items/FieldView.h"
#include "view/items/NodeView.h"
#include "view/scene/SceneLook.h"
#include "view/tween/Colorizer.h"
#include "view/tween/NodeTransit.h"

namespace View::Scene
{
namespace
{

// The returned renderer lets a builder go on adjusting the material, as Field does with its
// emission. Where the object also gets a Colorizer, this colour becomes its first primary colour,
// read from the material at set-up.
Engine::MeshRenderer& AddMesh(Engine::SceneObject& object, const char* mesh, Engine::Color color)
{
    auto& renderer = object.AddComponent<Engine::MeshRenderer>(mesh);
    renderer.Material().SetColor(color);
    return renderer;
}

// Each bar is a child of its own because an object carries at most one renderer. The cube mesh is
// one unit across, so the size can go in directly as the local scale.
void AddBar(Engine::SceneObject& parent, const char* name, glm::vec3 centre, glm::vec3 size)
{
    Engine::SceneObject& bar = parent.CreateChild(name);
    bar.SetLocalPosition(centre);
    bar.SetLocalScale(size);
    AddMesh(bar, "Cube", Look::MarkColor);
}

} // namespace

// The builders capture by value, so they stay usable after the local t is gone.
Templates MakeTemplates()
{
    Templates t;

    t.Rotor = Engine::Template("Rotor",
                               [](Engine::SceneObject& rotor)
                               {
                                   AddMesh(rotor, Look::NodeMesh, Engine::Colors::White);
                                   rotor.AddComponent<Tween::Colorizer>();
                               });
    // Set before Node and Board capture the rotor, so that their captures carry the scale too.
    t.Rotor.SetLocalScale(Look::RotorScale);

    // Two bars meeting at a corner: turned 45 degrees about the depth axis the long one rises to the
    // right and the short one to the left, a tick. The corner sits off the middle so that the turned
    // tick is centred on the node's face; the bars stand half out of it.
    t.Mark = Engine::Template(
        "Mark",
        [](Engine::SceneObject& mark)
        {
            constexpr float w = Look::MarkBarWidth;
            // With this corner the turned tick reaches about 0.31 to either side of the middle.
            // The offsets are worked out for the present arm lengths and bar width, so a change to
            // those needs new ones.
            const glm::vec3 corner{-0.187f, -0.063f, 0.0f};
            // The long bar also fills the corner itself: 0.56 long with its middle 0.22 to the
            // right, it runs from 0.06 left of the corner to 0.5 right of it.
            AddBar(mark, "Long", corner + glm::vec3{(Look::MarkLongArm - w * 0.5f) * 0.5f, 0.0f, 0.0f},
                   {Look::MarkLongArm + w * 0.5f, w, Look::MarkBarDepth});
            // The short bar starts at the long one's upper edge, so the two touch without
            // overlapping: 0.19 high with its middle 0.155 up, it runs from 0.06 to 0.25 above the
            // corner.
            AddBar(mark, "Short", corner + glm::vec3{0.0f, (Look::MarkShortArm + w * 0.5f) * 0.5f, 0.0f},
                   {w, Look::MarkShortArm - w * 0.5f, Look::MarkBarDepth});
        });

    t.Node = Engine::Template("Node",
                              [rotor = t.Rotor, mark = t.Mark](Engine::SceneObject& node)
                              {
                                  // The node has no mesh of its own: body and colorizer sit on
                                  // this child, which can turn without turning the node.
                                  Engine::SceneObject& body = node.World().Instantiate(rotor, &node);
                                  node.AddComponent<Game::ScaleScript>();
                                  node.AddComponent<Tween::NodeTransit>();
                                  auto& view = node.AddComponent<Items::NodeView>();
                                  view.Rotor = &body;
                                  // Handed over as a template, not a built object, so a node
                                  // carries no tick until a copy is made.
                                  view.MarkTemplate = mark;
                              });

    t.Arc = Engine::Template("Arc",
                             [](Engine::SceneObject& arc)
                             {
                                 AddMesh(arc, Look::ArcMesh, Engine::Colors::White);
                                 arc.AddComponent<Game::ScaleScript>();
                                 arc.AddComponent<Tween::Colorizer>();
                                 arc.AddComponent<Items::ArcView>();
                             });
    t.Arc.SetLocalScale(Look::ArcScale);

    t.Field = Engine::Template("Field",
                               [](Engine::SceneObject& field)
                               {
                                   auto& renderer = AddMesh(field, Look::FieldMesh, Engine::Colors::White);
                                   renderer.Material().SetEmissionColor(Engine::Colors::Black);
                                   field.AddComponent<Game::ScaleScript>();
                                   field.AddComponent<Tween::Colorizer>();
                                   field.AddComponent<Items::FieldView>();
                               });
    t.Field.SetLocalScale(Look::FieldScale);

    t.GridLine = Engine::Template("GridLine",
                                  [](Engine::SceneObject& line)
                                  {
                                      // No template scale is set for lines, so a copy starts as a
                                      // full unit cube.
                                      AddMesh(line, Look::GridLineMesh, Look::GridLineColor);
                                      line.AddComponent<Tween::Colorizer>();
                                      line.AddComponent<Game::GridTransit>();
                                  });
    t.GridPoint = Engine::Template("GridPoint",
                                   [](Engine::SceneObject& point)
                                   {
                                       AddMesh(point, Look::GridPointMesh, Look::GridPointColor);
                                       point.AddComponent<Tween::Colorizer>();
                                       point.AddComponent<Game::GridTransit>();
                                   });
    t.GridPoint.SetLocalScale(Look::GridPointScale);

    // The board's behaviours find each other when they wake, once the whole copy is built.
    t.Board = Engine::Template("PuzzleGame",
                               [t](Engine::SceneObject& board)
                               {
                                   // The hit box starts with no extent and catches nothing until
                                   // it is given a size.
                                   board.AddComponent<Engine::BoxCollider>(glm::vec3{0.0f}, glm::vec3{0.0f});
                                   board.AddComponent<Game::PuzzleScale>();
                                   auto& pool = board.AddComponent<Game::ItemPool>();
                                   // This t is the builder's own capture, taken while Board was
                                   // still empty, so a board does not hold its own template.
                                   pool.NodeTemplate = t.Node;
                                   pool.ArcTemplate = t.Arc;
                                   pool.FieldTemplate = t.Field;
                                   pool.GridLineTemplate = t.GridLine;
                                   pool.GridPointTemplate = t.GridPoint;
                                   board.AddComponent<Game::PuzzleSpawner>();
                                   board.AddComponent<Control::GameBoardAudio>();
                                   auto& lattice =
                                       board.CreateChild("Lattice").AddComponent<Game::LatticeView>();
                                   lattice.GridPointTemplate = t.GridPoint;
                                   lattice.RotorTemplate = t.Rotor;
                               });
    return t;
}

} // namespace View::Scene
