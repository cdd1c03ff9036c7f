/*
 * Replaces the global operators new and delete with ones built on malloc, aligned_alloc and free.
 * The throwing forms go straight to one of two helpers, which add to the shared counters before
 * they allocate; the nothrow forms reach the same helpers through a wrapper that turns bad_alloc
 * into null. The release forms leave the counters alone, so a measurement is the difference
 * between two reads.
 */
#include "AllocationCounter.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace
{

std::atomic<std::uint64_t> allocations{0};
std::atomic<std::uint64_t> bytes{0};

void* Allocate(std::size_t size)
{
    // Counted before malloc is tried, so a request that fails is in the totals as well. Relaxed
    // order is enough because no other data is published through the counters.
    allocations.fetch_add(1, std::memory_order_relaxed);
    bytes.fetch_add(size, std::memory_order_relaxed);
    // malloc(0) may return null, which would pass for a failure here, so an empty request takes
    // one byte.
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    bytes.fetch_add(size, std::memory_order_relaxed);
    const auto align = static_cast<std::size_t>(alignment);
    // Rounded up to a multiple of the alignment for aligned_alloc: 20 bytes at 32 give (20 + 31) /
    // 32 * 32 = 32. The byte counter keeps the 20 asked for. A size of 0 stays 0 here and takes
    // one whole alignment below.
    const std::size_t rounded = (size + align - 1) / align * align;
    if (void* memory = std::aligned_alloc(align, rounded == 0 ? align : rounded))
        return memory;
    throw std::bad_alloc();
}

// Takes a callable, not a pointer, so that the allocation runs inside the try.
template <typename Allocation> void* NoThrow(Allocation allocate) noexcept
{
    try
    {
        return allocate();
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
}

} // namespace

std::uint64_t Testing::AllocationCount()
{
    return allocations.load(std::memory_order_relaxed);
}

std::uint64_t Testing::AllocatedBytes()
{
    return bytes.load(std::memory_order_relaxed);
}

// Every form of the global operators is replaced, so that memory from one form is never handed to
// another's release (libraries such as the GL driver use the nothrow ones). All of them release
// with free: aligned_alloc memory is released with free too.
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
    return NoThrow([size] { return Allocate(size); });
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return NoThrow([size] { return Allocate(size); });
}
void* operator new(std::size_t size, std::align_val_t alignment)
{
    return AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment)
{
    return AllocateAligned(size, alignment);
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return NoThrow([size, alignment] { return AllocateAligned(size, alignment); });
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return NoThrow([size, alignment] { return AllocateAligned(size, alignment); });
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
// The language calls the nothrow forms of delete when a constructor throws after a nothrow new.
void operator delete(void* memory, const std::nothrow_t&) noexcept
{
    std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept
{
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t) noexcept
{
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept
{
    std::free(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept
{
    std::free(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept
{
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t, const std::nothrow_t&) noexcept
{
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t, const std::nothrow_t&) noexcept
{
    std::free(memory);
}
