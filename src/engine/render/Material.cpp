/*
 * Keeps the main colour in its own field and the other named colours in a list searched from the
 * front, so each function tests for MainColorProperty first.
 */
#include "engine/render/Material.h"

#include <algorithm>

namespace Engine
{

bool Material::HasColor(std::string_view property) const
{
    return property == MainColorProperty ||
           std::any_of(_colors.begin(), _colors.end(),
                       [property](const NamedColor& entry) { return entry.Name == property; });
}

Color Material::GetColor(std::string_view property) const
{
    if (property == MainColorProperty)
        return _color;
    for (const NamedColor& entry : _colors)
    {
        if (entry.Name == property)
            return entry.Value;
    }
    return Colors::Clear;
}

void Material::SetColor(std::string_view property, Engine::Color color)
{
    if (property == MainColorProperty)
    {
        _color = color;
        return;
    }
    for (NamedColor& entry : _colors)
    {
        if (entry.Name == property)
        {
            entry.Value = color;
            return;
        }
    }
    // Reached only when the name is not listed yet, which keeps one entry per name.
    _colors.push_back(NamedColor{std::string(property), color});
}

} // namespace Engine
