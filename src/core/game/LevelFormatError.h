#pragma once

#include <stdexcept>
#include <string>

namespace Core::Game
{

// A level pack document that cannot be read: bad YAML, a value of the wrong type, a missing
// required key, a point with fewer than two numbers, or a document beyond the reader's bounds.
// The message says where (line and column, or the level) and what.
class LevelFormatError : public std::runtime_error
{
public:
    explicit LevelFormatError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace Core::Game
