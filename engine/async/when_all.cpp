/*
 * Awaits the tasks one after another, catching each failure so that the later ones are still
 * awaited before the first is rethrown.
 */
#include "engine/async/when_all.h"

namespace engine {

Task<> WhenAll(std::vector<Task<>> tasks) {
    std::exception_ptr firstError;
    for (Task<>& task : tasks) {
        try {
            co_await task;
        } catch (...) {
            if (!firstError) {
                firstError = std::current_exception();
            }
        }
    }
    if (firstError) {
        std::rethrow_exception(firstError);
    }
}

}  // namespace engine
