#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "engine/rx/disposable.h"
#include "engine/rx/handler_errors.h"
#include "engine/rx/running_observers.h"

namespace engine::rx {

// The receiving end of one subscription: the handlers for values, an error and completion.
// Copies share the state. After OnError, OnCompleted or Stop the observer delivers nothing more,
// leaves the list it was added to and disposes its upstream subscription; the value handler (and
// what it holds) goes with the last copy, which the source drops when it lets the observer go, so
// a handler that ends its own subscription is never destroyed while it runs. An exception thrown by
// a handler is logged and does not reach the source; an error without an error handler is logged
// too.
//
// A subscription to a multicast source costs one allocation: the state is at once the list's
// entry, the membership that removes it and what the handle that Subscribe returns watches.
template <class T>
class Observer {
public:
    using NextHandler = std::function<void(const T&)>;
    using ErrorHandler = std::function<void(std::exception_ptr)>;
    using CompletedHandler = std::function<void()>;
    // Removes entry `id` from the list at `list`; see JoinList.
    using LeaveList = void (*)(void* list, std::uint64_t id);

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
        if (state == nullptr || state->IsDisposed()) {
            return;
        }
        try {
            state->onNext(value);
        } catch (...) {
            ReportUnhandled(std::current_exception());
        }
    }

    // Delivery from a list this observer joined: the list holds only running observers (a
    // stopped one leaves it at once), so the checks of OnNext are already done.
    void DeliverFromList(const T& value) const {
        try {
            state_->onNext(value);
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
            state_->Dispose();
        }
    }

    bool IsStopped() const { return !state_ || state_->IsDisposed(); }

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

    // For a multicast list that has just added this observer as entry `id`: stopping the
    // observer calls `leave` on the list while it lives. False when the observer already belongs
    // to a list (the list then makes a removal handle of its own) or has stopped.
    bool JoinList(std::weak_ptr<void> list, std::uint64_t id, LeaveList leave) const {
        if (IsStopped() || state_->leave != nullptr) {
            return false;
        }
        state_->list = std::move(list);
        state_->entry = id;
        state_->leave = leave;
        return true;
    }

    // A handle that stops this observer, and reads as disposed once the observer has stopped
    // for any reason. It does not keep the observer alive: the source does, for as long as it
    // may deliver.
    Disposable AsDisposable() const {
        if (IsStopped()) {
            return {};
        }
        return Disposable::Watching(state_);
    }

private:
    struct State;

    // Stops, then calls the ending handler in `slot` with `args`. False when the observer was
    // still running but had no such handler.
    template <class Handler, class... Args>
    bool End(Handler State::*slot, const Args&... args) const {
        State* state = state_.get();
        if (state == nullptr || state->IsDisposed()) {
            return true;
        }
        Handler handler = std::move(state->*slot);
        auto keepAlive = state_;
        state->Dispose();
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

    struct State final : DisposableTarget {
        // A missing value handler becomes one that does nothing, so delivery checks one flag.
        State(NextHandler next, ErrorHandler error, CompletedHandler completed)
            : onNext(next ? std::move(next) : [](const T&) {}),
              onError(std::move(error)),
              onCompleted(std::move(completed)) {
            detail::ObserverStarted();
        }
        ~State() override {
            if (!IsDisposed()) {
                detail::ObserverStopped();
            }
        }

        // The ending handlers cannot run any more, so they go at once; the value handler may be
        // running (a handler that disposes its own subscription) and stays until the state goes.
        void OnDispose() override {
            detail::ObserverStopped();
            [[maybe_unused]] auto error = std::move(onError);
            [[maybe_unused]] auto completed = std::move(onCompleted);
            onError = nullptr;
            onCompleted = nullptr;
            if (leave != nullptr) {
                if (auto alive = std::exchange(list, {}).lock()) {
                    leave(alive.get(), entry);
                }
            }
            std::exchange(upstream, Disposable{}).Dispose();
        }

        NextHandler onNext;
        ErrorHandler onError;
        CompletedHandler onCompleted;
        Disposable upstream;
        std::weak_ptr<void> list;
        std::uint64_t entry = 0;
        LeaveList leave = nullptr;
    };

    std::shared_ptr<State> state_;
};

}  // namespace engine::rx
