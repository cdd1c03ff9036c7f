#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <tsl/ordered_set.h>
#include <vector>

namespace Core::Items
{

// Hashes an item by its address; also accepts a const pointer for lookups. Addresses of items
// share their low bits (alignment), so they are mixed before the set masks them into buckets.
template <typename T> struct IdentityHash
{
    using is_transparent = void;
    std::size_t operator()(const T* item) const
    {
        std::uint64_t h =
            static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(item)) * 0x9E3779B97F4A7C15ull;
        return static_cast<std::size_t>(h ^ (h >> 32));
    }
};

template <typename T> struct IdentityEqual
{
    using is_transparent = void;
    bool operator()(const T* a, const T* b) const { return a == b; }
};

// A set of board items that enumerates its members in the order they were added, keyed by
// identity. Within one board every node position, field PointDir and occupied field is held by
// exactly one item, so identity picks out the same members as the items' value equality; unlike
// value keys it stays stable while arcs move (an arc's hash follows its field, and a held arc
// "equals" every arc) and keeps items of another board out. The members lie in a vector
// (values_container()), so a set can be handed on as a span.
template <typename T>
using ItemSet = tsl::ordered_set<T*, IdentityHash<T>, IdentityEqual<T>, std::allocator<T*>, std::vector<T*>>;

} // namespace Core::Items
