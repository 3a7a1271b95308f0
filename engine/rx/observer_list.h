#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <utility>

#include "engine/core/callback_list.h"
#include "engine/rx/disposable.h"
#include "engine/rx/observer.h"

namespace engine::rx {

// The subscribers of a multicast source (subject, observable value, command, collection
// streams), notified synchronously in subscription order, under the snapshot rule of
// CallbackList: an observer added during a notification is not notified until the next one, and
// an observer removed meanwhile gets nothing more, even from the notification under way.
//
// After Completed or Error the list is closed: its observers are released, and an observer
// added later gets the same ending at once.
template <class T>
class ObserverList {
public:
    ObserverList() = default;
    ObserverList(const ObserverList&) = delete;
    ObserverList& operator=(const ObserverList&) = delete;

    // Stopping the observer removes it, and so does the handle, when one is returned; neither
    // keeps the list alive.
    static Disposable Add(const std::shared_ptr<ObserverList>& list, Observer<T> observer) {
        ObserverList& self = *list;
        if (self.closed_) {
            self.DeliverEnding(observer);
            return {};
        }
        if (observer.IsStopped()) {
            return {};
        }
        const std::uint64_t id = self.observers_.Add(observer);
        // The usual case: the observer's own state removes its entry when it stops, and the
        // caller's handle to the observer is the subscription.
        if (observer.JoinList(std::weak_ptr<void>(list), id, &LeaveList)) {
            return {};
        }
        return Disposable::Create([weak = std::weak_ptr<ObserverList>(list), id] {
            if (auto alive = weak.lock()) {
                alive->observers_.Remove(id);
            }
        });
    }

    void Next(const T& value) {
        ForEachLive([&value](const Observer<T>& observer) {
            observer.DeliverFromList(value);
            return true;
        });
    }

    // Calls `visit(observer)` for each observer live at the start, in order, while it returns
    // true: a source may cut short a notification that has gone stale. Every observer visited is
    // running, so `visit` may deliver with Observer::DeliverFromList.
    template <class Visit>
    void ForEachLive(Visit&& visit) {
        observers_.ForEach(visit);
        ReleaseIfRetired();
    }

    void Completed() { Close(nullptr); }
    void Error(std::exception_ptr error) {
        Close(error ? error : std::make_exception_ptr(std::bad_exception()));
    }

    // Releases every observer without telling them (for teardown).
    void Release() {
        observers_.RemoveEach([](const Observer<T>& observer) { observer.Stop(); });
        ReleaseIfRetired();
    }

    bool IsClosed() const { return closed_; }
    std::size_t Count() const { return observers_.Count(); }

    // For an owner that is destroyed while this list may be notifying: the list completes its
    // observers and, if a notification is under way, outlives it.
    static void Retire(std::shared_ptr<ObserverList> list) {
        if (!list) {
            return;
        }
        ObserverList& self = *list;
        self.Completed();
        if (self.observers_.Walking()) {
            self.retired_ = std::move(list);
        }
    }

private:
    static void LeaveList(void* list, std::uint64_t id) {
        static_cast<ObserverList*>(list)->observers_.Remove(id);
    }

    void Close(std::exception_ptr error) {
        if (closed_) {
            return;
        }
        closed_ = true;
        error_ = error;
        observers_.RemoveEach([this](const Observer<T>& observer) { DeliverEnding(observer); });
        ReleaseIfRetired();
    }

    void DeliverEnding(const Observer<T>& observer) const {
        if (error_) {
            observer.OnError(error_);
        } else {
            observer.OnCompleted();
        }
    }

    void ReleaseIfRetired() {
        if (retired_ && !observers_.Walking()) {
            // The last owner is gone; this destroys the list, so nothing may follow.
            [[maybe_unused]] auto last = std::move(retired_);
        }
    }

    CallbackList<Observer<T>> observers_;
    std::shared_ptr<ObserverList> retired_;
    std::exception_ptr error_;
    bool closed_ = false;
};

}  // namespace engine::rx
