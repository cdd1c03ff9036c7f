#pragma once

#include <cstdint>

// Counts heap allocations of the whole benchmark program (global operator new is replaced in
// AllocationCounter.cpp). Read the count before and after the code under measurement.
namespace Bench
{

std::uint64_t AllocationCount();

} // namespace Bench
