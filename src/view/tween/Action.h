#pragma once

#include <functional>

namespace View::Tween
{

// What a transition runs when it ends. An empty action does nothing.
using Action = std::function<void()>;

} // namespace View::Tween
