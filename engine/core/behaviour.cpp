#include "engine/core/behaviour.h"

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"

namespace engine {

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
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
        OnObjectCreated();
    }
    if (enabled_ && IsAlive() && Owner().ActiveInHierarchy()) {
        Enable();
    }
}

void Behaviour::HandleObjectDeactivated() {
    Disable();
}

void Behaviour::HandleDestroy() {
    Disable();
    if (created_) {
        OnObjectDestroyed();
    }
}

void Behaviour::Enable() {
    if (running_) {
        return;
    }
    running_ = true;
    OwningRuntime().Loop().Register(*this);
    OnObjectEnabled();
}

void Behaviour::Disable() {
    if (!running_) {
        return;
    }
    running_ = false;
    OwningRuntime().Loop().Unregister(*this);
    OnObjectDisabled();
}

void Behaviour::RunFirstFrame() {
    if (firstFrameDone_ || !running_) {
        return;
    }
    firstFrameDone_ = true;
    OnObjectFirstFrame();
}

}  // namespace engine
