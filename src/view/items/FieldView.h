#pragma once

#include "engine/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/tween/TweenId.h"

#include <glm/vec3.hpp>

namespace Core::Items
{
class Field;
}

namespace Engine
{
class Renderer;
}

namespace View::Game
{
class ScaleScript;
}

namespace View::Tween
{
class Colorizer;
}

namespace View::Items
{

class NodeView;

// The view of one field, a child of the node view at the field's position. A field is invisible
// while it rests; while the held arc can be pushed into it, it pulses in alpha, size and glow.
class FieldView final : public Engine::Behaviour
{
public:
    explicit FieldView(Engine::SceneObject& owner);

    // Seconds of one swing of the pulse.
    static constexpr float PulseTime = 0.6f;

    void Awake() override;

    // Places the view between its two node views and makes it transparent at once.
    void Init(const Core::Items::Field& field, NodeView& parent, NodeView& connected);
    // True starts the pulse (a pulse already running keeps its size and glow swing); false stops it
    // and fades the field out, back to the size it was placed at.
    void Highlight(bool enable);

    const Core::Items::Field* Field() const { return _field; }
    NodeView* ParentNode() const { return _parentNode; }
    NodeView* ConnectedNode() const { return _connectedNode; }
    Engine::Color FieldColor() const;

private:
    void Pulse(float time);

    Game::ScaleScript* _fieldScale = nullptr;
    Tween::Colorizer* _colorizer = nullptr;
    Engine::Renderer* _renderer = nullptr;
    glm::vec3 _initScale{1.0f};
    Engine::Color _initEmissionColor{0.0f};
    Engine::TweenId _scalePulseId{};
    Engine::TweenId _emissionPulseId{};
    const Core::Items::Field* _field = nullptr;
    NodeView* _parentNode = nullptr;
    NodeView* _connectedNode = nullptr;
};

} // namespace View::Items
