#pragma once

#include <cstddef>
#include <optional>
#include <utility>

#include "engine/rx/pipe.h"

namespace engine::rx {

// Passes the values for which `predicate` holds.
template <class Predicate>
auto Where(Predicate predicate) {
    return [predicate](const auto& source) {
        return Lift(source, [predicate](const auto& out, const auto& value) {
            if (predicate(value)) {
                out.OnNext(value);
            }
        });
    };
}

// The first `count` values, then completes and ends the upstream subscription.
inline auto Take(std::size_t count) {
    return [count]<class T>(const Observable<T>& source) {
        if (count == 0) {
            return Observable<T>::Create([](Observer<T> downstream) {
                downstream.OnCompleted();
                return Disposable{};
            });
        }
        return Lift(source, [left = count](const auto& out, const auto& value) mutable {
            // A synchronous source may run on until it gets the upstream handle.
            if (left == 0) {
                return;
            }
            out.OnNext(value);
            if (--left == 0) {
                out.OnCompleted();
            }
        });
    };
}

// The first value for which `predicate` holds, then completes and ends the upstream
// subscription. On a source that hands over a current value (an observable value) a matching
// current value comes at once. If the source completes first, this completes without a value.
template <class Predicate>
auto First(Predicate predicate) {
    return [where = Where(std::move(predicate)), take = Take(1)](const auto& source) {
        return take(where(source));
    };
}

// The first value, as First(predicate) with a predicate that always holds.
inline auto First() {
    return First([](const auto&) { return true; });
}

// Drops the first `count` values.
inline auto Skip(std::size_t count) {
    return [count](const auto& source) {
        return Lift(source, [left = count](const auto& out, const auto& value) mutable {
            if (left > 0) {
                --left;
                return;
            }
            out.OnNext(value);
        });
    };
}

// Drops a value equal to the one before it.
inline auto DistinctUntilChanged() {
    return []<class T>(const Observable<T>& source) {
        return Lift(source, [last = std::optional<T>()](const auto& out, const T& value) mutable {
            if (last && *last == value) {
                return;
            }
            last = value;
            out.OnNext(value);
        });
    };
}

}  // namespace engine::rx
