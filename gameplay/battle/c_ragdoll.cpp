/*
 * Sends the blast as a command with force, centre and radius, and ends both tweens when the
 * ragdoll is disabled.
 */
#include "gameplay/battle/c_ragdoll.h"

void CRagdoll::OnComponentCreation() {
    tr = &GetTransform();
}

void CRagdoll::OnComponentDisable() {
    KillTweens();
}

void CRagdoll::Explode() {
    explode.Execute({1000.0f, GetTransform().Position() + glm::vec3(0.0f, -1.0f, 0.0f), 3.0f});
}

void CRagdoll::KillTweens() {
    kinematicOnTween.Kill();
    moveDownTween.Kill();
}
