#pragma once

#include <memory>

namespace Core::Game
{

// Two shared values hold the same content: the same object, both null, or equal values.
template <typename T> bool SameContent(const std::shared_ptr<const T>& a, const std::shared_ptr<const T>& b)
{
    return a == b || (a && b && *a == *b);
}

} // namespace Core::Game
