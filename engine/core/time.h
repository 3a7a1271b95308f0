#pragma once

#include <chrono>
#include <cstdint>
#include <memory>

#include "engine/core/clock.h"

namespace engine {

class Logger;

// The frame clocks. Scaled time is unscaled frame time times TimeScale (0 freezes it); real
// time comes from the injected RealClock and moves even when no frame runs.
class Time {
public:
    static constexpr float kFixedDeltaTime = 0.02f;
    // A frame longer than this (a stall, a breakpoint) is counted as this long; a frame length
    // that is not a finite number counts as 0.
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;
    // At most this many fixed steps run in one frame (1 s of scaled time); scaled time beyond
    // them is dropped, so under a large time scale the world slows instead of the frame stalling.
    static constexpr int kMaximumFixedStepsPerFrame = 50;
    // Weight of the newest frame in SmoothDeltaTime, an exponential moving average of DeltaTime.
    static constexpr float kSmoothingWeight = 0.2f;

    Time(std::shared_ptr<RealClock> realClock, std::shared_ptr<WallClock> wallClock, Logger& log);

    float DeltaTime() const { return deltaTime_; }
    float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
    float SmoothDeltaTime() const { return smoothDeltaTime_; }
    float FixedDeltaTime() const { return kFixedDeltaTime; }
    // Scaled seconds since start-up, advanced once a frame.
    double ScaledTime() const { return scaledTime_; }
    double UnscaledTime() const { return unscaledTime_; }
    double FixedTime() const { return fixedTime_; }
    double RealtimeSinceStartup() const { return realClock_->Now(); }
    std::int64_t FrameCount() const { return frameCount_; }
    // Real milliseconds since start-up.
    std::int64_t TickCountMs() const;

    float TimeScale() const { return timeScale_; }
    // A finite scale of 0 or more; anything else is refused with an error line and the old
    // scale is kept.
    void SetTimeScale(float scale);

    std::chrono::system_clock::time_point UtcNow() const { return wallClock_->Now(); }
    // Offset of local time from UTC now, from the machine's time zone.
    std::chrono::seconds LocalUtcOffset() const;
    std::chrono::system_clock::time_point LocalNow() const { return UtcNow() + LocalUtcOffset(); }

    RealClock& Real() const { return *realClock_; }

    // Called by the Runtime.
    void BeginFrame(float unscaledDeltaTime);
    void BeginFixedStep();

private:
    std::shared_ptr<RealClock> realClock_;
    std::shared_ptr<WallClock> wallClock_;
    Logger& log_;
    float timeScale_ = 1.0f;
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    float smoothDeltaTime_ = 0.0f;
    double scaledTime_ = 0.0;
    double unscaledTime_ = 0.0;
    double fixedTime_ = 0.0;
    std::int64_t frameCount_ = 0;
};

}  // namespace engine
