/*
 * Replaces the program's global operator new and delete, so each plain allocation passes through
 * Allocate, which updates two shared atomics. A probe holds no state of its own: its constructor
 * zeroes those atomics, so a second probe restarts the first one's figures.
 */
#include "allocation_probe.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::size_t> allocations{0};
std::atomic<std::size_t> largest{0};

void* Allocate(std::size_t n)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    std::size_t seen = largest.load(std::memory_order_relaxed);
    // A failed exchange reloads seen, so the loop ends once another thread has stored a larger
    // size.
    while (n > seen && !largest.compare_exchange_weak(seen, n, std::memory_order_relaxed)) {
    }
    // malloc(0) may return null, which would pass for exhausted memory.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}

}  // namespace

TAllocationProbe::TAllocationProbe()
{
    allocations = 0;
    largest = 0;
}

std::size_t TAllocationProbe::Count() const { return allocations; }

std::size_t TAllocationProbe::Largest() const { return largest; }

void* operator new(std::size_t n) { return Allocate(n); }
void* operator new[](std::size_t n) { return Allocate(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
