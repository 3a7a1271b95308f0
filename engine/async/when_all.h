#pragma once

#include <exception>
#include <initializer_list>
#include <type_traits>
#include <vector>

#include "engine/async/task.h"

namespace engine {

// Completes when every task has completed, with their values in the order of `tasks`. When some
// failed it still waits for all, then fails with the first failure in that order; every failure
// counts as observed.
template <class T>
requires(!std::is_void_v<T>) Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
    std::vector<T> values;
    values.reserve(tasks.size());
    std::exception_ptr firstError;
    for (Task<T>& task : tasks) {
        try {
            values.push_back(co_await task);
        } catch (...) {
            if (!firstError) {
                firstError = std::current_exception();
            }
        }
    }
    if (firstError) {
        std::rethrow_exception(firstError);
    }
    co_return values;
}

template <class T>
requires(!std::is_void_v<T>) Task<std::vector<T>> WhenAll(std::initializer_list<Task<T>> tasks) {
    return WhenAll(std::vector<Task<T>>(tasks));
}

Task<> WhenAll(std::vector<Task<>> tasks);

}  // namespace engine
