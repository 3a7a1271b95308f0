#pragma once

#include <utility>

#include "engine/rx/disposable.h"
#include "engine/rx/observer.h"

namespace engine::rx {

// The Subscribe methods of every source. `Source` provides
// `Disposable Attach(const Observer<T>&) const`, which starts delivering to the observer and
// returns what ends that.
template <class Source, class T>
class Subscribable {
public:
    using NextHandler = typename Observer<T>::NextHandler;
    using ErrorHandler = typename Observer<T>::ErrorHandler;
    using CompletedHandler = typename Observer<T>::CompletedHandler;

    Disposable Subscribe(Observer<T> observer) const {
        observer.SetUpstream(static_cast<const Source&>(*this).Attach(observer));
        return observer.AsDisposable();
    }

    Disposable Subscribe(NextHandler onNext, ErrorHandler onError = {},
                         CompletedHandler onCompleted = {}) const {
        return Subscribe(
            Observer<T>(std::move(onNext), std::move(onError), std::move(onCompleted)));
    }

protected:
    Subscribable() = default;
    Subscribable(const Subscribable&) = default;
    Subscribable& operator=(const Subscribable&) = default;
    ~Subscribable() = default;
};

}  // namespace engine::rx
