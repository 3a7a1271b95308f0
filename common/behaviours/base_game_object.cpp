/*
 * Runs actions later as routines of a behaviour, passes marks between the behaviours of one
 * runtime, and caches component lookups. The deferring methods hand Defer a lambda that builds one
 * of the coroutines below; Defer either runs the action on the spot or starts that coroutine.
 * Marks travel through the TriggerBroadcast service: OnObjectCreated connects, Trigger emits to
 * whoever is connected, and OnObjectDestroyed disconnects.
 */
#include "common/behaviours/base_game_object.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/anim/animator.h"
#include "engine/async/delay.h"
#include "engine/async/frame_waits.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/rect_transform.h"

namespace Vessmark::Common {

namespace {

// The trigger marks of one Runtime.
struct TriggerBroadcast {
    engine::Signal<TriggerMark> marks;
};

// The action is taken by value so that the coroutine frame owns it; a reference would dangle once
// the caller returned at the first suspension.
engine::Task<> CallAfter(float t, std::function<void()> a) {
    co_await engine::NextFrame();
    co_await engine::Delay(t);
    a();
}

engine::Task<> NextFrameEnd(std::function<void()> a) {
    // This wait moves past the current frame first; without it the action would run at the end of
    // this one, as in ThisFrameEnd.
    co_await engine::NextFrame();
    co_await engine::EndOfFrame();
    a();
}

engine::Task<> ThisFrameEnd(std::function<void()> a) {
    co_await engine::EndOfFrame();
    a();
}

engine::Task<> NextPhysicsStep(std::function<void()> a) {
    co_await engine::NextPhysicsStep();
    a();
}

engine::Task<> AfterFrames(int count, std::function<void()> a) {
    for (int i = 0; i < count; ++i) {
        co_await engine::NextFrame();
    }
    a();
}

engine::Task<> RunAtFirstCheck(std::function<void()> a) {
    a();
    // Makes this function a coroutine although it never suspends, so the action finishes in the
    // routine's first step.
    co_return;
}

template <class T>
T* Cached(engine::Ref<T>& cache, const engine::SceneObject& owner) {
    if (!cache) {
        cache = owner.GetComponent<T>();
    }
    return cache.Get();
}

}  // namespace

// The trigger connection ends with the object even for a class whose destroyed callback
// skipped this one's.
BaseGameObject::~BaseGameObject() = default;

engine::SceneObject& BaseGameObject::ThisGameObject() const {
    return Owner();
}

engine::Transform& BaseGameObject::ThisTransform() const {
    return GetTransform();
}

engine::ui::RectTransform* BaseGameObject::ThisRectTransform() const {
    return dynamic_cast<engine::ui::RectTransform*>(&GetTransform());
}

engine::physics::RigidBody* BaseGameObject::ThisRigidbody() const {
    return Cached(rigidbody_, Owner());
}

engine::anim::Animator* BaseGameObject::ThisAnimator() const {
    return Cached(animator_, Owner());
}

void BaseGameObject::OnObjectCreated() {
    if (engine::anim::Animator* animator = ThisAnimator()) {
        animator->SetLogWarnings(false);
    }
    // Keeps a second run from replacing a connection that is already held.
    if (!triggerConnection_.Holds()) {
        triggerConnection_ = OwningRuntime().Service<TriggerBroadcast>().marks.ConnectScoped(
            [this](TriggerMark mark) { OnTrigger(mark); });
    }
}

void BaseGameObject::OnObjectDestroyed() {
    triggerConnection_.Disconnect();
}

void BaseGameObject::OnTrigger(TriggerMark) {}

void BaseGameObject::Trigger(TriggerMark mark) {
    OwningRuntime().Service<TriggerBroadcast>().marks.Emit(mark);
}

template <class Start>
engine::RoutineHandle BaseGameObject::Defer(Action& a, Start&& start) {
    // The start lambdas capture `a` by reference and move it out only when invoked, so `a` is
    // still whole here, and an empty one can be replaced below before the coroutine takes it.
    // Calling an empty std::function would throw.
    if (!Owner().ActiveInHierarchy()) {
        if (a) {
            a();
        }
        return {};
    }
    if (!a) {
        a = [] {};
    }
    return engine::StartRoutine(*this, std::forward<Start>(start));
}

engine::RoutineHandle BaseGameObject::Call(float t, Action a) {
    // Checked ahead of Defer, so an inactive object refuses a bad delay too instead of running the
    // action at once.
    if (!std::isfinite(t)) {
        OwningRuntime().Log().Error(fmt::format(
            "[BaseGameObject]: Call on \"{}\" refused a delay of {} seconds", Owner().Name(), t));
        return {};
    }
    return Defer(a, [&] { return CallAfter(t, std::move(a)); });
}

engine::RoutineHandle BaseGameObject::OnNextFrame(Action a) {
    return Defer(a, [&] { return NextFrameEnd(std::move(a)); });
}

engine::RoutineHandle BaseGameObject::OnEndOfFrame(Action a) {
    return Defer(a, [&] { return ThisFrameEnd(std::move(a)); });
}

engine::RoutineHandle BaseGameObject::OnFixedUpdate(Action a) {
    return Defer(a, [&] { return NextPhysicsStep(std::move(a)); });
}

engine::RoutineHandle BaseGameObject::WaitForFrames(int count, Action a) {
    return Defer(a, [&] { return AfterFrames(count, std::move(a)); });
}

engine::RoutineHandle BaseGameObject::WaitingForInitialize(engine::Ref<engine::Object> o,
                                                           Action a) {
    if (!o) {
        OwningRuntime().Log().Error(fmt::format(
            "[BaseGameObject]: WaitingForInitialize on \"{}\" was given no object; the action "
            "would never run",
            Owner().Name()));
        return {};
    }
    if (!a) {
        a = [] {};
    }
    // Started directly and not through Defer, so the run-at-once path for an inactive object does
    // not apply here.
    return engine::StartRoutine(*this, [&] { return RunAtFirstCheck(std::move(a)); });
}

}  // namespace Vessmark::Common
