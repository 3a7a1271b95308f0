#pragma once

#include <functional>

#include "engine/async/cancellation.h"
#include "engine/async/task.h"

namespace engine {

// Completes when `predicate` holds: checked at once, then once a frame where next-frame waits
// resume (see NextFrame). An exception from the predicate ends the task with it. The waiting runs
// as a helper task, which belongs to what the calling task belongs to.
Task<> WaitUntil(std::function<bool()> predicate, CancellationToken token = {});

}  // namespace engine
