/*
 * Gathers the frame's draws by walking the scene depth first from its roots. Collect empties both
 * passes, then Visit hands the model matrix, the current canvas and the layer down to the
 * children, so the walk never climbs back up to an ancestor.
 */
#include "engine/render/DrawList.h"

#include "engine/World.h"
#include "engine/camera/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"

namespace Engine
{

DrawList::DrawList()
{
    // Each pass sits at its layer's enum value, the index that Visit and Pass use; Collect leaves
    // this field alone.
    _passes[static_cast<std::size_t>(Layer::World)].Layer = Layer::World;
    _passes[static_cast<std::size_t>(Layer::Screen)].Layer = Layer::Screen;
}

void DrawList::Collect(const World& world)
{
    for (DrawPass& pass : _passes)
    {
        pass.Camera = world.CameraFor(pass.Layer);
        // clear keeps the vectors' capacity, which lets the next frame fill them without
        // allocating.
        pass.Meshes.clear();
        pass.Sprites.clear();
        pass.Texts.clear();
        pass.Particles.clear();
    }
    const glm::mat4 identity{1.0f};
    for (const auto& root : world.Roots())
        Visit(*root, identity, nullptr, Layer::World);
}

void DrawList::Visit(const SceneObject& object, const glm::mat4& parentModel, const Canvas* canvas,
                     Layer layer)
{
    // Skips the whole subtree, since nothing below an inactive object is active.
    if (!object.ActiveInHierarchy())
        return;
    // The switch goes one way: below a screen object, a child set to World still lands in the
    // screen pass.
    if (object.Layer() == Layer::Screen)
        layer = Layer::Screen;
    DrawPass& pass = _passes[static_cast<std::size_t>(layer)];
    const glm::mat4 model = parentModel * object.LocalMatrix();
    bool hasLabel = false;
    for (const auto& component : object.Components())
    {
        const Component* c = component.get();
        if (!c->Enabled())
            continue;
        switch (c->Kind())
        {
        case ComponentKind::MeshRenderer:
            pass.Meshes.push_back(MeshDraw{static_cast<const MeshRenderer*>(c), model});
            break;
        case ComponentKind::SpriteRenderer:
            pass.Sprites.push_back(SpriteDraw{static_cast<const SpriteRenderer*>(c), model});
            break;
        // canvas is this call's own copy, so the new value reaches the children but not the
        // siblings. A disabled canvas was skipped above, leaving labels with the outer one.
        case ComponentKind::Canvas:
            canvas = static_cast<const Canvas*>(c);
            break;
        case ComponentKind::ParticleEmitter:
            pass.Particles.push_back(ParticleDraw{static_cast<const ParticleEmitter*>(c), model});
            break;
        case ComponentKind::TextLabel:
            hasLabel = true;
            break;
        default:
            break;
        }
    }
    // Labels after the object's own canvas is known, whatever the component order.
    for (const auto& component : object.Components())
    {
        if (!hasLabel || canvas == nullptr)
            break;
        if (component->Kind() == ComponentKind::TextLabel && component->Enabled())
            pass.Texts.push_back(TextDraw{static_cast<const TextLabel*>(component.get()), canvas, model});
    }
    for (const auto& child : object.Children())
        Visit(*child, model, canvas, layer);
}

} // namespace Engine
