/*
 * Each ragdoll carries commands, and registration binds them to the operations here, then runs the
 * setup through those same commands. The collected lists of transforms, bodies, colliders and
 * joints live in the component and are the shared state: poses and anchors are matched to them by
 * index, so a list and its recorded values have to be renewed together. Ragdolls marked to explode
 * at once go on to a throw and a delayed sinking, which ends by running the reset commands.
 */
#include "gameplay/battle/s_ragdoll.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "app/levels/c_level_data.h"
#include "app/levels/m_world.h"
#include "common/managers/managers.h"
#include "common/u/u.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/tween/tweens.h"

using engine::physics::Collider;
using engine::physics::Joint;
using engine::physics::RigidBody;
using Vessmark::Common::Managers;

namespace {

constexpr float kSinkDepth = 2.0f;

// Turns the raw pointers of a search into engine references, in the same order, so that later
// loops can test whether a part still exists.
template <class T>
std::vector<engine::Ref<T>> Refs(const std::vector<T*>& found) {
    return {found.begin(), found.end()};
}

}  // namespace

engine::Task<> SRagdoll::OnSystemEnable() {
    _mWorld = co_await Managers::ResolveAsync<MWorld>();
}

void SRagdoll::OnComponentRegistered(CRagdoll& r) {
    lvl = _mWorld ? _mWorld->CurrentLevel.Value() : nullptr;
    CRagdoll* ragdoll = &r;
    // The inner handler captures the component itself and a copy of the operation, nothing local
    // to this function, so it stays valid after registration returns. The subscription lasts as
    // long as the component's lifetime disposables.
    auto bind = [&r](engine::rx::Command<engine::rx::Unit>& command, auto operation) {
        command.Subscribe([&r, operation](engine::rx::Unit) { operation(r); })
            .AddTo(r.LifetimeDisposables);
    };
    bind(r.init, InitRbData);
    // The current flag picks the direction, so each execution switches to the other state.
    bind(r.toggleRagdoll, [](CRagdoll& self) {
        self.isRagdollNow ? DeActivateRigidBodies(self) : ActivateRagdoll(self);
    });
    bind(r.collectTr, CollectTr);
    bind(r.collectRb, CollectRb);
    bind(r.collectCol, CollectCol);
    bind(r.collectJoints, CollectJoint);
    bind(r.refreshJointAncors, UpdateAncorsForCorrectScale);
    bind(r.copyTrs, CopyTransforms);
    r.scaleBody.Subscribe([ragdoll](glm::vec3 scale) { ScaleBody(*ragdoll, scale); })
        .AddTo(r.LifetimeDisposables);
    bind(r.resetBodies, ResetBodies);
    bind(r.resetCols, ResetCols);
    r.explode.Subscribe([ragdoll](const ExplosionParams& p) { Explode(p, *ragdoll); })
        .AddTo(r.LifetimeDisposables);
    // The target is 3 above the ragdoll's own position with force 1, so each body gets the impulse
    // (0, 3, 0).
    bind(r.leapTowards, [](CRagdoll& self) {
        LeapTowards(self.GetTransform().Position() + 3.0f * glm::vec3(0.0f, 1.0f, 0.0f), 1.0f,
                    self);
    });

    // The order matters. Joints are collected before the scaling, because scaling writes the
    // recorded anchors back. The pose is copied only after the transforms are collected and the
    // body has its scale, and init comes last so that it records the copied pose and not the
    // prefab's.
    r.collectTr.Execute({});
    r.collectRb.Execute({});
    r.collectCol.Execute({});
    r.collectJoints.Execute({});
    r.scaleBody.Execute(r.scaleTo);
    r.copyTrs.Execute({});
    r.init.Execute({});
    if (r.explodeOnAwake) {
        AddDeathForceRagdoll(r);
        MoveDownWithDelay(r);
    }
}

void SRagdoll::CollectTr(CRagdoll& r) {
    // Searched from the body transform, not from the ragdoll's root as the other three lists are,
    // since this list is paired with the unit's transforms.
    r.transforms = Refs(U::GetAllChildren<engine::Transform>(r.bodyTr.Get()));
}

void SRagdoll::CollectRb(CRagdoll& r) {
    // The recorded poses follow this order, so init has to run again after a new collection.
    r.rigidBodies = Refs(U::GetAllChildren<RigidBody>(&r.GetTransform()));
}

void SRagdoll::CollectCol(CRagdoll& r) {
    r.colliders = Refs(U::GetAllChildren<Collider>(&r.GetTransform()));
}

