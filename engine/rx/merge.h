/*
 * Joins several streams by subscribing to each source with handlers that forward to the same
 * downstream observer. A shared counter decides when completion is passed on, and a
 * DisposableGroup puts the source subscriptions behind the one handle returned. The variadic
 * overload converts its arguments and calls the vector one.
 */
#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "engine/rx/disposable_group.h"
#include "engine/rx/pipe.h"

namespace engine::rx {

// The values of all `sources` as they come. Completes when every source has completed; the
// first error ends it and the other subscriptions.
template <class T>
Observable<T> Merge(std::vector<Observable<T>> sources) {
    return Observable<T>::Create([sources = std::move(sources)](Observer<T> downstream) {
        // With no source, no completion handler would ever run, so the stream has to end here.
        if (sources.empty()) {
            downstream.OnCompleted();
            return Disposable{};
        }
        // Holds the full count before the first Subscribe, since a source may complete inside that
        // call. With 3 sources it goes 3, 2, 1, 0, and only the last step completes downstream.
        auto remaining = std::make_shared<std::size_t>(sources.size());
        auto subscriptions = std::make_shared<DisposableGroup>();
        for (const Observable<T>& source : sources) {
            subscriptions->Add(source.Subscribe(
                [downstream](const T& value) { downstream.OnNext(value); },
                [downstream](std::exception_ptr error) { downstream.OnError(error); },
                [downstream, remaining] {
                    if (--*remaining == 0) {
                        downstream.OnCompleted();
                    }
                }));
        }
        return Disposable::Create([subscriptions] { subscriptions->Dispose(); });
    });
}

template <ObservableSource First, ObservableSource... Rest>
requires(std::is_same_v<SourceValue<First>, SourceValue<Rest>>&&...)
    Observable<SourceValue<First>> Merge(const First& first, const Rest&... rest) {
    return Merge(
        std::vector<Observable<SourceValue<First>>>{ToObservable(first), ToObservable(rest)...});
}

}  // namespace engine::rx
