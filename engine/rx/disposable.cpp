#include "engine/rx/disposable.h"

#include <utility>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/rx/disposable_group.h"

namespace engine::rx {

void DisposableTarget::Dispose() {
    if (disposed_) {
        return;
    }
    disposed_ = true;
    // Taken out first: the hook may drop the last handle to this target.
    auto after = std::exchange(afterDispose_, nullptr);
    OnDispose();
    if (after) {
        after();
    }
}

Disposable Disposable::Create(std::function<void()> onDispose) {
    auto target = std::make_shared<DisposableTarget>();
    target->afterDispose_ = std::move(onDispose);
    return Disposable(std::move(target));
}

void Disposable::Dispose() const {
    if (target_) {
        // Held for the call: the ending may drop the last other handle.
        auto keepAlive = target_;
        keepAlive->Dispose();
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
    // hook, a copyable callback that cannot hold the move-only scoped handle.
    const ConnectionId connection =
        owner.OnDestroying([self = *this] { self.Dispose(); }).Release();
    target_->afterDispose_ = [inner = std::move(target_->afterDispose_),
                              watched = Ref<Object>(owner), connection] {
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
