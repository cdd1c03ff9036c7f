#pragma once

#include <string>
#include <string_view>

// The number forms of the level pack documents, read and written the same way.
namespace Core::Game::YamlScalars
{

// A YAML floating-point number: decimal or exponent form with an optional sign, or .inf, -.inf,
// .nan in their three spellings. False when the text is not one.
bool ParseDouble(std::string_view text, double& value);

// The shortest text that reads back to exactly the same double (".nan", ".inf", "-.inf" for
// those values), with a point as decimal separator.
std::string FormatDouble(double value);

} // namespace Core::Game::YamlScalars
