#include "engine/tween/TweenAlpha.h"

#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"

namespace Engine::TweenAlpha
{

float Read(const SceneObject& object)
{
    const Renderer* renderer = object.Renderer();
    return renderer != nullptr ? renderer->Material().Color().a : 1.0f;
}

void Write(SceneObject& object, float alpha)
{
    if (Renderer* renderer = object.Renderer())
    {
        Material& material = renderer->Material();
        Color color = material.Color();
        color.a = alpha;
        material.SetColor(color);
    }
    for (const auto& child : object.Children())
        Write(*child, alpha);
}

} // namespace Engine::TweenAlpha
