#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

class Logger;
class Time;

using TimerId = std::uint64_t;

// Main-thread one-shot timers on scaled time, on real time, and for the next pump. Callbacks
// always run from a pump, never inside the call that schedules them; one that throws is logged
// as an exception and the pump goes on with the others.
class TimerQueue {
public:
    TimerQueue(const Time& time, Logger& log) : time_(time), log_(log) {}

    TimerId AfterScaled(double seconds, std::function<void()> callback);
    TimerId AfterReal(double seconds, std::function<void()> callback);
    // Runs at the next pump of scaled timers (the next frame's timer phase).
    TimerId NextTick(std::function<void()> callback);
    void Cancel(TimerId id);
    bool IsPending(TimerId id) const;

    // Runs next-tick callbacks and the scaled and real timers that are due. Timers scheduled by
    // a callback wait for the next pump.
    void PumpFrame();
    // Runs only the real timers that are due; also called when a manual real clock advances.
    void PumpReal();

    std::size_t PendingCount() const { return timers_.size(); }

private:
    enum class Kind { Scaled, Real, Tick };
    struct Timer {
        TimerId id;
        Kind kind;
        double due;
        std::function<void()> callback;
    };

    TimerId Add(Kind kind, double due, std::function<void()> callback);
    void Pump(bool includeFrameTimers);

    const Time& time_;
    Logger& log_;
    std::vector<Timer> timers_;
    std::vector<Timer> dueScratch_;
    TimerId lastId_ = 0;
    bool pumping_ = false;
};

}  // namespace engine
