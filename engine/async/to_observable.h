#pragma once

#include <exception>
#include <optional>
#include <type_traits>

#include "engine/async/task.h"
#include "engine/rx/observable.h"
#include "engine/rx/unit.h"

namespace engine {

namespace detail {

template <class T>
using StreamValue = std::conditional_t<std::is_void_v<T>, rx::Unit, T>;

template <class T>
Task<> ForwardOutcome(Task<T> task, rx::Observer<StreamValue<T>> observer) {
    std::optional<StreamValue<T>> value;
    std::exception_ptr error;
    try {
        if constexpr (std::is_void_v<T>) {
            co_await task;
            value.emplace();
        } else {
            value.emplace(co_await task);
        }
    } catch (...) {
        error = std::current_exception();
    }
    if (error) {
        observer.OnError(error);
    } else {
        observer.OnNext(*value);
        observer.OnCompleted();
    }
}

}  // namespace detail

// A task as a stream of one value: each subscriber gets the result and then completion, or the
// task's error (awaiting counts as observing it). A task without a value gives rx::Unit. A
// subscriber to a completed task gets it inside Subscribe; otherwise it comes when the task
// completes. Disposing the subscription drops the waiting continuation.
template <class T>
rx::Observable<detail::StreamValue<T>> ToObservable(Task<T> task) {
    using Value = detail::StreamValue<T>;
    return rx::Observable<Value>::Create([task](rx::Observer<Value> observer) {
        Task<> forwarding = detail::ForwardOutcome(task, observer);
        return rx::Disposable::Create([forwarding] {
            if (detail::TaskFrame* frame = detail::TaskAccess::StateOf(forwarding)->Frame()) {
                frame->Drop("The subscription to the task was disposed");
            }
        });
    });
}

}  // namespace engine
