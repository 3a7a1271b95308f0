#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

#include "engine/rx/disposable.h"
#include "engine/rx/observer.h"

namespace engine::rx {

// The subscribers of a multicast source (subject, observable value, command, collection
// streams), notified synchronously in subscription order.
//
// A notification walks the live vector by index up to the size it had when it started, so it
// allocates nothing: an observer added meanwhile is not notified until the next one, and an
// observer removed meanwhile is only marked dead, so it gets nothing more, even from the
// notification under way. Dead entries are dropped when the outermost notification ends.
//
// After Completed or Error the list is closed: its observers are released, and an observer
// added later gets the same ending at once.
template <class T>
class ObserverList {
public:
    ObserverList() = default;
    ObserverList(const ObserverList&) = delete;
    ObserverList& operator=(const ObserverList&) = delete;

    // The handle removes the observer; it does not keep the list alive.
    static Disposable Add(const std::shared_ptr<ObserverList>& list, Observer<T> observer) {
        ObserverList& self = *list;
        if (self.closed_) {
            self.DeliverEnding(observer);
            return {};
        }
        const std::uint64_t id = ++self.lastId_;
        self.entries_.push_back({id, std::move(observer), true});
        ++self.liveCount_;
        return Disposable::Create([weak = std::weak_ptr<ObserverList>(list), id] {
            if (auto alive = weak.lock()) {
                alive->Remove(id);
            }
        });
    }

    void Next(const T& value) {
        ForEachLive([&value](const Observer<T>& observer) {
            observer.OnNext(value);
            return true;
        });
    }

    // Calls `visit(observer)` for each observer live at the start, in order, while it returns
    // true: a source may cut short a notification that has gone stale.
    template <class Visit>
    void ForEachLive(Visit&& visit) {
        const std::size_t count = entries_.size();
        if (count == 0) {
            return;
        }
        ++depth_;
        for (std::size_t i = 0; i < count; ++i) {
            if (entries_[i].live && !visit(entries_[i].observer)) {
                break;
            }
        }
        EndNotification();
    }

    void Completed() { Close(nullptr); }
    void Error(std::exception_ptr error) {
        Close(error ? error : std::make_exception_ptr(std::bad_exception()));
    }

    // Releases every observer without telling them (for teardown).
    void Release() {
        ++depth_;
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (entries_[i].live) {
                MarkDead(entries_[i]);
                Observer<T> observer = entries_[i].observer;
                observer.Stop();
            }
        }
        EndNotification();
    }

    bool IsClosed() const { return closed_; }
    std::size_t Count() const { return liveCount_; }

    // For an owner that is destroyed while this list may be notifying: the list completes its
    // observers and, if a notification is under way, outlives it.
    static void Retire(std::shared_ptr<ObserverList> list) {
        if (!list) {
            return;
        }
        ObserverList& self = *list;
        self.Completed();
        if (self.depth_ > 0) {
            self.retired_ = std::move(list);
        }
    }

private:
    struct Entry {
        std::uint64_t id;
        Observer<T> observer;
        bool live;
    };

    void Remove(std::uint64_t id) {
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            Entry& entry = entries_[i];
            if (entry.id != id) {
                continue;
            }
            if (!entry.live) {
                return;
            }
            if (depth_ > 0) {
                MarkDead(entry);
                return;
            }
            // Moved out first: destroying the observer may run code that changes this list.
            Observer<T> removed = std::move(entry.observer);
            entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
            --liveCount_;
            return;
        }
    }

    void MarkDead(Entry& entry) {
        entry.live = false;
        --liveCount_;
        hasDead_ = true;
    }

    void Close(std::exception_ptr error) {
        if (closed_) {
            return;
        }
        closed_ = true;
        error_ = error;
        ++depth_;
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (!entries_[i].live) {
                continue;
            }
            MarkDead(entries_[i]);
            Observer<T> observer = entries_[i].observer;
            DeliverEnding(observer);
        }
        EndNotification();
    }

    void DeliverEnding(const Observer<T>& observer) const {
        if (error_) {
            observer.OnError(error_);
        } else {
            observer.OnCompleted();
        }
    }

    void EndNotification() {
        if (depth_ > 1) {
            --depth_;
            return;
        }
        // Still counted as notifying while dead observers are destroyed, since that may run
        // code that adds to or removes from this list.
        while (hasDead_) {
            hasDead_ = false;
            for (std::size_t i = 0; i < entries_.size(); ++i) {
                if (!entries_[i].live) {
                    [[maybe_unused]] Observer<T> dropped = std::move(entries_[i].observer);
                }
            }
            std::erase_if(entries_, [](const Entry& entry) { return !entry.live; });
        }
        depth_ = 0;
        if (retired_) {
            // The last owner is gone; this destroys the list, so nothing may follow.
            [[maybe_unused]] auto last = std::move(retired_);
        }
    }

    std::vector<Entry> entries_;
    std::shared_ptr<ObserverList> retired_;
    std::exception_ptr error_;
    std::uint64_t lastId_ = 0;
    std::size_t liveCount_ = 0;
    int depth_ = 0;
    bool hasDead_ = false;
    bool closed_ = false;
};

}  // namespace engine::rx