void SRagdoll::CollectJoint(CRagdoll& r) {
    r.joints = Refs(U::GetAllChildren<Joint>(&r.GetTransform()));
    // Recorded afresh with the list, so that anchors and joints stay in step.
    r._connectedAnchors.clear();
    r._anchors.clear();
    for (const engine::Ref<Joint>& joint : r.joints) {
        r._connectedAnchors.push_back(joint->ConnectedAnchor());
        r._anchors.push_back(joint->Anchor());
    }
}

void SRagdoll::ScaleBody(CRagdoll& r, glm::vec3 scale) {
    if (engine::Transform* body = r.bodyTr.Get()) {
        body->SetLocalScale(scale);
    }
    // Runs even without a body transform. With one, it must follow the scale change, so that the
    // anchors are set on joints at their new size.
    r.refreshJointAncors.Execute({});
}

void SRagdoll::UpdateAncorsForCorrectScale(CRagdoll& r) {
    // Both anchor lists are filled in the same loop and have equal length, so checking one of them
    // is enough. A joint that is gone is skipped without shifting the pairs after it.
    const std::size_t count = std::min(r.joints.size(), r._anchors.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (Joint* joint = r.joints[i].Get()) {
            joint->SetConnectedAnchor(r._connectedAnchors[i]);
            joint->SetAnchor(r._anchors[i]);
        }
    }
}

void SRagdoll::CopyTransforms(CRagdoll& r) {
    if (r.transforms.size() != r.copyTransforms.size()) {
        r.OwningRuntime().Log().Format(
            engine::LogType::Warning,
            "[SRagdoll] \"{0}\" has {1} body transforms and the unit {2}; the first {3} are posed",
            r.Owner().Name(), r.transforms.size(), r.copyTransforms.size(),
            std::min(r.transforms.size(), r.copyTransforms.size()));
    }
    // With 20 body transforms and 18 from the unit, the first 18 are posed and the last 2 get no
    // pose of their own.
    const std::size_t count = std::min(r.transforms.size(), r.copyTransforms.size());
    for (std::size_t i = 0; i < count; ++i) {
        engine::Transform* to = r.transforms[i].Get();
        const engine::Transform* from = r.copyTransforms[i].Get();
        if (to != nullptr && from != nullptr) {
            // World values are written, so the two hierarchies may stand under different parents.
            // Moving a parent carries its children along, which makes the order of the list
            // matter.
            to->SetPositionAndRotation(from->Position(), from->Rotation());
        }
    }
}

void SRagdoll::InitRbData(CRagdoll& r) {
    // Cleared first, so that running init again replaces the recorded pose and does not append a
    // second one.
    r.rbDatas.clear();
    for (const engine::Ref<RigidBody>& body : r.rigidBodies) {
        const engine::Transform& tr = body->GetTransform();
        // The position is local and the rotation is in world space; ResetBodies writes them back
        // in the same spaces, and the two must be changed together.
        r.rbDatas.push_back({tr.LocalPosition(), tr.Rotation()});
    }
}

void SRagdoll::ToggleRagdoll(bool value, CRagdoll& r) {
    r.isRagdollNow = value;
    for (const engine::Ref<RigidBody>& body : r.rigidBodies) {
        if (body) {
            // A kinematic body is not moved by forces, so turning the ragdoll on means turning
            // kinematic off.
            body->SetKinematic(!value);
        }
    }
}

void SRagdoll::ActivateRagdoll(CRagdoll& r) {
    // The flag makes a second activation do nothing; DeActivateRigidBodies has the mirrored test.
    if (!r.isRagdollNow) {
        ToggleRagdoll(true, r);
    }
}

void SRagdoll::DeActivateRigidBodies(CRagdoll& r) {
    if (r.isRagdollNow) {
        ToggleRagdoll(false, r);
    }
}

void SRagdoll::ResetBodies(CRagdoll& r) {
    const std::size_t count = std::min(r.rbDatas.size(), r.rigidBodies.size());
    for (std::size_t i = 0; i < count; ++i) {
        RigidBody* body = r.rigidBodies[i].Get();
        if (body == nullptr) {
            // Skipping by index keeps the remaining bodies matched to their own recorded poses.
            continue;
        }
        body->GetTransform().SetLocalPosition(r.rbDatas[i].Position);
        body->SetRotation(r.rbDatas[i].Rotation);
        // Both velocities are cleared, otherwise a body would carry its old motion on from the
        // restored pose.
        body->SetVelocity(glm::vec3(0.0f));
        body->SetAngularVelocity(glm::vec3(0.0f));
    }
}

void SRagdoll::ResetCols(CRagdoll& r) {
    for (const engine::Ref<Collider>& collider : r.colliders) {
        if (collider) {
            // Undoes the disabling done before the corpse sinks.
            collider->SetEnabled(true);
        }
    }
}

