#include "engine/core/listener.h"

#include <atomic>

namespace engine::detail {

std::uint64_t NextLambdaToken() {
    // Process-wide so that tokens never repeat, whichever Runtime the listener serves.
    static std::atomic<std::uint64_t> next{0};
    return ++next;
}

}  // namespace engine::detail
