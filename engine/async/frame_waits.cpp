/*
 * Hands the wait's node to the scheduler call that matches its kind; only AfterQueuedContinuations
 * passes back the scheduler's own answer, while the other kinds report true once they are
 * registered.
 */
#include "engine/async/frame_waits.h"

#include "engine/async/task_scheduler.h"

namespace engine::detail {

bool FrameWait::Begin(TaskScheduler& scheduler) {
    switch (kind_) {
        case Kind::NextFrame:
            scheduler.WaitNextFrame(node_);
            break;
        case Kind::EndOfFrame:
            scheduler.WaitEndOfFrame(node_);
            break;
        case Kind::PhysicsStep:
            scheduler.WaitPhysicsStep(node_);
            break;
        case Kind::AfterQueuedContinuations:
            return scheduler.WaitAfterQueuedContinuations(node_);
    }
    return true;
}

}  // namespace engine::detail
