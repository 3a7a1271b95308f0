#pragma once

#include "engine/core/behaviour.h"

namespace Vessmark::Common {

// A behaviour whose per-frame calls come from the UpdateProvider rather than from the engine:
// it subscribes its OnProvider... methods while it wants them. Subscribing makes the dispatcher
// when there is none; unsubscribing never does, and a destroyed behaviour unsubscribes all three.
class UpdatableBehaviour : public engine::Behaviour {
protected:
    UpdatableBehaviour() = default;
    UpdatableBehaviour(const UpdatableBehaviour& other) : Behaviour(other) {}
    UpdatableBehaviour& operator=(const UpdatableBehaviour& other) {
        Behaviour::operator=(other);
        return *this;
    }

    // dt: the frame time in seconds, scaled by the time scale.
    virtual void OnProviderUpdate(float dt) = 0;
    virtual void OnProviderFixedUpdate() = 0;
    virtual void OnProviderLateUpdate() = 0;

    void SubscribeUpdate();
    void SubscribeFixedUpdate();
    void SubscribeLateUpdate();
    void UnsubscribeUpdate();
    void UnsubscribeFixedUpdate();
    void UnsubscribeLateUpdate();

    void OnObjectDestroyed() override;
};

}  // namespace Vessmark::Common
