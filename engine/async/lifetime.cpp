#include "engine/async/lifetime.h"

#include <utility>

#include "engine/core/runtime.h"

namespace engine {

void Lifetime::Begin() {
    End();
    // The ending may have run code that began a stretch already.
    if (IsOpen()) {
        return;
    }
    cancellation_ = CancellationSource();
    owner_ = std::make_unique<Object>();
}

void Lifetime::End() {
    // Taken out first, so that the code each step runs finds the stretch closed.
    if (std::unique_ptr<Object> owner = std::move(owner_)) {
        cancellation_.Cancel();
        owner->OwningRuntime().DestroyImmediate(*owner);
    }
    if (!IsOpen()) {
        disposables_.Clear();
    }
}

}  // namespace engine
