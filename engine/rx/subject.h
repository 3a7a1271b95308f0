#pragma once

#include <exception>
#include <memory>

#include "engine/rx/observable.h"
#include "engine/rx/observer_list.h"
#include "engine/rx/subscribable.h"

namespace engine::rx {

// A multicast source that the owner drives: every value goes to every current subscriber.
// After OnError or OnCompleted it delivers nothing more, and a later subscriber gets the same
// ending at once. Destroying the subject completes its subscribers.
//
// A copy is a new subject with no subscribers: subscriptions belong to the subject they were
// made on, and a copied owner (an instantiated template) makes its own.
template <class T>
class Subject : public Subscribable<Subject<T>, T> {
public:
    Subject() : observers_(std::make_shared<ObserverList<T>>()) {}
    Subject(const Subject&) : Subject() {}
    Subject& operator=(const Subject&) { return *this; }
    ~Subject() { ObserverList<T>::Retire(std::move(observers_)); }

    void OnNext(const T& value) const { observers_->Next(value); }
    void OnError(std::exception_ptr error) const { observers_->Error(error); }
    void OnCompleted() const { observers_->Completed(); }

    // A view that can be subscribed to but not driven; it keeps the subscribers' list alive.
    Observable<T> AsObservable() const {
        return Observable<T>::Create([observers = observers_](Observer<T> observer) {
            return ObserverList<T>::Add(observers, observer);
        });
    }

    bool HasObservers() const { return observers_->Count() > 0; }
    bool IsStopped() const { return observers_->IsClosed(); }

private:
    friend class Subscribable<Subject<T>, T>;
    Disposable Attach(const Observer<T>& observer) const {
        return ObserverList<T>::Add(observers_, observer);
    }

    std::shared_ptr<ObserverList<T>> observers_;
};

}  // namespace engine::rx
