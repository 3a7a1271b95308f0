/*
 * Represents a stretch by an owned Object, emptying owner_ before destroying it so that a nested
 * End does nothing.
 */
#include "engine/async/task_scope.h"

#include "engine/core/runtime.h"

namespace engine {

void TaskScope::Begin() {
    End();
    owner_ = std::make_unique<Object>();
}

void TaskScope::End() {
    if (std::unique_ptr<Object> owner = std::move(owner_)) {
        owner->OwningRuntime().DestroyImmediate(*owner);
    }
}

}  // namespace engine
