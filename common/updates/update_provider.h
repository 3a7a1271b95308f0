#pragma once

#include "common/updates/update_event.h"
#include "engine/core/behaviour.h"

namespace Vessmark::Common {

// The one persistent dispatcher of per-frame calls: it takes the engine's update, physics-step
// and late-update callbacks once and hands them on to its subscribers, which can switch their
// calls on and off at run time. The update handlers get the frame time scaled by the time scale.
//
// Instance() finds or makes it; IsAlive() tells whether it exists without making it. Once it is
// destroyed or the application quits it is no longer alive, so unsubscribing afterwards makes
// nothing.
class UpdateProvider final : public engine::Behaviour {
public:
    using UpdateCall = UpdateHandler<float>;
    using Call = UpdateHandler<>;

    // The dispatcher in use; otherwise the first active one found in the loaded scenes, else a
    // new one on an object "UpdateProvider". Either way it is kept across scene loads.
    static UpdateProvider& Instance();
    static bool IsAlive();

    // Each adds the handler unless an equal one (same object and method) is listed.
    void SubscribeUpdate(const UpdateCall& update) { OnUpdate.Add(update); }
    void SubscribeFixedUpdate(const Call& fixedUpdate) { OnFixedUpdate.Add(fixedUpdate); }
    void SubscribeLateUpdate(const Call& lateUpdate) { OnLateUpdate.Add(lateUpdate); }
    // Each removes the handler when listed.
    void UnSubscribeUpdate(const UpdateCall& update) { OnUpdate.Remove(update); }
    void UnSubscribeFixedUpdate(const Call& fixedUpdate) { OnFixedUpdate.Remove(fixedUpdate); }
    void UnSubscribeLateUpdate(const Call& lateUpdate) { OnLateUpdate.Remove(lateUpdate); }

    UpdateEvent<float> OnUpdate;
    UpdateEvent<> OnFixedUpdate;
    UpdateEvent<> OnLateUpdate;

protected:
    void OnObjectUpdate() override;
    void OnObjectPhysicsStep() override;
    void OnObjectLateUpdate() override;
    void OnObjectDestroyed() override { _alive = false; }

private:
    friend class UpdateProviderState;

    bool _alive = false;
};

}  // namespace Vessmark::Common
