#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "app/config/records.h"
#include "ecs/core/entity_component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigid_body.h"
#include "engine/rx/command.h"
#include "engine/rx/unit.h"
#include "engine/tween/tween_handle.h"

// The body a dead unit leaves: rigid bodies, colliders and joints whose transform hierarchy
// under `bodyTr` mirrors the unit's body. Every operation is a command, so other code can
// drive a ragdoll; SRagdoll binds them.
class CRagdoll final : public RxECS::Core::EntityComponent<CRagdoll> {
public:
    engine::Ref<engine::Transform> tr;
    // Set on the template: the root of the body's bones.
    engine::Ref<engine::Transform> bodyTr;
    // Set by the unit AI: the dead unit's body scale and body transforms.
    glm::vec3 scaleTo{1.0f};
    std::vector<engine::Ref<engine::Transform>> copyTransforms;
    // Set on the template: fall and sink at the registration.
    bool explodeOnAwake = false;
    MinMaxFloat Force{20.0f, 30.0f};
    // Set on the template: the wait between the fall and the sinking is their sum.
    float corpseFadeDelay = 0.0f;
    float corpseFadeVariance = 0.0f;
    float corpseMoveYDuration = 0.0f;

    std::vector<engine::Ref<engine::Transform>> transforms;
    std::vector<engine::Ref<engine::physics::RigidBody>> rigidBodies;
    std::vector<engine::Ref<engine::physics::Collider>> colliders;
    std::vector<engine::Ref<engine::physics::Joint>> joints;
    // Each joint's anchors as authored, in the order of `joints`.
    std::vector<glm::vec3> _connectedAnchors;
    std::vector<glm::vec3> _anchors;
    // Per rigid body: its transform's local position and its world rotation.
    std::vector<RbData> rbDatas;
    bool isRagdollNow = false;

    engine::rx::Command<engine::rx::Unit> init;
    engine::rx::Command<engine::rx::Unit> toggleRagdoll;
    engine::rx::Command<engine::rx::Unit> collectTr;
    engine::rx::Command<engine::rx::Unit> collectRb;
    engine::rx::Command<engine::rx::Unit> collectCol;
    engine::rx::Command<engine::rx::Unit> collectJoints;
    engine::rx::Command<engine::rx::Unit> refreshJointAncors;
    engine::rx::Command<engine::rx::Unit> copyTrs;
    engine::rx::Command<engine::rx::Unit> resetBodies;
    engine::rx::Command<engine::rx::Unit> resetCols;
    engine::rx::Command<engine::rx::Unit> leapTowards;
    engine::rx::Command<glm::vec3> scaleBody;
    engine::rx::Command<ExplosionParams> explode;

    // The wait before the sinking, and the sinking.
    engine::tween::TweenHandle kinematicOnTween;
    engine::tween::TweenHandle moveDownTween;

    void ToggleRagdoll() { toggleRagdoll.Execute({}); }
    void CollectRb() { collectRb.Execute({}); }
    void CollectCol() { collectCol.Execute({}); }
    void ResetBodies() { resetBodies.Execute({}); }
    void LeapTowards() { leapTowards.Execute({}); }
    // A blast 1 below the ragdoll's origin: force 1000, radius 3.
    void Explode();
    void KillTweens();

protected:
    void OnComponentCreation() override;
    void OnComponentDisable() override;
};
