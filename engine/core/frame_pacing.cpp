/*
 * Checks and stores the two pacing settings, raising a version with each accepted change, and
 * works out how much of a frame's time is left to wait.
 */
#include "engine/core/frame_pacing.h"

#include <fmt/format.h>

#include <array>

#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace engine {

FramePacing::FramePacing(Runtime& runtime) : log_(runtime.Log()) {}

void FramePacing::SetTargetFrameRate(int framesPerSecond) {
    if (framesPerSecond != -1 && (framesPerSecond < 1 || framesPerSecond > 1000)) {
        log_.Error(fmt::format(
            "Target frame rate {} refused: it is -1 or from 1 to 1000 frames per second",
            framesPerSecond));
        return;
    }
    // Setting the value already held still raises the version.
    targetFrameRate_ = framesPerSecond;
    ++version_;
}

void FramePacing::SetVSyncCount(int count) {
    if (count < 0 || count > 4) {
        log_.Error(fmt::format("Vertical sync count {} refused: it is 0 to 4", count));
        return;
    }
    vSyncCount_ = count;
    ++version_;
}

std::chrono::duration<double> FramePacing::RemainingWait(
    std::chrono::duration<double> elapsed) const {
    // Leaves early for -1, which would otherwise give a negative frame length.
    if (targetFrameRate_ <= 0) {
        return std::chrono::duration<double>::zero();
    }
    // At 50 frames per second a frame lasts 0.02 s: 0.015 s elapsed leaves 0.005 s, and 0.03 s
    // leaves zero, never a negative wait.
    const std::chrono::duration<double> frame(1.0 / targetFrameRate_);
    return elapsed < frame ? frame - elapsed : std::chrono::duration<double>::zero();
}

int QualityMultisampleCount(int levelIndex) {
    constexpr std::array<int, 4> kSamples{0, 0, 2, 4};
    // The sign is tested before the cast, which would turn -1 into a huge index.
    return levelIndex >= 0 && levelIndex < static_cast<int>(kSamples.size())
               ? kSamples[static_cast<std::size_t>(levelIndex)]
               : 0;
}

}  // namespace engine
