#include "engine/render/DrawList.h"

#include "engine/World.h"
#include "engine/render/Canvas.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"

namespace Engine
{

void DrawList::Collect(const World& world)
{
    _meshes.clear();
    _sprites.clear();
    _texts.clear();
    _particles.clear();
    const glm::mat4 identity{1.0f};
    for (const auto& root : world.Roots())
        Visit(*root, identity, nullptr);
}

void DrawList::Visit(const SceneObject& object, const glm::mat4& parentModel, const Canvas* canvas)
{
    if (!object.ActiveInHierarchy())
        return;
    const glm::mat4 model = parentModel * object.LocalMatrix();
    for (const auto& component : object.Components())
    {
        if (!component->Enabled())
            continue;
        const Component* c = component.get();
        if (const auto* mesh = dynamic_cast<const MeshRenderer*>(c))
            _meshes.push_back(MeshDraw{mesh, model});
        else if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(c))
            _sprites.push_back(SpriteDraw{sprite, model});
        else if (const auto* own = dynamic_cast<const Canvas*>(c))
            canvas = own;
        else if (const auto* particles = dynamic_cast<const ParticleEmitter*>(c))
            _particles.push_back(ParticleDraw{particles, model});
    }
    // Labels after the object's own canvas is known, whatever the component order.
    for (const auto& component : object.Components())
    {
        const auto* label = dynamic_cast<const TextLabel*>(component.get());
        if (label != nullptr && label->Enabled() && canvas != nullptr)
            _texts.push_back(TextDraw{label, canvas, model});
    }
    for (const auto& child : object.Children())
        Visit(*child, model, canvas);
}

} // namespace Engine
