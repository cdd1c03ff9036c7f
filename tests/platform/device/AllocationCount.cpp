/*
 * Replaces the global operator new and delete with versions built on malloc and free, and tallies
 * requests while a flag is on. The forms of new end in Allocate, which reads the flag, raises the
 * tally and gets the memory; the forms of delete go straight to free. A test calls
 * StartCountingAllocations, runs the code it measures, then takes the tally from
 * StopCountingAllocations.
 */
#include "AllocationCount.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace
{
std::atomic<bool> counting{false};
std::atomic<std::size_t> allocations{0};

void* Allocate(std::size_t size)
{
    if (counting.load(std::memory_order_relaxed))
    {
        allocations.fetch_add(1, std::memory_order_relaxed);
    }
    // malloc may return null for size 0, which would look like a failure here, so one byte is
    // requested instead.
    if (void* memory = std::malloc(size == 0 ? 1 : size))
    {
        return memory;
    }
    throw std::bad_alloc();
}
} // namespace

// Every form of the global operators is replaced, so that memory from one form is never handed to
// another's release (libraries such as LLVM use the nothrow ones).
void* operator new(std::size_t size)
{
    return Allocate(size);
}
void* operator new[](std::size_t size)
{
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    try
    {
        return Allocate(size);
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept
{
    return operator new(size, tag);
}
void operator delete(void* memory) noexcept
{
    std::free(memory);
}
void operator delete[](void* memory) noexcept
{
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept
{
    std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept
{
    std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept
{
    std::free(memory);
}

namespace Platform::Testing
{

void StartCountingAllocations()
{
    allocations.store(0);
    counting.store(true);
}

std::size_t StopCountingAllocations()
{
    counting.store(false);
    return allocations.load();
}

} // namespace Platform::Testing
