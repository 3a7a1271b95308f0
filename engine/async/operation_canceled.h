#pragma once

#include <exception>

namespace engine {

// Thrown at a co_await whose cancellation token was cancelled, and carried by tasks that were
// cancelled or dropped. A cancelled task is not reported as an unobserved failure.
class OperationCanceled : public std::exception {
public:
    // `reason` must outlive the exception; callers pass string literals.
    explicit OperationCanceled(const char* reason = "The operation was canceled") noexcept
        : reason_(reason) {}

    const char* what() const noexcept override { return reason_; }

private:
    const char* reason_;
};

}  // namespace engine