void SRagdoll::Explode(const ExplosionParams& p, CRagdoll& r) {
    for (const engine::Ref<RigidBody>& body : r.rigidBodies) {
        if (body) {
            body->AddExplosionForce(p.Force, p.Position, p.Radius, 0.0f,
                                    engine::physics::ForceMode::Force);
        }
    }
}

void SRagdoll::LeapTowards(glm::vec3 position, float force, CRagdoll& r) {
    // The vector is not normalized, so distance adds to the strength: a point 3 above with force 2
    // gives (0, 6, 0), and the ragdoll's own position gives no impulse. Every part receives the
    // same impulse.
    const glm::vec3 impulse = (position - r.GetTransform().Position()) * force;
    for (const engine::Ref<RigidBody>& body : r.rigidBodies) {
        if (body) {
            body->AddForce(impulse, engine::physics::ForceMode::Impulse);
        }
    }
}

bool SRagdoll::CheckRigidBody(const RigidBody* body, const CRagdoll& r) {
    // Compares identity, not contents, against the collected list, so before CollectRb has run no
    // body is found.
    return std::any_of(r.rigidBodies.begin(), r.rigidBodies.end(),
                       [body](const engine::Ref<RigidBody>& each) { return each.Get() == body; });
}

void SRagdoll::AddDeathForceRagdoll(CRagdoll& r) {
    engine::Random& random = OwningRuntime().Rand();
    const glm::vec3 forward = r.GetTransform().Forward();
    for (const engine::Ref<RigidBody>& body : r.rigidBodies) {
        if (!body) {
            continue;
        }
        // Must come before the impulse, which would have no effect on a kinematic body.
        body->SetKinematic(false);
        // Drawn anew for each body, so the parts fly apart instead of moving as one.
        const glm::vec3 p = random.InsideUnitSphere();
        const float magnitude = random.Range(r.Force.min, r.Force.max);
        // The random part has a length of up to 5 against 1 for the backward part, so the
        // direction is mostly random with a lean to the back. With forward (0, 0, 1) and p (0,
        // 0.4, 0) the sum is (0, 2, -1), about (0, 0.89, -0.45) once normalized. Only the
        // direction counts here; the strength is the magnitude drawn above.
        glm::vec3 away = 5.0f * p - forward;
        // 5p equal to the forward direction has no direction of its own: straight back.
        away = glm::dot(away, away) > 1e-12f ? glm::normalize(away) : -forward;
        body->AddForce(magnitude * away, engine::physics::ForceMode::Impulse);
    }
}

void SRagdoll::MoveDownWithDelay(CRagdoll& r) {
    CRagdoll* ragdoll = &r;
    // The delay is the sum of both fields: 2 and 0.5 would start the sinking after 2.5 seconds.
    r.kinematicOnTween =
        engine::tween::CallAfter(OwningRuntime(), r.corpseFadeDelay + r.corpseFadeVariance,
                                 [this, ragdoll] {
                                     CRagdoll& self = *ragdoll;
                                     for (const engine::Ref<Collider>& collider : self.colliders) {
                                         if (collider) {
                                             // With the colliders off, the corpse no longer
                                             // touches the ground or other bodies while it is
                                             // moved down through them.
                                             collider->SetEnabled(false);
                                         }
                                     }
                                     for (const engine::Ref<RigidBody>& body : self.rigidBodies) {
                                         if (body) {
                                             // Physics must let go of the parts before the tween
                                             // starts; otherwise gravity would keep moving them
                                             // while the root sinks.
                                             body->SetKinematic(true);
                                         }
                                     }
                                     // Relative movement, so a root at height 1 ends at -1, at an
                                     // even speed over corpseMoveYDuration. Started inside the
                                     // callback, it cannot overlap the delay.
                                     self.moveDownTween =
                                         engine::tween::MoveTo(self.GetTransform(),
                                                               glm::vec3(0.0f, -kSinkDepth, 0.0f),
                                                               self.corpseMoveYDuration)
                                             .Relative()
                                             .WithEase(engine::tween::Ease::Linear)
                                             .WithUnscaledTime()
                                             .TiedTo(Owner())
                                             .OnDone([ragdoll] {
                                                 // Pose and colliders are restored before the object
                                                 // is hidden, so the parts are not left in their
                                                 // fallen pose. The bodies stay kinematic, as neither
                                                 // reset changes that.
                                                 ragdoll->resetBodies.Execute({});
                                                 ragdoll->resetCols.Execute({});
                                                 ragdoll->Owner().SetActive(false);
                                             });
                                 })
            .WithUnscaledTime()
            .TiedTo(Owner());
}
