#pragma once

#include <functional>

#include "common/behaviours/trigger_mark.h"
#include "engine/async/routine.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/signal.h"

namespace engine {
class SceneObject;
class Transform;
namespace anim {
class Animator;
}
namespace physics {
class RigidBody;
}
namespace ui {
class RectTransform;
}
}  // namespace engine

namespace Vessmark::Common {

// A behaviour base with quick access to its own object and a family of actions run later. Each
// deferred action is a routine of this behaviour, so it is dropped when the object is
// deactivated or the behaviour destroyed before it runs. On an object that is not active in the
// hierarchy, where routines cannot run, the action runs at once inside the call and an empty
// handle comes back.
//
// Every created instance also hears the game-wide trigger marks (Trigger -> OnTrigger), and
// switches off the warning lines of an animator on its object. A class that overrides
// OnObjectCreated or OnObjectDestroyed calls this class's version.
class BaseGameObject : public engine::Behaviour {
public:
    engine::SceneObject& ThisGameObject() const;
    engine::Transform& ThisTransform() const;
    // The transform when it is a UI rectangle transform, otherwise null.
    engine::ui::RectTransform* ThisRectTransform() const;
    // The first such component of the own object, remembered while it lives; null while there is
    // none, and looked for again on the next read.
    engine::physics::RigidBody* ThisRigidbody() const;
    engine::anim::Animator* ThisAnimator() const;

protected:
    BaseGameObject() = default;
    // A copy hears the marks once it is created itself.
    BaseGameObject(const BaseGameObject& other) : Behaviour(other) {}
    BaseGameObject& operator=(const BaseGameObject& other) {
        Behaviour::operator=(other);
        return *this;
    }
    ~BaseGameObject() override;

    void OnObjectCreated() override;
    void OnObjectDestroyed() override;
    virtual void OnTrigger(TriggerMark mark);

    using Action = std::function<void()>;

    // After one frame and then `t` seconds of scaled time (never while the time scale is 0).
    // A `t` that is not a finite number is refused with an error line.
    engine::RoutineHandle Call(float t, Action a);
    // At the end of the next frame.
    engine::RoutineHandle OnNextFrame(Action a);
    // At the end of this frame, after rendering.
    engine::RoutineHandle OnEndOfFrame(Action a);
    // At the next physics step.
    engine::RoutineHandle OnFixedUpdate(Action a);
    // After `count` frames; 0 or less runs it while the routine starts.
    engine::RoutineHandle WaitForFrames(int count, Action a);
    // Runs `a` from a routine once `o` is present. A handle that reads null when given (never
    // set, or its object destroyed) can never turn non-null again, so it is refused with an
    // error line instead of polling for good; a present one runs `a` at the routine's first
    // check, inside the call. Needs an active object, like every routine.
    engine::RoutineHandle WaitingForInitialize(engine::Ref<engine::Object> o, Action a);

    // Calls OnTrigger(mark) of every created, live BaseGameObject.
    void Trigger(TriggerMark mark);

private:
    // Runs `a` at once (and returns an empty handle) when the object is inactive.
    template <class Start>
    engine::RoutineHandle Defer(Action& a, Start&& start);

    engine::ScopedConnection triggerConnection_;
    // Left empty by a copy, which finds its own object's components.
    mutable engine::Ref<engine::physics::RigidBody> rigidbody_;
    mutable engine::Ref<engine::anim::Animator> animator_;
};

}  // namespace Vessmark::Common
