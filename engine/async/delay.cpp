/*
 * Starts the timer and keeps its queue and ticket, which End needs to stop it.
 */
#include "engine/async/delay.h"

#include "engine/async/task_scheduler.h"

namespace engine::detail {

bool DelayWait::Begin(TaskScheduler& scheduler) {
    timers_ = &scheduler.Timers();
    ticket_ = timers_->Start(realTime_, seconds_, node_);
    return true;
}

}  // namespace engine::detail
