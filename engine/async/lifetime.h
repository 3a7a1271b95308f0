#pragma once

#include <exception>
#include <memory>
#include <type_traits>

#include "engine/async/cancellation.h"
#include "engine/async/operation_canceled.h"
#include "engine/async/owner_binding.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/rx/disposable_group.h"

namespace engine {

// One stretch of time that work belongs to: a behaviour's enabled period, a screen being
// shown, a round. While a stretch is open, what belongs to it is
// - the tasks started through Run, with the tasks they start;
// - the waits given Token();
// - the subscriptions put in Disposables() (timers made as streams among them);
// - whatever is tied to Current(): tweens made TiedTo it, subscriptions added to it.
// End (also the next Begin, and destruction) ends all of it in this order:
//   1. the token is cancelled: waits given it resume with OperationCanceled;
//   2. the stretch's object is destroyed: the tasks still waiting stop where they wait, and what
//      is tied to the object ends with it (a tied tween writes no more and ends silently);
//   3. the subscriptions in Disposables() are disposed; the group stays usable.
// Code run by the ending that begins a new stretch keeps it: the remaining steps leave the new
// stretch alone.
//
// Copies start with no stretch open, so components holding a lifetime stay copyable for
// templates. While none is open, Run starts nothing and Token() reads cancelled.
class Lifetime {
public:
    Lifetime() { cancellation_.Cancel(); }
    Lifetime(const Lifetime&) : Lifetime() {}
    Lifetime& operator=(const Lifetime&) { return *this; }
    ~Lifetime() { End(); }

    // Ends the open stretch, if any, and opens a new one.
    void Begin();
    void End();
    bool IsOpen() const { return owner_ != nullptr; }

    // The open stretch as an object, to tie tweens and subscriptions to; reads null once that
    // stretch has ended, even if a new one began since.
    Ref<Object> Current() const { return owner_.get(); }
    CancellationToken Token() const { return cancellation_.Token(); }
    rx::DisposableGroup& Disposables() { return disposables_; }

    // Starts `start()` as a task of the open stretch; with none open the task is cancelled and
    // nothing runs.
    template <class Start>
    auto Run(Start&& start) -> std::invoke_result_t<Start&> {
        using Result = std::invoke_result_t<Start&>;
        if (!owner_) {
            return Result::FromException(
                std::make_exception_ptr(OperationCanceled("The task's lifetime has ended")));
        }
        return StartFor(*owner_, std::forward<Start>(start));
    }

private:
    std::unique_ptr<Object> owner_;
    CancellationSource cancellation_;
    rx::DisposableGroup disposables_;
};

}  // namespace engine
