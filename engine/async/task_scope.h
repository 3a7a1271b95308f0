#pragma once

#include <exception>
#include <memory>
#include <string_view>
#include <type_traits>

#include "engine/async/operation_canceled.h"
#include "engine/async/owner_binding.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace engine {

// Owns the tasks of one stretch of time, such as a behaviour's enabled period: the tasks
// started through Start belong to the stretch and stop where they wait when it ends (End, the
// next Begin, or the scope's destruction). Copies start with no stretch open, so components
// holding a scope stay copyable for templates.
class TaskScope {
public:
    TaskScope() = default;
    TaskScope(const TaskScope&) {}
    TaskScope& operator=(const TaskScope&) { return *this; }
    ~TaskScope() { End(); }

    // Ends the current stretch, if any, and opens a new one.
    void Begin();
    void End();

    // The current stretch; reads null once it has ended, even if a new one began since.
    Ref<Object> Current() const { return owner_.get(); }

    // Starts `start()` as a task of the current stretch; with none open the task is cancelled
    // and nothing runs.
    template <class Start>
    auto Run(Start&& start) -> std::invoke_result_t<Start&> {
        using Result = std::invoke_result_t<Start&>;
        if (!owner_) {
            return Result::FromException(
                std::make_exception_ptr(OperationCanceled("The task's scope has ended")));
        }
        return StartFor(*owner_, std::forward<Start>(start));
    }

private:
    std::unique_ptr<Object> owner_;
};

}  // namespace engine
