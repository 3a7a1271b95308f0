/*
 * Checks that a routine may start on a behaviour and passes stop requests on to the runtime's
 * scheduler, which does the stopping. When no scheduler is found, a stop request does nothing.
 */
#include "engine/async/routine.h"

#include <fmt/format.h>

#include "engine/core/behaviour.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"

namespace engine {

namespace detail {

bool MayStartRoutine(Behaviour& behaviour) {
    if (!behaviour.IsAlive()) {
        behaviour.OwningRuntime().Log().Error(
            "A routine could not be started because its behaviour was destroyed");
        return false;
    }
    // Tested after liveness, so that the owner is read only from a live behaviour.
    if (!behaviour.Owner().ActiveInHierarchy()) {
        behaviour.OwningRuntime().Log().Error(
            fmt::format("A routine could not be started because the object \"{}\" is inactive",
                        behaviour.Owner().Name()));
        return false;
    }
    return true;
}

}  // namespace detail

void StopRoutine(const RoutineHandle& routine) {
    // Zero is the id in a default handle, which StartRoutine returns on refusal.
    if (routine.routine_ == 0) {
        return;
    }
    if (Runtime* runtime = Runtime::Current()) {
        if (TaskScheduler* scheduler = runtime->FindService<TaskScheduler>()) {
            scheduler->StopRoutine(routine.routine_);
        }
    }
}

void StopAllRoutines(const Behaviour& behaviour) {
    if (TaskScheduler* scheduler = behaviour.OwningRuntime().FindService<TaskScheduler>()) {
        scheduler->StopRoutinesOf(behaviour);
    }
}

}  // namespace engine
