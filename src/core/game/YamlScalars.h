#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The scalar forms of the level pack documents, read and written the same way: numbers and the
// UTF-8 of texts.
namespace Core::Game::YamlScalars
{

// The code point of the UTF-8 sequence that starts at text[at] and the sequence's length; length
// 0 for a broken sequence (overlong forms, surrogates and anything past U+10FFFF included).
struct CodePoint
{
    std::uint32_t code;
    std::size_t length;
};
CodePoint DecodeUtf8(std::string_view text, std::size_t at);

// Whether the text is well-formed UTF-8.
bool IsUtf8(std::string_view text);

// A YAML floating-point number: decimal or exponent form with an optional sign, or .inf, -.inf,
// .nan in their three spellings. False when the text is not one.
bool ParseDouble(std::string_view text, double& value);

// The shortest text that reads back to exactly the same double (".nan", ".inf", "-.inf" for
// those values), with a point as decimal separator.
std::string FormatDouble(double value);

} // namespace Core::Game::YamlScalars
