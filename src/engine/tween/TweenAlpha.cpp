#include "engine/tween/TweenAlpha.h"

#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"

namespace Engine::TweenAlpha
{
namespace
{

void SetOwnAlpha(const SceneObject& object, float alpha)
{
    if (Renderer* renderer = object.Renderer())
    {
        Material& material = renderer->Material();
        Color color = material.Color();
        color.a = alpha;
        material.SetColor(color);
    }
}

} // namespace

float Read(const SceneObject& object)
{
    const Renderer* renderer = object.Renderer();
    return renderer != nullptr ? renderer->Material().Color().a : 1.0f;
}

void Write(SceneObject& object, float alpha)
{
    SetOwnAlpha(object, alpha);
    // Most faded trees are an object and a few childless parts: those are done here, without a call
    // for each.
    for (const auto& child : object.Children())
    {
        SetOwnAlpha(*child, alpha);
        for (const auto& grandchild : child->Children())
            Write(*grandchild, alpha);
    }
}

} // namespace Engine::TweenAlpha
