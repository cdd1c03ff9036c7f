#pragma once

#include <cstddef>

namespace Platform::Testing
{

// Counts the heap allocations made on any thread while counting is on (global operator new is
// replaced in this test program).
void StartCountingAllocations();
std::size_t StopCountingAllocations();

} // namespace Platform::Testing
