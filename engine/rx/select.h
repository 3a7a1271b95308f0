/*
 * Builds a mapping operator whose result type is deduced from calling the selector on a const T&;
 * std::invoke lets a pointer to member serve as selector too.
 */
#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include "engine/rx/pipe.h"

namespace engine::rx {

// Each value mapped through `selector`.
template <class Selector>
auto Select(Selector selector) {
    return [selector]<class T>(const Observable<T>& source) {
        using Result = std::decay_t<std::invoke_result_t<const Selector&, const T&>>;
        return LiftAs<Result>(source, [selector](const auto& out, const T& value) {
            out.OnNext(std::invoke(selector, value));
        });
    };
}

}  // namespace engine::rx
