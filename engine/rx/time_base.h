#pragma once

#include <optional>

namespace engine {
class Runtime;
}

namespace engine::rx {

// Which clock a timed operator counts: scaled time stands still while the time scale is 0,
// real time always moves.
enum class TimeBase { Scaled, Real };

// Seconds on `base` of `runtime`.
double Now(Runtime& runtime, TimeBase base);
// Seconds on `base` of the current Runtime; none while no Runtime exists.
std::optional<double> NowInCurrentRuntime(TimeBase base);

}  // namespace engine::rx
