#pragma once

#include <optional>
#include <string_view>

// The text resources built into the game (the files under assets/, embedded at build time).
namespace Core::Resources
{

// The resource's bytes, or nothing when no resource has that name.
std::optional<std::string_view> Find(std::string_view name);
// The resource's bytes; std::out_of_range when no resource has that name.
std::string_view Load(std::string_view name);

} // namespace Core::Resources
