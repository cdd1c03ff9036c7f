#include "view/scene/Templates.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "view/scene/SceneLook.h"

namespace View::Scene
{
namespace
{

Engine::MeshRenderer& AddMesh(Engine::SceneObject& object, const char* mesh, Engine::Color color)
{
    auto& renderer = object.AddComponent<Engine::MeshRenderer>(mesh);
    renderer.Material().SetColor(color);
    return renderer;
}

void AddBar(Engine::SceneObject& parent, const char* name, glm::vec3 centre, glm::vec3 size)
{
    Engine::SceneObject& bar = parent.CreateChild(name);
    bar.SetLocalPosition(centre);
    bar.SetLocalScale(size);
    AddMesh(bar, "Cube", Look::MarkColor);
}

} // namespace

Templates MakeTemplates()
{
    Templates t;

    t.Rotor = Engine::Template("Rotor", [](Engine::SceneObject& rotor) { AddMesh(rotor, Look::NodeMesh, Engine::Colors::White); });
    t.Rotor.SetLocalScale(Look::RotorScale);

    // Two bars meeting at a corner: turned 45 degrees about the depth axis the long one rises to the
    // right and the short one to the left, a tick. The corner sits off the middle so that the turned
    // tick is centred on the node's face; the bars stand half out of it.
    t.Mark = Engine::Template(
        "Mark",
        [](Engine::SceneObject& mark)
        {
            constexpr float w = Look::MarkBarWidth;
            const glm::vec3 corner{-0.187f, -0.063f, 0.0f};
            AddBar(mark, "Long", corner + glm::vec3{(Look::MarkLongArm - w * 0.5f) * 0.5f, 0.0f, 0.0f},
                   {Look::MarkLongArm + w * 0.5f, w, Look::MarkBarDepth});
            AddBar(mark, "Short", corner + glm::vec3{0.0f, (Look::MarkShortArm + w * 0.5f) * 0.5f, 0.0f},
                   {w, Look::MarkShortArm - w * 0.5f, Look::MarkBarDepth});
        });

    t.Node = Engine::Template("Node",
                              [rotor = t.Rotor](Engine::SceneObject& node)
                              { node.World().Instantiate(rotor, &node); });

    t.Arc = Engine::Template("Arc", [](Engine::SceneObject& arc) { AddMesh(arc, Look::ArcMesh, Engine::Colors::White); });
    t.Arc.SetLocalScale(Look::ArcScale);

    t.Field = Engine::Template("Field",
                               [](Engine::SceneObject& field)
                               {
                                   auto& renderer = AddMesh(field, Look::FieldMesh, Engine::Colors::White);
                                   renderer.Material().SetEmissionColor(Engine::Colors::Black);
                               });
    t.Field.SetLocalScale(Look::FieldScale);

    t.GridLine = Engine::Template("GridLine", [](Engine::SceneObject& line)
                                  { AddMesh(line, Look::GridLineMesh, Look::GridLineColor); });
    t.GridPoint = Engine::Template("GridPoint", [](Engine::SceneObject& point)
                                   { AddMesh(point, Look::GridPointMesh, Look::GridPointColor); });
    t.GridPoint.SetLocalScale(Look::GridPointScale);

    t.Board = Engine::Template("PuzzleGame", [](Engine::SceneObject& board) { board.CreateChild("Lattice"); });
    return t;
}

} // namespace View::Scene
