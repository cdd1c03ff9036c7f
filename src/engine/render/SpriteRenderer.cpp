/*
 * Derives a sprite's world bounds from its local size and its object's combined scale.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/scene/SceneObject.h"

#include <cmath>

namespace Engine
{

glm::vec2 SpriteRenderer::WorldSize() const
{
    const glm::vec3 scale = Owner().LossyScale();
    // Mirroring does not make a size negative: 3 units at scale -2 measure 6.
    return {std::abs(_size.x * scale.x), std::abs(_size.y * scale.y)};
}

} // namespace Engine
