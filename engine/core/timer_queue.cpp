/*
 * Keeps one-shot timers in a single list and fires the due ones from a pump. Each scheduling call
 * turns its delay into an absolute due time on its own clock, and Add stores it under a fresh id.
 * Pump moves what is due from timers_ into dueScratch_ before it runs any callback, so callbacks
 * can change timers_ freely. Cancel therefore has to look in both lists.
 */
#include "engine/core/timer_queue.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

// A negative delay counts as 0, which still means the next frame pump and not an immediate call.
TimerId TimerQueue::AfterScaled(double seconds, std::function<void()> callback) {
    return Add(Kind::Scaled, time_.ScaledTime() + std::max(0.0, seconds), std::move(callback));
}

TimerId TimerQueue::AfterReal(double seconds, std::function<void()> callback) {
    return Add(Kind::Real, time_.RealtimeSinceStartup() + std::max(0.0, seconds),
               std::move(callback));
}

TimerId TimerQueue::NextTick(std::function<void()> callback) {
    return Add(Kind::Tick, 0.0, std::move(callback));
}

TimerId TimerQueue::Add(Kind kind, double due, std::function<void()> callback) {
    // Ids start at 1, which leaves 0 free to mark a cancelled entry in dueScratch_.
    const TimerId id = ++lastId_;
    timers_.push_back({id, kind, due, std::move(callback)});
    return id;
}

void TimerQueue::Cancel(TimerId id) {
    std::erase_if(timers_, [id](const Timer& timer) { return timer.id == id; });
    // A timer already taken out by the running pump must not fire either.
    for (Timer& timer : dueScratch_) {
        if (timer.id == id) {
            timer.id = 0;
        }
    }
}

// False as soon as a pump has taken the timer out, even if its callback has yet to run.
bool TimerQueue::IsPending(TimerId id) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [id](const Timer& timer) { return timer.id == id; });
}

void TimerQueue::PumpFrame() {
    Pump(true);
}
void TimerQueue::PumpReal() {
    Pump(false);
}

void TimerQueue::Pump(bool includeFrameTimers) {
    // A pump started from a callback returns here, because it would clear dueScratch_ while the
    // outer loop is still walking it.
    if (pumping_ || timers_.empty()) {
        return;
    }
    pumping_ = true;
    const TimerId newestAtStart = lastId_;
    const double scaledNow = time_.ScaledTime();
    const double realNow = time_.RealtimeSinceStartup();
    auto isDue = [&](const Timer& timer) {
        if (timer.id > newestAtStart) {
            return false;
        }
        switch (timer.kind) {
            case Kind::Real:
                return timer.due <= realNow;
            case Kind::Scaled:
                return includeFrameTimers && timer.due <= scaledNow;
            case Kind::Tick:
                return includeFrameTimers;
        }
        return false;
    };
    // Take the due timers out first: a callback may schedule or cancel others.
    dueScratch_.clear();
    auto kept = timers_.begin();
    for (auto it = timers_.begin(); it != timers_.end(); ++it) {
        if (isDue(*it)) {
            dueScratch_.push_back(std::move(*it));
        } else {
            // Closes the gaps in place and keeps the order: with A, B, C and only B due, C moves
            // into B's slot and the tail is erased. The test avoids moving a timer onto itself,
            // which could lose its callback. Due timers run in the order they were scheduled, not
            // by due time.
            if (kept != it) {
                *kept = std::move(*it);
            }
            ++kept;
        }
    }
    timers_.erase(kept, timers_.end());
    for (std::size_t i = 0; i < dueScratch_.size(); ++i) {
        if (dueScratch_[i].id != 0) {
            // Moved out first: the callback may cancel timers, which writes to the scratch list.
            std::function<void()> callback = std::move(dueScratch_[i].callback);
            try {
                callback();
            } catch (const std::exception& error) {
                log_.Exception(error);
            } catch (...) {
                log_.Write(LogType::Exception, "A timer callback threw a non-standard exception");
            }
        }
    }
    dueScratch_.clear();
    pumping_ = false;
}

}  // namespace engine
