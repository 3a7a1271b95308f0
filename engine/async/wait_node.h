#pragma once

#include <cstdint>

#include "engine/async/intrusive_list.h"

namespace engine::detail {

class TaskFrame;

// One pending wait of a suspended task: the link that puts it into a wait list (a frame phase,
// a task's awaiters) and the frame to resume. It lives inside the awaiter, in the coroutine
// frame, so destroying the frame takes it out of whatever list it is in.
struct WaitNode : ListHook {
    TaskFrame* frame = nullptr;
    // The frame count when the wait began, for waits that must skip the current frame.
    std::int64_t stamp = 0;
};

// Resumes the frame waiting at `node` through its scheduler (see TaskScheduler::Resume).
void ResumeWaiter(WaitNode& node);

}  // namespace engine::detail
