#pragma once

#include <cstdint>
#include <type_traits>
#include <utility>

#include "engine/async/task.h"
#include "engine/async/task_scheduler.h"

namespace engine {

class Behaviour;

// Routines: tasks that are a behaviour's own activity, as in
//
//   handle = StartRoutine(*this, [this] { return Blink(); });   // Blink() returns Task<>
//
// A routine starts only while the behaviour is alive and its object is active in the
// hierarchy (otherwise an error line is logged and an empty handle comes back). It runs inside
// the call up to its first wait. It is stopped (its frames dropped where they wait) by
// StopRoutine, by StopAllRoutines, when the object stops being active (deactivated itself or
// through a parent, or destroyed) and when the behaviour is destroyed. Disabling only the
// behaviour does not stop it.
//
// The routine is the first task frame `start` creates; task frames started while the routine
// runs are part of it and stop with it. Next-frame waits inside a routine resume in the
// RoutineWaits phase; the other waits are the ordinary ones (Delay, EndOfFrame,
// NextPhysicsStep, awaiting tasks). A routine that fails is logged as an Exception line at once.
class RoutineHandle {
public:
    // The handle of a routine that was refused.
    RoutineHandle() = default;

    bool IsRunning() const { return task_.IsValid() && !task_.IsCompleted(); }
    // Completes when the routine finishes; cancelled when it is stopped.
    const Task<>& Completion() const { return task_; }

private:
    template <class Start>
    friend RoutineHandle StartRoutine(Behaviour& behaviour, Start&& start);
    friend void StopRoutine(const RoutineHandle& routine);

    RoutineHandle(Task<> task, std::uint64_t routine) : task_(std::move(task)), routine_(routine) {}

    Task<> task_;
    std::uint64_t routine_ = 0;
};

namespace detail {
// Logs the refusal and returns false when a routine cannot start on `behaviour`.
bool MayStartRoutine(Behaviour& behaviour);
}  // namespace detail

template <class Start>
RoutineHandle StartRoutine(Behaviour& behaviour, Start&& start) {
    static_assert(std::is_same_v<std::invoke_result_t<Start&>, Task<>>,
                  "a routine's start function returns Task<>");
    if (!detail::MayStartRoutine(behaviour)) {
        return {};
    }
    TaskScheduler::RoutineScope scope(TaskScheduler::Current(), behaviour);
    Task<> task = start();
    return RoutineHandle(std::move(task), scope.Routine());
}

// Stops the routine, and the tasks it started, where they wait; harmless once it has ended.
void StopRoutine(const RoutineHandle& routine);
void StopAllRoutines(const Behaviour& behaviour);

}  // namespace engine
