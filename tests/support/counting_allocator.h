#pragma once

// For a test program that links tests/support/counting_allocator.cpp into its sources: every
// allocation made through operator new is counted.
namespace testing_support {

long AllocationCount();

}  // namespace testing_support
