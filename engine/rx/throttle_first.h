#pragma once

#include <optional>

#include "engine/rx/pipe.h"
#include "engine/rx/time_base.h"

namespace engine::rx {

// Passes a value, then drops the values that follow within `seconds` on the current Runtime's
// clock (`base`). With no Runtime there is no clock, and every value passes.
inline auto ThrottleFirst(double seconds, TimeBase base = TimeBase::Scaled) {
    return [seconds, base](const auto& source) {
        return Lift(source,
                    [seconds, base, openAt = -1.0](const auto& out, const auto& value) mutable {
                        if (const std::optional<double> now = NowInCurrentRuntime(base)) {
                            if (openAt >= 0.0 && *now < openAt) {
                                return;
                            }
                            openAt = *now + seconds;
                        }
                        out.OnNext(value);
                    });
    };
}

}  // namespace engine::rx
