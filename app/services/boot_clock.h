#pragma once

#include <cstdint>
#include <optional>

// Milliseconds since the device started, as a 64-bit count: the machine's boot clock, or the
// value a test set. The Runtime's one instance: Runtime::Service<BootClock>().
class BootClock {
public:
    std::int64_t ElapsedMilliseconds() const;
    void SetManual(std::optional<std::int64_t> milliseconds) { manual_ = milliseconds; }

private:
    std::optional<std::int64_t> manual_;
};
