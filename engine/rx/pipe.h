#pragma once

#include <concepts>
#include <exception>
#include <type_traits>
#include <utility>

#include "engine/rx/observable.h"

namespace engine::rx {

// Anything that can be viewed as an Observable: streams, subjects, values, commands.
template <class S>
concept ObservableSource = requires(const S& source) {
    typename std::remove_cvref_t<decltype(source.AsObservable())>::ValueType;
};

template <ObservableSource S>
using SourceValue =
    typename std::remove_cvref_t<decltype(std::declval<const S&>().AsObservable())>::ValueType;

template <ObservableSource S>
Observable<SourceValue<S>> ToObservable(const S& source) {
    return source.AsObservable();
}

// Chains an operator: `health | Where(isLow) | First()`. An operator is a callable that takes
// an Observable and returns another.
template <ObservableSource S, class Operator>
requires std::invocable<const Operator&, Observable<SourceValue<S>>>
auto operator|(const S& source, const Operator& op) {
    return op(ToObservable(source));
}

// The stream that subscribes to `source` once per subscriber and hands each value to
// `step(downstream, value)`, a fresh copy of `step` per subscription (so it may keep counts).
// Errors and completion pass straight through.
template <class Out, class In, class Step>
Observable<Out> LiftAs(const Observable<In>& source, Step step) {
    return Observable<Out>::Create([source, step](Observer<Out> downstream) {
        return source.Subscribe(
            Observer<In>([downstream, step](const In& value) mutable { step(downstream, value); },
                         [downstream](std::exception_ptr error) { downstream.OnError(error); },
                         [downstream] { downstream.OnCompleted(); }));
    });
}

template <class In, class Step>
Observable<In> Lift(const Observable<In>& source, Step step) {
    return LiftAs<In>(source, std::move(step));
}

}  // namespace engine::rx
