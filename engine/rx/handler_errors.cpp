/*
 * Rethrows a captured exception to learn its type, then logs it through the current Runtime, or to
 * standard error when there is none.
 */
#include "engine/rx/handler_errors.h"

#include <cstdio>
#include <stdexcept>

#include "engine/core/runtime.h"

namespace engine::rx {
namespace {

void LogException(const std::exception& exception) {
    if (Runtime* runtime = Runtime::Current()) {
        runtime->Log().Exception(exception);
    } else {
        std::fprintf(stderr, "[Exception] %s\n", exception.what());
    }
}

}  // namespace

void ReportUnhandled(std::exception_ptr error) {
    try {
        // An exception_ptr can be examined only by throwing it again; `error` must not be null.
        std::rethrow_exception(error);
    } catch (const std::exception& exception) {
        LogException(exception);
    } catch (...) {
        LogException(std::runtime_error("A stream handler threw a value that is not an exception"));
    }
}

}  // namespace engine::rx
