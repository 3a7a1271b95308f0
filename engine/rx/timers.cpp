/*
 * Makes one-shot streams out of the Runtime's timer queue. Nothing is scheduled until a
 * subscription runs the lambda in MakeTimer, so the Runtime is looked up then, and each
 * subscription gets its own timer. The returned handle cancels that timer by its id.
 */
#include "engine/rx/timers.h"

#include <memory>

#include "engine/core/runtime.h"
#include "engine/rx/runtime_required.h"

namespace engine::rx {
namespace {

// Lets a timer's handle find out whether its Runtime still exists when it is disposed.
struct RuntimeLifetime {
    explicit RuntimeLifetime(Runtime& runtime) : runtime(std::make_shared<Runtime*>(&runtime)) {}
    std::shared_ptr<Runtime*> runtime;
};

enum class TimerKind { Scaled, Real, Tick };

Observable<Unit> MakeTimer(TimerKind kind, double seconds) {
    return Observable<Unit>::Create([kind, seconds](Observer<Unit> observer) {
        Runtime* runtime = RequireRuntime(observer, "A stream timer");
        if (runtime == nullptr) {
            return Disposable{};
        }
        // The callback holds its own copy of the observer, since it runs after this lambda has
        // returned.
        auto fire = [observer] {
            observer.OnNext(Unit{});
            observer.OnCompleted();
        };
        TimerQueue& timers = runtime->Timers();
        const TimerId id = kind == TimerKind::Tick   ? timers.NextTick(std::move(fire))
                           : kind == TimerKind::Real ? timers.AfterReal(seconds, std::move(fire))
                                                     : timers.AfterScaled(seconds, std::move(fire));
        // Held weakly so that a handle which outlives the Runtime finds the lock empty and skips
        // the cancel instead of following a dangling pointer.
        std::weak_ptr<Runtime*> lifetime = runtime->Service<RuntimeLifetime>().runtime;
        return Disposable::Create([lifetime, id] {
            if (auto alive = lifetime.lock()) {
                (*alive)->Timers().Cancel(id);
            }
        });
    });
}

}  // namespace

Observable<Unit> Timer(double seconds, TimeBase base) {
    return MakeTimer(base == TimeBase::Scaled ? TimerKind::Scaled : TimerKind::Real, seconds);
}

Observable<Unit> NextTick() {
    return MakeTimer(TimerKind::Tick, 0.0);
}

}  // namespace engine::rx
