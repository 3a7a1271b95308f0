#pragma once

#include "engine/rx/observable.h"
#include "engine/rx/time_base.h"
#include "engine/rx/unit.h"

namespace engine::rx {

// One value `seconds` after subscribing, on the current Runtime's main-thread timers, then
// completion. Disposing first cancels the timer.
Observable<Unit> Timer(double seconds, TimeBase base = TimeBase::Scaled);

// One value at the next pump of the main-thread timers (never inside Subscribe), then completion.
Observable<Unit> NextTick();

}  // namespace engine::rx
