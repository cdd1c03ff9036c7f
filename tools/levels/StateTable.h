#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace Tools::Levels
{

// A set of fixed-width keys (a few 64-bit words each) that hands out dense indices in the order
// the keys were first added. The solver stores one key per board state: keys live in one flat
// array and an open-addressing table of indices finds them, so a search of a few hundred
// thousand states costs a few megabytes and no allocation per state.
class StateTable
{
public:
    static constexpr std::uint32_t NoIndex = 0xFFFFFFFFu;

    explicit StateTable(std::size_t wordsPerKey);

    std::size_t WordsPerKey() const { return _wordsPerKey; }
    std::size_t Size() const { return _count; }

    // The index of key; a new key gets the next index and inserted is set to true.
    std::uint32_t Insert(std::span<const std::uint64_t> key, bool& inserted);
    // The index of key, or NoIndex.
    std::uint32_t Find(std::span<const std::uint64_t> key) const;
    // The key stored under index.
    std::span<const std::uint64_t> Key(std::uint32_t index) const;

private:
    std::uint64_t Hash(std::span<const std::uint64_t> key) const;
    bool Matches(std::uint32_t index, std::span<const std::uint64_t> key) const;
    void Grow();

    std::size_t _wordsPerKey;
    std::size_t _count = 0;
    std::vector<std::uint64_t> _keys;
    // Index + 1 per slot, 0 for an empty slot; the size is a power of two.
    std::vector<std::uint32_t> _slots;
};

} // namespace Tools::Levels
