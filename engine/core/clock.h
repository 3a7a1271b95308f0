#pragma once

#include <chrono>
#include <functional>

#include "engine/core/signal.h"

namespace engine {

// Real time in seconds since start-up. The Runtime reads it; tests inject a manual one.
class RealClock {
public:
    virtual ~RealClock() = default;
    virtual double Now() const = 0;
};

class SteadyRealClock final : public RealClock {
public:
    double Now() const override;

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// Real time that moves only when told to. Advanced fires after the time has moved, so the
// Runtime can deliver real-time deadlines that fell due without any frame running.
class ManualRealClock final : public RealClock {
public:
    double Now() const override { return now_; }
    void Advance(double seconds);

    Signal<> Advanced;

private:
    double now_ = 0.0;
};

// The wall clock (UTC); local time is derived from it with the machine's zone.
class WallClock {
public:
    virtual ~WallClock() = default;
    virtual std::chrono::system_clock::time_point Now() const = 0;
};

class SystemWallClock final : public WallClock {
public:
    std::chrono::system_clock::time_point Now() const override {
        return std::chrono::system_clock::now();
    }
};

class ManualWallClock final : public WallClock {
public:
    explicit ManualWallClock(std::chrono::system_clock::time_point start = {}) : now_(start) {}
    std::chrono::system_clock::time_point Now() const override { return now_; }
    void Set(std::chrono::system_clock::time_point now) { now_ = now; }
    void Advance(std::chrono::system_clock::duration by) { now_ += by; }

private:
    std::chrono::system_clock::time_point now_;
};

}  // namespace engine
