#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "engine/rx/disposable.h"
#include "engine/rx/observer.h"
#include "engine/rx/subscribable.h"
#include "engine/rx/unit.h"

namespace engine::rx {

// A stream of T: a value type, cheap to copy, that runs its subscribe function for each
// subscriber. The function gets the subscriber's Observer and returns what ends the
// subscription. Operators chain with `|` (see pipe.h).
template <class T>
class Observable : public Subscribable<Observable<T>, T> {
public:
    using ValueType = T;
    using OnNext = typename Observer<T>::NextHandler;
    using OnError = typename Observer<T>::ErrorHandler;
    using OnCompleted = typename Observer<T>::CompletedHandler;
    using SubscribeFunction = std::function<Disposable(Observer<T>)>;

    // An empty stream: subscribing to it delivers nothing.
    Observable() = default;

    static Observable Create(SubscribeFunction subscribe) {
        Observable observable;
        observable.subscribe_ = std::make_shared<const SubscribeFunction>(std::move(subscribe));
        return observable;
    }

    const Observable& AsObservable() const { return *this; }

private:
    friend class Subscribable<Observable<T>, T>;
    Disposable Attach(const Observer<T>& observer) const {
        return subscribe_ ? (*subscribe_)(observer) : Disposable{};
    }

    std::shared_ptr<const SubscribeFunction> subscribe_;
};

}  // namespace engine::rx
