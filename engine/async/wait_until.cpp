/*
 * Polls a condition by suspending until the next frame after each false result; a condition that
 * already holds never suspends.
 */
#include "engine/async/wait_until.h"

#include "engine/async/frame_waits.h"

namespace engine {

Task<> WaitUntil(std::function<bool()> predicate, CancellationToken token) {
    token.ThrowIfCancellationRequested();
    while (!predicate()) {
        co_await NextFrame(token);
    }
}

}  // namespace engine
