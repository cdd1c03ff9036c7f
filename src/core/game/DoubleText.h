#pragma once

#include <string>
#include <string_view>

// Doubles to and from text without std::from_chars / std::to_chars for floating point, for standard
// libraries that lack them (the browser build's). The results are those of the standard functions
// in their general form: the same texts accepted, the same shortest round-trip text written.
namespace Core::Game::DoubleText
{

// Whole text as std::from_chars(general) reads it: an optional '-', digits with an optional point,
// an optional exponent; or "inf", "infinity", "nan" in any case. False for anything else and for a
// value out of the range of double (`value` is then left alone).
bool Parse(std::string_view text, double& value);

// The shortest text that reads back to `value`, fixed or exponent form, whichever is shorter (fixed
// on a tie), as std::to_chars(value) writes it. Finite values only.
std::string Format(double value);

} // namespace Core::Game::DoubleText
