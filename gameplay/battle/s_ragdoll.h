#pragma once

#include <glm/vec3.hpp>

#include "app/config/records.h"
#include "ecs/systems/on_component_system.h"
#include "engine/core/ref.h"
#include "gameplay/battle/c_ragdoll.h"

class CLevelData;
class MWorld;

// Takes a ragdoll over when it registers: collects its parts, gives its body the dead unit's
// scale (the joints keep their authored anchors), copies the unit's last pose onto it by order,
// records that pose, and, for a ragdoll that falls at once, throws every part with a random
// impulse, then, after its fade delay (unscaled time, tied to this system's object), freezes it,
// sinks it 2 into the ground, puts its parts back to the recorded pose and hides it.
class SRagdoll final : public RxECS::Core::OnComponentSystem<CRagdoll> {
public:
    static void CollectTr(CRagdoll& r);
    static void CollectRb(CRagdoll& r);
    static void CollectCol(CRagdoll& r);
    static void CollectJoint(CRagdoll& r);
    static void ScaleBody(CRagdoll& r, glm::vec3 scale);
    static void UpdateAncorsForCorrectScale(CRagdoll& r);
    // Pairs the two bodies' transforms by order, up to the shorter list (a warning names a
    // difference in count).
    static void CopyTransforms(CRagdoll& r);
    static void InitRbData(CRagdoll& r);
    static void ToggleRagdoll(bool value, CRagdoll& r);
    static void ActivateRagdoll(CRagdoll& r);
    static void DeActivateRigidBodies(CRagdoll& r);
    static void ResetBodies(CRagdoll& r);
    static void ResetCols(CRagdoll& r);
    static void Explode(const ExplosionParams& p, CRagdoll& r);
    static void LeapTowards(glm::vec3 position, float force, CRagdoll& r);
    static bool CheckRigidBody(const engine::physics::RigidBody* body, const CRagdoll& r);

protected:
    engine::Task<> OnSystemEnable() override;
    void OnComponentRegistered(CRagdoll& r) override;

private:
    void AddDeathForceRagdoll(CRagdoll& r);
    void MoveDownWithDelay(CRagdoll& r);

    engine::Ref<MWorld> _mWorld;
    engine::Ref<CLevelData> lvl;
};
