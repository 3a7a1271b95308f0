#include "common/tasks/task_queue_tick.h"

#include <chrono>

#include "engine/core/runtime.h"
#include "engine/core/time.h"

namespace Vessmark::Common {

std::int32_t TaskQueueTick() {
    std::int64_t ticks = 0;
    if (engine::Runtime* runtime = engine::Runtime::Current()) {
        ticks = runtime->Clock().TickCountMs();
    } else {
        ticks = std::chrono::duration_cast<std::chrono::milliseconds>(
                    std::chrono::steady_clock::now().time_since_epoch())
                    .count();
    }
    return static_cast<std::int32_t>(ticks & 0x7FFFFFFF);
}

}  // namespace Vessmark::Common
