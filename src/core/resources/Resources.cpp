/*
 * Finds embedded resources by exact name in a linear scan of the generated table; both lookups
 * return views into its entries, not copies, and Load turns a miss into an exception.
 */
#include "core/resources/Resources.h"

#include "core/resources/EmbeddedResources.h"

#include <span>
#include <stdexcept>
#include <string>

namespace Core::Resources
{

std::optional<std::string_view> Find(std::string_view name)
{
    for (const Embedded::Entry& entry : std::span(Embedded::Entries, Embedded::EntryCount))
        if (entry.name == name)
            return entry.bytes;
    return std::nullopt;
}

std::string_view Load(std::string_view name)
{
    if (auto bytes = Find(name))
        return *bytes;
    throw std::out_of_range("no built-in resource \"" + std::string(name) + "\"");
}

} // namespace Core::Resources
