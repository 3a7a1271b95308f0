#pragma once

#include <exception>
#include <optional>
#include <stdexcept>
#include <utility>

#include "engine/async/cancellable_wait.h"
#include "engine/rx/observable.h"
#include "engine/rx/pipe.h"

namespace engine {

// The error of awaiting the first value of a stream that completed without one.
class StreamEndedWithoutValue : public std::runtime_error {
public:
    StreamEndedWithoutValue() : std::runtime_error("The stream completed without a value") {}
};

namespace detail {

template <class T>
class FirstValueWait : public CancellableWait<FirstValueWait<T>> {
public:
    FirstValueWait(rx::Observable<T> source, CancellationToken token)
        : CancellableWait<FirstValueWait<T>>(std::move(token)), source_(std::move(source)) {}
    FirstValueWait(const FirstValueWait& other)
        : CancellableWait<FirstValueWait<T>>(other), source_(other.source_) {}
    ~FirstValueWait() { subscription_.Dispose(); }

    T await_resume() {
        this->ThrowIfCanceled();
        if (error_) {
            std::rethrow_exception(error_);
        }
        if (!value_) {
            throw StreamEndedWithoutValue();
        }
        return std::move(*value_);
    }

private:
    friend class CancellableWait<FirstValueWait<T>>;

    bool IsReady() const { return false; }

    bool Begin(TaskScheduler&) {
        // A source may deliver inside Subscribe (a value's current value, say); that is kept
        // and the coroutine goes on without suspending.
        subscribing_ = true;
        rx::Disposable subscription =
            source_.Subscribe([this](const T& value) { Deliver(&value, nullptr); },
                              [this](std::exception_ptr error) { Deliver(nullptr, error); },
                              [this] { Deliver(nullptr, nullptr); });
        subscribing_ = false;
        if (ended_) {
            subscription.Dispose();
            return false;
        }
        subscription_ = std::move(subscription);
        return true;
    }

    void End() { subscription_.Dispose(); }

    void Deliver(const T* value, std::exception_ptr error) {
        if (ended_) {
            return;
        }
        ended_ = true;
        if (value != nullptr) {
            value_.emplace(*value);
        } else {
            error_ = error;
        }
        if (!subscribing_) {
            End();
            ResumeWaiter(this->node_);
        }
    }

    rx::Observable<T> source_;
    rx::Disposable subscription_;
    std::optional<T> value_;
    std::exception_ptr error_;
    bool subscribing_ = false;
    bool ended_ = false;
};

}  // namespace detail

// Waits for the first value of a stream (any rx source: observable, subject, observable value,
// command) and gives it; the subscription ends with the wait. A stream that errors first
// rethrows its error; one that completes first throws StreamEndedWithoutValue. The awaiter
// resumes inside the notification that delivered the value (queued behind the step of a task
// that is running, see TaskScheduler::Resume).
template <rx::ObservableSource Source>
auto FirstValue(const Source& source, CancellationToken token = {}) {
    return detail::FirstValueWait<rx::SourceValue<Source>>(rx::ToObservable(source),
                                                           std::move(token));
}

}  // namespace engine
