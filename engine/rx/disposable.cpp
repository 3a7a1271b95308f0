#include "engine/rx/disposable.h"

#include <utility>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/rx/disposable_group.h"

namespace engine::rx {

Disposable Disposable::Create(std::function<void()> onDispose) {
    Disposable disposable;
    disposable.state_ = std::make_shared<State>();
    disposable.state_->onDispose = std::move(onDispose);
    return disposable;
}

void Disposable::Dispose() const {
    if (!state_ || state_->disposed) {
        return;
    }
    state_->disposed = true;
    // Taken out first: the action may drop the last copy of this handle.
    auto action = std::exchange(state_->onDispose, nullptr);
    if (action) {
        action();
    }
}

Disposable Disposable::AddTo(DisposableGroup& group) const {
    group.Add(*this);
    return *this;
}

Disposable Disposable::AddTo(Object& owner) const {
    if (IsDisposed()) {
        return *this;
    }
    if (!owner.IsAlive()) {
        Dispose();
        return *this;
    }
    // The owner's notification holds this handle, so a subscription whose handle the caller
    // dropped still ends with the owner. The connection is ended by id from the dispose
    // action, a copyable callback that cannot hold the move-only scoped handle.
    const ConnectionId connection =
        owner.OnDestroying([self = *this] { self.Dispose(); }).Release();
    state_->onDispose = [inner = std::move(state_->onDispose), watched = Ref<Object>(owner),
                         connection] {
        if (Object* object = watched.Get()) {
            object->CancelOnDestroying(connection);
        }
        if (inner) {
            inner();
        }
    };
    return *this;
}

}  // namespace engine::rx
