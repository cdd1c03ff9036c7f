#pragma once

#include <cstdint>

// Counts the heap allocations of the whole program, on every thread: a program that links the
// allocation counter has the global operator new replaced by a counting one. Read the count before
// and after the code under measurement.
namespace Testing
{

std::uint64_t AllocationCount();
// Bytes asked for by those allocations, in all (what was freed again included).
std::uint64_t AllocatedBytes();

} // namespace Testing
