#pragma once

#include "engine/Color.h"
#include "engine/render/TextAlignment.h"
#include "engine/scene/Component.h"

#include <glm/vec2.hpp>
#include <string>
#include <utility>

namespace Engine
{

// Text on a canvas (the nearest Canvas on this object or its ancestors). The label's box is Size
// canvas pixels, centred on its object; the text sits in it by Alignment. Line breaks ("\n") start
// new lines, which line up on the side the alignment names (left, centre or right).
class TextLabel : public Component
{
public:
    explicit TextLabel(SceneObject& owner, std::string text = {})
        : Component(owner, ComponentKind::TextLabel), _text(std::move(text))
    {
    }

    const std::string& Text() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }

    int FontSize() const { return _fontSize; }
    void SetFontSize(int size) { _fontSize = size; }
    Engine::Color Color() const { return _color; }
    void SetColor(Engine::Color color) { _color = color; }
    TextAlignment Alignment() const { return _alignment; }
    void SetAlignment(TextAlignment alignment) { _alignment = alignment; }
    glm::vec2 Size() const { return _size; }
    void SetSize(glm::vec2 size) { _size = size; }

private:
    std::string _text;
    int _fontSize = 14;
    Engine::Color _color = Colors::Black;
    TextAlignment _alignment = TextAlignment::MiddleCenter;
    glm::vec2 _size{160.0f, 30.0f};
};

} // namespace Engine
