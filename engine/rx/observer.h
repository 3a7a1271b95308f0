#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "engine/rx/disposable.h"
#include "engine/rx/handler_errors.h"
#include "engine/rx/running_observers.h"

namespace engine::rx {

// The receiving end of one subscription: the handlers for values, an error and completion.
// Copies share the state. After OnError, OnCompleted or Stop the observer delivers nothing more
// and disposes its upstream subscription; the value handler (and what it holds) goes with the
// last copy, which the source drops when it lets the observer go, so a handler that ends its
// own subscription is never destroyed while it runs. An exception thrown by a handler is logged
// and does not reach the source; an error without an error handler is logged too.
template <class T>
class Observer {
public:
    using NextHandler = std::function<void(const T&)>;
    using ErrorHandler = std::function<void(std::exception_ptr)>;
    using CompletedHandler = std::function<void()>;

    // An empty observer ignores everything.
    Observer() = default;
    explicit Observer(NextHandler onNext, ErrorHandler onError = {},
                      CompletedHandler onCompleted = {})
        : state_(std::make_shared<State>(std::move(onNext), std::move(onError),
                                         std::move(onCompleted))) {}

    void OnNext(const T& value) const {
        // Only the state is used from here on: the Observer object itself may move (a source's
        // subscriber list can grow while a handler runs), the state stays put.
        State* state = state_.get();
        if (state == nullptr || state->stopped) {
            return;
        }
        try {
            state->onNext(value);
        } catch (...) {
            ReportUnhandled(std::current_exception());
        }
    }

    void OnError(std::exception_ptr error) const {
        if (!End(&State::onError, error)) {
            ReportUnhandled(error);
        }
    }

    void OnCompleted() const { End(&State::onCompleted); }

    // Ends delivery without a notification: what disposing the subscription does.
    void Stop() const {
        if (state_) {
            auto keepAlive = state_;
            state_->Stop();
        }
    }

    bool IsStopped() const { return !state_ || state_->stopped; }

    // The subscription this observer receives from; disposed when the observer stops (at once
    // if it already has). An observer subscribed to more than one source keeps every handle.
    void SetUpstream(Disposable upstream) const {
        if (IsStopped()) {
            upstream.Dispose();
            return;
        }
        Disposable& current = state_->upstream;
        if (current.IsDisposed()) {
            current = std::move(upstream);
            return;
        }
        current = Disposable::Create([first = current, second = std::move(upstream)] {
            first.Dispose();
            second.Dispose();
        });
    }

    // A handle that stops this observer, and reads as disposed once the observer has stopped
    // for any reason. It does not keep the observer alive: the source does, for as long as it
    // may deliver.
    Disposable AsDisposable() const {
        if (IsStopped()) {
            return {};
        }
        if (!state_->handed) {
            state_->handed = true;
            state_->handle = Disposable::Create([weak = std::weak_ptr<State>(state_)] {
                if (auto state = weak.lock()) {
                    state->Stop();
                }
            });
        }
        return state_->handle;
    }

private:
    struct State;

    // Stops, then calls the ending handler in `slot` with `args`. False when the observer was
    // still running but had no such handler.
    template <class Handler, class... Args>
    bool End(Handler State::*slot, const Args&... args) const {
        State* state = state_.get();
        if (state == nullptr || state->stopped) {
            return true;
        }
        Handler handler = std::move(state->*slot);
        auto keepAlive = state_;
        state->Stop();
        if (!handler) {
            return false;
        }
        try {
            handler(args...);
        } catch (...) {
            ReportUnhandled(std::current_exception());
        }
        return true;
    }

    struct State {
        // A missing value handler becomes one that does nothing, so delivery checks one flag.
        State(NextHandler next, ErrorHandler error, CompletedHandler completed)
            : onNext(next ? std::move(next) : [](const T&) {}),
              onError(std::move(error)),
              onCompleted(std::move(completed)) {
            detail::ObserverStarted();
        }
        State(const State&) = delete;
        State& operator=(const State&) = delete;
        ~State() {
            if (!stopped) {
                detail::ObserverStopped();
            }
        }

        // The ending handlers cannot run any more, so they go at once; the value handler may be
        // running (a handler that disposes its own subscription) and stays until the state goes.
        void Stop() {
            if (stopped) {
                return;
            }
            stopped = true;
            detail::ObserverStopped();
            [[maybe_unused]] auto error = std::move(onError);
            [[maybe_unused]] auto completed = std::move(onCompleted);
            onError = nullptr;
            onCompleted = nullptr;
            std::exchange(upstream, Disposable{}).Dispose();
            std::exchange(handle, Disposable{}).Dispose();
        }

        bool stopped = false;
        bool handed = false;
        NextHandler onNext;
        ErrorHandler onError;
        CompletedHandler onCompleted;
        Disposable upstream;
        Disposable handle;
    };

    std::shared_ptr<State> state_;
};

}  // namespace engine::rx
