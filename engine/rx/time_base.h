#pragma once

namespace engine {
class Runtime;
}

namespace engine::rx {

// Which clock a timed operator counts: scaled time stands still while the time scale is 0,
// real time always moves.
enum class TimeBase { Scaled, Real };

// Seconds on `base` of `runtime`.
double Now(Runtime& runtime, TimeBase base);

}  // namespace engine::rx
