/*
 * Keeps distinct keys back to back in one array and finds them by linear probing over slots.
 * Lookup and insertion walk the same path from a key's hash, so they agree on where it lives.
 * Insertion grows the table before it probes, which leaves at least half the slots empty and lets
 * every probe end.
 */
#include "tools/levels/StateTable.h"

#include <algorithm>
#include <stdexcept>

namespace Tools::Levels
{

namespace
{
// Must be a power of two, because probes wrap with size - 1 as a bit mask; doubling keeps it so.
constexpr std::size_t InitialSlots = 1024;

std::uint64_t Mix(std::uint64_t x)
{
    x ^= x >> 30;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 27;
    x *= 0x94D049BB133111EBull;
    x ^= x >> 31;
    return x;
}
} // namespace

StateTable::StateTable(std::size_t wordsPerKey) : _wordsPerKey(wordsPerKey), _slots(InitialSlots, 0)
{
    if (wordsPerKey == 0)
        throw std::invalid_argument("a state key needs at least one word");
}

std::uint64_t StateTable::Hash(std::span<const std::uint64_t> key) const
{
    std::uint64_t h = 0x9E3779B97F4A7C15ull;
    for (std::uint64_t word : key)
        h = Mix(h ^ word) + 0x9E3779B97F4A7C15ull;
    return h;
}

bool StateTable::Matches(std::uint32_t index, std::span<const std::uint64_t> key) const
{
    // A key of another width compares unequal, so Find answers NoIndex for it instead of throwing.
    std::span<const std::uint64_t> stored = Key(index);
    return std::equal(stored.begin(), stored.end(), key.begin(), key.end());
}

std::uint32_t StateTable::Find(std::span<const std::uint64_t> key) const
{
    std::size_t mask = _slots.size() - 1;
    for (std::size_t slot = Hash(key) & mask;; slot = (slot + 1) & mask)
    {
        std::uint32_t entry = _slots[slot];
        if (entry == 0)
            return NoIndex;
        if (Matches(entry - 1, key))
            return entry - 1;
    }
}

std::uint32_t StateTable::Insert(std::span<const std::uint64_t> key, bool& inserted)
{
    if (key.size() != _wordsPerKey)
        throw std::invalid_argument("state key of the wrong width");
    // With 1024 slots, 512 keys fit; the next call sees 513 * 2 > 1024 and doubles. Growing moves
    // entries, so it must come before the slot is chosen.
    if ((_count + 1) * 2 > _slots.size())
        Grow();
    std::size_t mask = _slots.size() - 1;
    for (std::size_t slot = Hash(key) & mask;; slot = (slot + 1) & mask)
    {
        std::uint32_t entry = _slots[slot];
        if (entry == 0)
        {
            // Keeps both the index and its slot value, index + 1, below NoIndex.
            if (_count >= NoIndex - 1)
                throw std::length_error("too many states");
            _keys.insert(_keys.end(), key.begin(), key.end());
            auto index = static_cast<std::uint32_t>(_count++);
            _slots[slot] = index + 1;
            inserted = true;
            return index;
        }
        if (Matches(entry - 1, key))
        {
            inserted = false;
            return entry - 1;
        }
    }
}

std::span<const std::uint64_t> StateTable::Key(std::uint32_t index) const
{
    // The view points into _keys, so adding a key may invalidate it; index must be below Size().
    return std::span<const std::uint64_t>(_keys).subspan(index * _wordsPerKey, _wordsPerKey);
}

void StateTable::Grow()
{
    std::vector<std::uint32_t> slots(_slots.size() * 2, 0);
    std::size_t mask = slots.size() - 1;
    // Stored keys are distinct, so the first empty slot serves without comparing keys.
    for (std::uint32_t index = 0; index < _count; ++index)
    {
        std::size_t slot = Hash(Key(index)) & mask;
        while (slots[slot] != 0)
            slot = (slot + 1) & mask;
        slots[slot] = index + 1;
    }
    _slots = std::move(slots);
}

} // namespace Tools::Levels
