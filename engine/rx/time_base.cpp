/*
 * Reads seconds from a Runtime's scaled or realtime clock, and yields nullopt when no Runtime is
 * current, so callers must handle a missing clock.
 */
#include "engine/rx/time_base.h"

#include "engine/core/runtime.h"

namespace engine::rx {

double Now(Runtime& runtime, TimeBase base) {
    const Time& time = runtime.Clock();
    return base == TimeBase::Scaled ? time.ScaledTime() : time.RealtimeSinceStartup();
}

std::optional<double> NowInCurrentRuntime(TimeBase base) {
    Runtime* runtime = Runtime::Current();
    return runtime != nullptr ? std::optional<double>(Now(*runtime, base)) : std::nullopt;
}

}  // namespace engine::rx
