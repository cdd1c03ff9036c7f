#pragma once

namespace Engine
{
class SceneObject;
}

// How alpha tweens see an object's colour.
namespace Engine::TweenAlpha
{

// The alpha of the object's own material (1 when it has no renderer).
float Read(const SceneObject& object);
// Sets the alpha of every material of the object and its descendants, keeping their other channels.
void Write(SceneObject& object, float alpha);

} // namespace Engine::TweenAlpha
