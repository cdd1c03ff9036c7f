/*
 * Converts grid positions and lengths into local transforms, with SetNode handling nodes and
 * SetSpan doing the shared work for fields and arcs. Each placement first looks up the board's
 * PuzzleScale, and Scaling and NodeScaling fall back to the game definitions when there is none.
 * The resulting half length is kept for Length, which ArcView uses as its lift height.
 */
#include "view/game/ScaleScript.h"

#include "core/data/DirectionExtensions.h"
#include "core/items/Arc.h"
#include "core/items/Field.h"
#include "core/items/Node.h"
#include "engine/Log.h"
#include "engine/scene/SceneObject.h"
#include "view/control/GameDef.h"
#include "view/game/PuzzleScale.h"

#include <glm/gtc/quaternion.hpp>

namespace View::Game
{

ScaleScript::ScaleScript(Engine::SceneObject& owner) : Behaviour(owner) {}

void ScaleScript::FindPuzzleScale()
{
    _puzzleScale = Owner().GetComponentInParent<PuzzleScale>();
    if (_puzzleScale == nullptr)
        Engine::Log::Warning("ScaleScript: \"" + Owner().Name() +
                             "\" is not on a board; it is placed as on an unscaled board");
}

// The board's layout reads the definitions too; without a board the definitions still give the
// grid step.
float ScaleScript::Scaling() const
{
    return _puzzleScale != nullptr ? _puzzleScale->Scaling() : Control::GameDef::Get(World()).Scaling;
}

float ScaleScript::NodeScaling() const
{
    return _puzzleScale != nullptr ? _puzzleScale->NodeScaling() : Control::GameDef::Get(World()).NodeScaling;
}

void ScaleScript::SetNode(const Core::Items::Node& node)
{
    FindPuzzleScale();
    Engine::SceneObject& view = Owner();
    view.SetLocalPosition(node.Position().ToVector3() * Scaling());
    view.SetLocalScale(glm::vec3(1.0f) * NodeScaling());
    view.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    _length = 0.0f;
}

void ScaleScript::SetField(const Core::Items::Field& field)
{
    SetSpan(field.Direction(), field.Length());
}

void ScaleScript::SetArc(const Core::Items::Arc& arc)
{
    SetSpan(arc.Direction(), arc.Length());
}

void ScaleScript::SetSpan(Core::Data::Direction direction, std::int32_t length)
{
    FindPuzzleScale();
    Engine::SceneObject& view = Owner();
    const float scaling = Scaling();
    const float steps = static_cast<float>(length);
    const glm::vec3 boardScale =
        _puzzleScale != nullptr ? _puzzleScale->Owner().LocalScale() : glm::vec3(1.0f);

    view.SetLocalPosition(Core::Data::DirectionExtensions::Vector(direction) * steps / 2.0f * scaling);
    // Multiplies the scale the view already has, so each call stretches it further. With length 2,
    // Scaling 1.5 and NodeScaling 1, the gap is 3 - 1 = 2 and the centre lies 1.5 from the node.
    // Attaching with world placement kept divides the board's scale out of the local scale;
    // boardScale puts it back.
    view.SetLocalScale(view.LocalScale() * glm::vec3(steps * scaling - NodeScaling(), 1.0f, 1.0f) *
                       boardScale);
    view.SetLocalRotation(Core::Data::DirectionExtensions::Rotation(direction));
    _length = steps * 0.5f * scaling;
}

} // namespace View::Game
