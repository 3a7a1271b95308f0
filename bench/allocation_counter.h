#pragma once

namespace bench {

// The number of allocations made through operator new since the program started. Only programs
// that link allocation_counter.cpp count; it replaces the global operator new.
long AllocationCount();

// malloc and free that count, for libraries that take an allocator of their own.
void* CountedAllocate(unsigned long size);
void CountedFree(void* memory);

}  // namespace bench
