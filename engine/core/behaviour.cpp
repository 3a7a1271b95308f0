/*
 * Turns changes of the enabled flag and of the object's activation into paired enabled and
 * disabled callbacks. SetEnabled and the Handle methods decide when, while Enable and Disable do
 * the work, and running_ makes a repeated call return at once. Each state flag is set before its
 * callback runs, so a callback that re-enters finds the new state.
 */
#include "engine/core/behaviour.h"

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"

namespace engine {

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    // Stored even while the object is inactive; HandleObjectActivated reads it later.
    enabled_ = enabled;
    if (!IsAlive() || !Owner().ActiveInHierarchy()) {
        return;
    }
    if (enabled) {
        Enable();
    } else {
        Disable();
    }
}

void Behaviour::HandleObjectActivated() {
    if (!created_) {
        created_ = true;
        const FrameLoop::CallbackScope inCallback(OwningRuntime().Loop());
        OnObjectCreated();
    }
    // OnObjectCreated may have disabled, deactivated or destroyed this behaviour, so all three are
    // checked after it.
    if (enabled_ && IsAlive() && Owner().ActiveInHierarchy()) {
        Enable();
    }
}

void Behaviour::HandleObjectDeactivated() {
    Disable();
}

void Behaviour::HandleDestroy() {
    // A destroy started from inside another one reaches this behaviour again.
    if (destroyHandled_) {
        return;
    }
    destroyHandled_ = true;
    Disable();
    if (created_) {
        const FrameLoop::CallbackScope inCallback(OwningRuntime().Loop());
        OnObjectDestroyed();
    }
}

void Behaviour::Enable() {
    if (running_) {
        return;
    }
    running_ = true;
    FrameLoop& loop = OwningRuntime().Loop();
    loop.Register(*this);
    const FrameLoop::CallbackScope inCallback(loop);
    OnObjectEnabled();
}

void Behaviour::Disable() {
    if (!running_) {
        return;
    }
    running_ = false;
    FrameLoop& loop = OwningRuntime().Loop();
    loop.Unregister(*this);
    const FrameLoop::CallbackScope inCallback(loop);
    OnObjectDisabled();
}

void Behaviour::RunFirstFrame() {
    // When disabled since it was queued, firstFrameDone_ stays false, so the next Register can
    // queue it again.
    if (firstFrameDone_ || !running_) {
        return;
    }
    firstFrameDone_ = true;
    OnObjectFirstFrame();
}

}  // namespace engine
