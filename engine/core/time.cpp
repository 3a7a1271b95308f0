/*
 * Turns raw frame lengths into clamped, scaled and smoothed time. BeginFrame advances both frame
 * clocks together, BeginFixedStep moves the fixed clock separately, and the remaining queries go
 * to the injected clocks.
 */
#include "engine/core/time.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <ctime>

#include "engine/core/log.h"

namespace engine {

Time::Time(std::shared_ptr<RealClock> realClock, std::shared_ptr<WallClock> wallClock, Logger& log)
    : realClock_(std::move(realClock)), wallClock_(std::move(wallClock)), log_(log) {}

void Time::SetTimeScale(float scale) {
    if (!std::isfinite(scale) || scale < 0.0f) {
        log_.Error(
            fmt::format("Time scale {} refused: it must be a finite number of 0 or more; "
                        "kept {}",
                        scale, timeScale_));
        return;
    }
    timeScale_ = scale;
}

// Rounds down to whole milliseconds: 1.2345 s gives 1234.
std::int64_t Time::TickCountMs() const {
    return static_cast<std::int64_t>(std::floor(realClock_->Now() * 1000.0));
}

std::chrono::seconds Time::LocalUtcOffset() const {
    const std::time_t now = std::chrono::system_clock::to_time_t(wallClock_->Now());
    std::tm local{};
    localtime_r(&now, &local);
    return std::chrono::seconds(local.tm_gmtoff);
}

void Time::BeginFrame(float unscaledDeltaTime) {
    // Tested before clamping, as NaN would pass through the clamp. Scaling comes after it: at
    // scale 2, a 0.5 s frame counts as 1/3 s unscaled and 2/3 s scaled.
    unscaledDeltaTime_ = std::isfinite(unscaledDeltaTime)
                             ? std::clamp(unscaledDeltaTime, 0.0f, kMaximumDeltaTime)
                             : 0.0f;
    deltaTime_ = unscaledDeltaTime_ * timeScale_;
    // The first frame seeds the average, which would otherwise climb from 0. Later, an average of
    // 0.02 and a frame of 0.07 give 0.03.
    smoothDeltaTime_ = frameCount_ == 0
                           ? deltaTime_
                           : smoothDeltaTime_ + (deltaTime_ - smoothDeltaTime_) * kSmoothingWeight;
    unscaledTime_ += unscaledDeltaTime_;
    scaledTime_ += deltaTime_;
    ++frameCount_;
}

void Time::BeginFixedStep() {
    fixedTime_ += kFixedDeltaTime;
}

}  // namespace engine
