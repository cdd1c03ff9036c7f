/*
 * Checks a table that gives each distinct key, a fixed number of 64-bit words, an index counted up
 * from 0 in order of first arrival. Insert returns the index and tells through its second argument
 * whether the key was new; Find answers NoIndex for a key that never arrived.
 */
#include "tools/levels/StateTable.h"

#include <array>
#include <cstdint>
#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

namespace
{

using Tools::Levels::StateTable;

TEST(StateTable, HandsOutIndicesInTheOrderKeysFirstArrive)
{
    StateTable table(2);
    bool inserted = false;
    EXPECT_EQ(table.Insert(std::array<std::uint64_t, 2>{1, 2}, inserted), 0u);
    EXPECT_TRUE(inserted);
    EXPECT_EQ(table.Insert(std::array<std::uint64_t, 2>{2, 1}, inserted), 1u);
    EXPECT_TRUE(inserted);
    EXPECT_EQ(table.Insert(std::array<std::uint64_t, 2>{1, 2}, inserted), 0u);
    EXPECT_FALSE(inserted);
    EXPECT_EQ(table.Size(), 2u);
    EXPECT_EQ(table.Find(std::array<std::uint64_t, 2>{2, 1}), 1u);
    EXPECT_EQ(table.Find(std::array<std::uint64_t, 2>{2, 2}), StateTable::NoIndex);
}

TEST(StateTable, KeepsEveryKeyAcrossGrowth)
{
    StateTable table(3);
    constexpr std::uint64_t Count = 5000; // well past the first table size
    bool inserted = false;
    // Key 3, for example, is {3, 21, 0}. No key repeats, so each index must equal the loop
    // counter.
    for (std::uint64_t i = 0; i < Count; ++i)
        ASSERT_EQ(table.Insert(std::array<std::uint64_t, 3>{i, i * 7, 0}, inserted), i);
    for (std::uint64_t i = 0; i < Count; ++i)
    {
        ASSERT_EQ(table.Find(std::array<std::uint64_t, 3>{i, i * 7, 0}), i);
        ASSERT_EQ(table.Key(static_cast<std::uint32_t>(i))[1], i * 7);
    }
    // Differs from the stored key {1, 7, 0} in its last word alone.
    EXPECT_EQ(table.Find(std::array<std::uint64_t, 3>{1, 7, 1}), StateTable::NoIndex);
}

TEST(StateTable, RefusesKeysOfTheWrongWidth)
{
    StateTable table(2);
    bool inserted = false;
    EXPECT_THROW(table.Insert(std::array<std::uint64_t, 1>{1}, inserted), std::invalid_argument);
    EXPECT_THROW(StateTable(0), std::invalid_argument);
}

} // namespace
