#pragma once

#include <cstddef>
#include <string_view>

// The table that the build generates from the embedded files.
namespace Core::Resources::Embedded
{

struct Entry
{
    std::string_view name;
    std::string_view bytes;
};

extern const Entry Entries[];
extern const std::size_t EntryCount;

} // namespace Core::Resources::Embedded
