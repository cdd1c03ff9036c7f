#pragma once

#include "engine/Color.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

// The surface settings of one renderer. Every renderer owns its material, so changing one object's
// colour never changes another's. Colours are named like shader properties: "_Color" is the main
// colour, "_EmissionColor" the glow the backend adds on top.
class Material
{
public:
    static constexpr std::string_view MainColorProperty = "_Color";
    static constexpr std::string_view EmissionColorProperty = "_EmissionColor";

    Material() = default;
    explicit Material(Engine::Color color) : _color(color) {}

    // The main colour ("_Color").
    Engine::Color Color() const { return _color; }
    void SetColor(Engine::Color color) { _color = color; }

    // Any named colour; "_Color" is the main colour. A colour that was never set reads as Clear.
    bool HasColor(std::string_view property) const;
    Engine::Color GetColor(std::string_view property) const;
    void SetColor(std::string_view property, Engine::Color color);

    Engine::Color EmissionColor() const { return GetColor(EmissionColorProperty); }
    void SetEmissionColor(Engine::Color color) { SetColor(EmissionColorProperty, color); }

    // The texture the backend puts on the surface; empty for none.
    const std::string& TextureName() const { return _textureName; }
    void SetTextureName(std::string name) { _textureName = std::move(name); }

private:
    struct NamedColor
    {
        std::string Name;
        Engine::Color Value;
    };

    Engine::Color _color = Colors::White;
    std::vector<NamedColor> _colors;
    std::string _textureName;
};

} // namespace Engine
