#pragma once

#include <functional>

#include "engine/async/routine.h"
#include "engine/core/ref.h"

namespace engine {
class Behaviour;
namespace ui {
class RectTransform;
}
}  // namespace engine

namespace Vessmark::Common::Extensions {

// Timers that belong to a behaviour: routines that stop when its object is deactivated or
// destroyed.
class BehaviourExtensions {
public:
    // Runs `action` after `delay` seconds, of real time with `ignoreTimeScale` (checked once a
    // frame), else of scaled time (resuming at a later frame, so a delay of 0 or less waits one
    // frame); with `repeatable` again and again. A real-time delay of 0 or less runs the action
    // inside this call, and when repeating, then once each frame. A null behaviour starts
    // nothing; a delay that is not a finite number is refused with an error line. Both give an
    // empty handle.
    static engine::RoutineHandle StartBehaviourTimer(engine::Behaviour* behaviour, float delay,
                                                     bool repeatable, bool ignoreTimeScale,
                                                     std::function<void()> action);
    static engine::RoutineHandle StartBehaviourTimer(engine::Behaviour* behaviour, float delay,
                                                     std::function<void()> action);
    static engine::RoutineHandle StartBehaviourTimer(engine::Behaviour* behaviour, float delay,
                                                     bool repeatable, std::function<void()> action);
    // Stops the timer (while the behaviour still exists) and clears the handle; an empty handle
    // does nothing.
    static void StopBehaviourTimer(const engine::Ref<engine::Behaviour>& behaviour,
                                   engine::RoutineHandle& handle);

    static engine::ui::RectTransform* RectTransform(const engine::Behaviour& behaviour);
};

}  // namespace Vessmark::Common::Extensions
