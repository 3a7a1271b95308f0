/*
 * Times a fixed chain of dependent float steps on the steady clock, which changes to the system
 * time cannot disturb.
 */
#include "app/quality/device_rating.h"

#include <chrono>

float WorkloadDeviceRating::RunAndMeasure() {
    constexpr int kOperations = 2'000'000;
    const auto start = std::chrono::steady_clock::now();
    // Volatile, so the optimiser keeps every step of the chain.
    volatile float accumulator = 1.0f;
    for (int i = 0; i < kOperations; ++i) {
        accumulator = accumulator * 1.000001f + 0.000001f;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!(seconds > 0.0)) {
        return 0.0f;
    }
    // For example, 2,000,000 steps in 0.002 seconds are 1e9 steps per second, a score of 1000.
    return static_cast<float>(kOperations / seconds / 1e6);
}
