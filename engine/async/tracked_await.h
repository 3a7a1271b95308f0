#pragma once

#include <coroutine>
#include <type_traits>
#include <utility>

#include "engine/async/task_frame.h"

namespace engine::detail {

// What every co_await inside a task goes through (the promise's await_transform): it keeps the
// scheduler's current binding up to date across the suspension, and stops a frame that was
// asked to drop at the co_await, before the wait begins or at once after it was set up.
//
// Awaiters used in tasks must not resume the coroutine from inside their own await_suspend
// (return false instead); every engine awaitable keeps to that.
template <class Awaiter>
class TrackedAwait {
public:
    TrackedAwait(TaskFrame& frame, Awaiter&& awaiter)
        : frame_(frame), awaiter_(std::forward<Awaiter>(awaiter)) {}

    bool await_ready() { return !frame_.DropRequested() && awaiter_.await_ready(); }

    template <class Promise>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> self) {
        std::coroutine_handle<> next = self;
        if (!frame_.DropRequested()) {
            using Result = decltype(awaiter_.await_suspend(self));
            if constexpr (std::is_void_v<Result>) {
                awaiter_.await_suspend(self);
                next = std::noop_coroutine();
            } else if constexpr (std::is_same_v<Result, bool>) {
                if (awaiter_.await_suspend(self)) {
                    next = std::noop_coroutine();
                }
            } else {
                next = awaiter_.await_suspend(self);
            }
        }
        // A drop asked for while the wait was being set up (its subscription ran code that
        // destroyed the owner, say) takes effect here.
        if (frame_.DropRequested()) {
            frame_.DestroyFromWithin();
            return std::noop_coroutine();
        }
        if (next != self) {
            suspended_ = true;
            frame_.Leave();
        }
        return next;
    }

    decltype(auto) await_resume() {
        if (suspended_) {
            frame_.Enter();
        }
        return awaiter_.await_resume();
    }

private:
    TaskFrame& frame_;
    // A reference to an operand awaited directly, or the awaiter its operator co_await made.
    Awaiter awaiter_;
    bool suspended_ = false;
};

template <class Operand>
concept HasMemberCoAwait = requires(Operand&& operand) {
    std::forward<Operand>(operand).operator co_await();
};

template <class Operand>
auto Track(TaskFrame& frame, Operand&& operand) {
    if constexpr (HasMemberCoAwait<Operand>) {
        using Awaiter = decltype(std::forward<Operand>(operand).operator co_await());
        return TrackedAwait<Awaiter>(frame, std::forward<Operand>(operand).operator co_await());
    } else {
        return TrackedAwait<Operand&&>(frame, std::forward<Operand>(operand));
    }
}

}  // namespace engine::detail
