#pragma once

#include <exception>

namespace engine::rx {

// Logs an exception that escaped a stream handler, or an error no subscriber handled, as an
// Exception line on the current Runtime's log (standard error when there is no Runtime).
void ReportUnhandled(std::exception_ptr error);

}  // namespace engine::rx
