#pragma once

#include <functional>
#include <memory>

#include "engine/rx/unit.h"

namespace engine {
class Object;
}

namespace engine::rx {

class DisposableGroup;

// What a Disposable ends. A plain action is one (Disposable::Create); an observer's state is
// another, so that the handle of a subscription watches the subscription itself and costs no
// allocation of its own. Ending runs once: the target's own ending first, then the hook that
// AddTo(owner) attached.
class DisposableTarget {
public:
    DisposableTarget() = default;
    DisposableTarget(const DisposableTarget&) = delete;
    DisposableTarget& operator=(const DisposableTarget&) = delete;
    virtual ~DisposableTarget() = default;

    bool IsDisposed() const { return disposed_; }
    void Dispose();

protected:
    // Runs once, after the target reads as disposed.
    virtual void OnDispose() {}

private:
    friend class Disposable;
    bool disposed_ = false;
    std::function<void()> afterDispose_;
};

// A handle to something that can be ended: a subscription, a timer. Copies share the state, so
// disposing any copy disposes them all; Dispose runs the action once. A default-constructed
// Disposable is empty and reads as disposed.
class Disposable {
public:
    Disposable() = default;
    static Disposable Create(std::function<void()> onDispose);
    // A handle that keeps `target` alive.
    static Disposable Owning(std::shared_ptr<DisposableTarget> target);
    // A handle that does not keep `target` alive (its owner decides how long it lives) and reads
    // as disposed once the target is gone.
    static Disposable Watching(const std::shared_ptr<DisposableTarget>& target);

    void Dispose() const;
    bool IsDisposed() const;

    // Puts this in `group`; returns this, so a Subscribe(...) call can end with it.
    Disposable AddTo(DisposableGroup& group) const;
    // Disposes this when `owner` is destroyed (at once if it is already dead). Disposing this
    // earlier stops watching the owner.
    Disposable AddTo(Object& owner) const;

private:
    std::shared_ptr<DisposableTarget> Target() const;

    std::shared_ptr<DisposableTarget> owned_;
    std::weak_ptr<DisposableTarget> watched_;
};

}  // namespace engine::rx
