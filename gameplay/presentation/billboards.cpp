/*
 * Turns objects towards the main camera in three ways, each in its late update. All three look the
 * camera up in their first frame and again whenever the kept reference is empty, so a camera that
 * appears later is picked up without a restart.
 */
#include "gameplay/presentation/billboards.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/camera/camera.h"
#include "engine/camera/cameras.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"

namespace {

engine::Camera* MainCamera(const engine::Behaviour& behaviour) {
    return behaviour.OwningRuntime().Service<engine::Cameras>().Main();
}

}  // namespace

void LookAtCamera::OnObjectFirstFrame() {
    _cam = MainCamera(*this);
    engine::Transform& tr = GetTransform();
    const engine::Transform* parent = tr.Parent();
    // Compared exactly, so -0 counts as 0.
    if (parent != nullptr && parent->LocalRotation().y != 0.0f) {
        glm::vec3 scale = tr.LocalScale();
        scale.x = -scale.x;
        tr.SetLocalScale(scale);
    } else {
        lookForward = true;
    }
}

void LookAtCamera::OnObjectLateUpdate() {
    if (!_cam && !(_cam = MainCamera(*this))) {
        return;
    }
    engine::Transform& tr = GetTransform();
    const engine::Transform* parent = tr.Parent();
    const glm::quat pRot = parent != nullptr ? parent->LocalRotation() : glm::quat(1, 0, 0, 0);
    // The inverse cancels the parent's turn: under a parent turned 90 degrees about y with an
    // unturned camera, the local rotation becomes -90 degrees about y.
    tr.SetLocalRotation(glm::inverse(pRot) * _cam->GetTransform().Rotation());
}

void LookAtCameraHitMoney::OnObjectFirstFrame() {
    _cam = MainCamera(*this);
}

void LookAtCameraHitMoney::OnObjectLateUpdate() {
    if (!_cam && !(_cam = MainCamera(*this))) {
        return;
    }
    engine::Transform& tr = GetTransform();
    tr.LookAt(_cam->GetTransform().Position());
    // LookAt has just written a full rotation, so the pitch must be read before the next line
    // overwrites it. Local angles of (20, 150, 0) end as (-20, 0, 0).
    const float pitch = tr.LocalEulerAngles().x;
    tr.SetLocalEulerAngles({-pitch, 0.0f, 0.0f});
}

void NLookAtCamera::OnObjectFirstFrame() {
    _cam = MainCamera(*this);
}

void NLookAtCamera::OnObjectLateUpdate() {
    if (!_cam && !(_cam = MainCamera(*this))) {
        return;
    }
    GetTransform().LookAt(_cam->GetTransform().Position());
}
