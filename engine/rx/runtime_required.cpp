/*
 * Looks up the current Runtime and, when there is none, ends the observer with a logic_error, so
 * callers must test the result for null.
 */
#include "engine/rx/runtime_required.h"

#include <stdexcept>
#include <string>

#include "engine/core/runtime.h"

namespace engine::rx {

Runtime* RequireRuntime(const Observer<Unit>& observer, const char* source) {
    Runtime* runtime = Runtime::Current();
    if (runtime == nullptr) {
        observer.OnError(std::make_exception_ptr(
            std::logic_error(std::string(source) + " needs a current Runtime")));
    }
    return runtime;
}

}  // namespace engine::rx
