#pragma once

#include <functional>
#include <memory>

#include "engine/rx/unit.h"

namespace engine {
class Object;
}

namespace engine::rx {

class DisposableGroup;

// A handle to something that can be ended: a subscription, a timer. Copies share the state, so
// disposing any copy disposes them all; Dispose runs the action once. A default-constructed
// Disposable is empty and reads as disposed.
class Disposable {
public:
    Disposable() = default;
    static Disposable Create(std::function<void()> onDispose);

    void Dispose() const;
    bool IsDisposed() const { return !state_ || state_->disposed; }

    // Puts this in `group`; returns this, so a Subscribe(...) call can end with it.
    Disposable AddTo(DisposableGroup& group) const;
    // Disposes this when `owner` is destroyed (at once if it is already dead). Disposing this
    // earlier stops watching the owner.
    Disposable AddTo(Object& owner) const;

private:
    struct State {
        std::function<void()> onDispose;
        bool disposed = false;
    };

    std::shared_ptr<State> state_;
};

}  // namespace engine::rx
