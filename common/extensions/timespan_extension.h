#pragma once

#include <chrono>

#include "engine/async/first_value.h"
#include "engine/rx/timers.h"

namespace Vessmark::Common::Extensions {

class TimeSpanExtension {
public:
    // Makes a duration awaitable inside a task: `co_await TimeSpanExtension::GetAwaiter(500ms)`
    // resumes when a one-shot timer of that length fires. The timer is the reactive library's
    // default one, on the main thread's scaled time, so it stands still while the time scale
    // is 0.
    template <class Rep, class Period>
    static auto GetAwaiter(std::chrono::duration<Rep, Period> duration) {
        const double seconds = std::chrono::duration<double>(duration).count();
        return engine::FirstValue(engine::rx::Timer(seconds));
    }
};

}  // namespace Vessmark::Common::Extensions
