#pragma once

#include <cstdint>

#include "engine/core/component.h"

namespace engine {

// A component with an enabled flag and lifecycle callbacks. The order is fixed and relied on
// everywhere:
//
//   created      once, the first time its object is active in the hierarchy (even while the
//                behaviour itself is disabled);
//   enabled      each time it becomes active and enabled;
//   first frame  once, before its first physics step, update or late update; a behaviour
//                enabled mid-frame gets it before the next of those it takes part in;
//   physics step at each fixed step (0.02 s of scaled time);
//   update       once a frame;
//   late update  once a frame, after tweens and animation;
//   disabled     each time it stops being active and enabled, and before destroyed;
//   destroyed    when it or its object is destroyed, only if created ran.
//
// A scene load runs created and enabled for every active object before any first frame. Adding
// a behaviour to an active object runs created and enabled inside the add call. Enable, disable
// and late update walk parents before children and components in the order they were added.
// Creating, destroying, activating or deactivating anything from inside a callback is allowed:
// the frame loop walks a stable view, and destruction waits for the end of the frame.
class Behaviour : public Component {
public:
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // True between the enabled and the disabled callbacks.
    bool IsActiveAndEnabled() const { return running_; }

protected:
    Behaviour() = default;
    Behaviour(const Behaviour& other) : Component(other), enabled_(other.enabled_) {}
    Behaviour& operator=(const Behaviour& other) {
        enabled_ = other.enabled_;
        return *this;
    }

    virtual void OnObjectCreated() {}
    virtual void OnObjectEnabled() {}
    virtual void OnObjectFirstFrame() {}
    virtual void OnObjectPhysicsStep() { unusedCallbacks_ |= kPhysicsStepBit; }
    virtual void OnObjectUpdate() { unusedCallbacks_ |= kUpdateBit; }
    virtual void OnObjectLateUpdate() { unusedCallbacks_ |= kLateUpdateBit; }
    virtual void OnObjectDisabled() {}
    virtual void OnObjectDestroyed() {}

private:
    friend class FrameLoop;

    // A per-frame callback that a class does not override marks itself unused on its first call,
    // and the frame loop stops calling it.
    static constexpr std::uint8_t kPhysicsStepBit = 1;
    static constexpr std::uint8_t kUpdateBit = 2;
    static constexpr std::uint8_t kLateUpdateBit = 4;

    void HandleObjectActivated() override;
    void HandleObjectDeactivated() override;
    void HandleDestroy() override;
    void Enable();
    void Disable();
    void RunFirstFrame();

    bool enabled_ = true;
    bool created_ = false;
    bool running_ = false;
    bool firstFrameDone_ = false;
    bool firstFrameQueued_ = false;
    bool destroyHandled_ = false;
    std::uint8_t unusedCallbacks_ = 0;
    int listIndex_[3] = {-1, -1, -1};
};

}  // namespace engine
