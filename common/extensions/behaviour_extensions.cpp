/*
 * Starts and stops timers that run as routines of a behaviour, on either real or scaled time. The
 * shorter overloads fill in defaults and forward to the full one, which checks its arguments and
 * picks the coroutine. The returned handle is what StopBehaviourTimer takes to end a timer early.
 */
#include "common/extensions/behaviour_extensions.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/async/delay.h"
#include "engine/async/frame_waits.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace Vessmark::Common::Extensions {

namespace {

engine::Task<> RealTimeTimer(engine::Time& clock, double delay, bool repeatable,
                             std::function<void()> action) {
    for (;;) {
        // The next due time counts from the end of the last action, so lateness adds up: with a
        // delay of 1.0 and frames every 0.4 seconds, it fires at 1.2, is due again at 2.2 and
        // fires at 2.4.
        const double due = clock.RealtimeSinceStartup() + delay;
        while (clock.RealtimeSinceStartup() < due) {
            co_await engine::NextFrame();
        }
        action();
        if (!repeatable) {
            co_return;
        }
        // A timer that is always due fires once a frame, not endlessly within one.
        if (delay <= 0.0) {
            co_await engine::NextFrame();
        }
    }
}

engine::Task<> ScaledTimer(double delay, bool repeatable, std::function<void()> action) {
    do {
        // Both branches suspend, so a repeating timer with no delay fires once a frame. Unlike the
        // real-time timer, it also waits a frame before its first firing.
        if (delay > 0.0) {
            co_await engine::Delay(delay);
        } else {
            co_await engine::NextFrame();
        }
        action();
    } while (repeatable);
}

}  // namespace

engine::RoutineHandle BehaviourExtensions::StartBehaviourTimer(engine::Behaviour* behaviour,
                                                               float delay, bool repeatable,
                                                               bool ignoreTimeScale,
                                                               std::function<void()> action) {
    if (behaviour == nullptr) {
        return {};
    }
    // Comparisons with NaN are false, so a repeating real-time timer would fire endlessly without
    // suspending; with positive infinity it would never come due.
    if (!std::isfinite(delay)) {
        behaviour->OwningRuntime().Log().Error(
            fmt::format("[BehaviourExtensions]: A timer on \"{}\" refused a delay of {} seconds",
                        behaviour->Owner().Name(), delay));
        return {};
    }
    if (!action) {
        action = [] {};
    }
    engine::Time& clock = behaviour->OwningRuntime().Clock();
    return engine::StartRoutine(*behaviour, [&]() {
        return ignoreTimeScale ? RealTimeTimer(clock, delay, repeatable, std::move(action))
                               : ScaledTimer(delay, repeatable, std::move(action));
    });
}

engine::RoutineHandle BehaviourExtensions::StartBehaviourTimer(engine::Behaviour* behaviour,
                                                               float delay,
                                                               std::function<void()> action) {
    return StartBehaviourTimer(behaviour, delay, false, false, std::move(action));
}

engine::RoutineHandle BehaviourExtensions::StartBehaviourTimer(engine::Behaviour* behaviour,
                                                               float delay, bool repeatable,
                                                               std::function<void()> action) {
    return StartBehaviourTimer(behaviour, delay, repeatable, false, std::move(action));
}

void BehaviourExtensions::StopBehaviourTimer(const engine::Ref<engine::Behaviour>& behaviour,
                                             engine::RoutineHandle& handle) {
    if (!handle.Completion().IsValid()) {
        return;
    }
    // With the behaviour gone the stop is skipped, but the caller's handle is cleared either way.
    if (behaviour) {
        engine::StopRoutine(handle);
    }
    handle = {};
}

engine::ui::RectTransform* BehaviourExtensions::RectTransform(const engine::Behaviour& behaviour) {
    // Casting the pointer gives null for another kind of transform, where casting a reference
    // would throw.
    return dynamic_cast<engine::ui::RectTransform*>(&behaviour.GetTransform());
}

}  // namespace Vessmark::Common::Extensions
