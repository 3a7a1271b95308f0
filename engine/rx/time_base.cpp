#include "engine/rx/time_base.h"

#include "engine/core/runtime.h"

namespace engine::rx {

double Now(Runtime& runtime, TimeBase base) {
    const Time& time = runtime.Clock();
    return base == TimeBase::Scaled ? time.ScaledTime() : time.RealtimeSinceStartup();
}

}  // namespace engine::rx
