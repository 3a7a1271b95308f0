/*
 * Replaces the global allocation operators so that a benchmark can count heap allocations. The
 * forms of new defined here all end in CountedAllocate, which adds one and calls malloc; the
 * deletes go straight to free and leave the count alone, so it is a running total, not the number
 * of live blocks.
 */
#include "bench/allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long> allocations{0};

}  // namespace

long bench::AllocationCount() {
    return allocations.load(std::memory_order_relaxed);
}

void* bench::CountedAllocate(unsigned long size) {
    // Relaxed order is enough, as the counter guards no other data.
    allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc may return null for zero bytes, which operator new would take for a failure.
    return std::malloc(size == 0 ? 1 : size);
}

void bench::CountedFree(void* memory) {
    std::free(memory);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return bench::CountedAllocate(size);
}

void* operator new(std::size_t size) {
    // Going through the nothrow form counts each request once.
    if (void* memory = operator new(size, std::nothrow)) {
        return memory;
    }
    throw std::bad_alloc();
}

void* operator new[](std::size_t size) {
    return operator new(size);
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
