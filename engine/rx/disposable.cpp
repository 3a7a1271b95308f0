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
    return Owning(std::move(target));
}

Disposable Disposable::Owning(std::shared_ptr<DisposableTarget> target) {
    Disposable disposable;
    disposable.owned_ = std::move(target);
    return disposable;
}

Disposable Disposable::Watching(const std::shared_ptr<DisposableTarget>& target) {
    Disposable disposable;
    disposable.watched_ = target;
    return disposable;
}

std::shared_ptr<DisposableTarget> Disposable::Target() const {
    return owned_ ? owned_ : watched_.lock();
}

void Disposable::Dispose() const {
    // Held for the call: the ending may drop the last other handle.
    if (auto target = Target()) {
        target->Dispose();
    }
}

bool Disposable::IsDisposed() const {
    if (owned_) {
        return owned_->IsDisposed();
    }
    const auto target = watched_.lock();
    return !target || target->IsDisposed();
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
    const auto target = Target();
    const ConnectionId connection =
        owner.OnDestroying([self = *this] { self.Dispose(); }).Release();
    target->afterDispose_ = [inner = std::move(target->afterDispose_), watched = Ref<Object>(owner),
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
