/*
 * Each frame in the CameraRig phase, moves the owner object, and the field of view of a Camera on
 * it, to the state of the live virtual camera. When the live camera changes, it blends from the
 * last shown state to the new camera's over the blend time. With no live camera, the object stays
 * as it is.
 */
#include "engine/camera/camera_rig.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/camera/camera.h"
#include "engine/camera/virtual_camera.h"
#include "engine/camera/virtual_cameras.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"

namespace engine {

void CameraRig::SetBlendTime(float seconds) {
    if (!std::isfinite(seconds) || seconds < 0.0f) {
        OwningRuntime().Log().Error(
            fmt::format("Camera rig \"{}\": blend time {} refused", Name(), seconds));
        return;
    }
    blendTime_ = seconds;
}

VirtualCamera* CameraRig::LiveCamera() const {
    return live_.Get();
}

void CameraRig::OnObjectEnabled() {
    // The callback captures `this`, so the registration must not outlive the rig; disabling resets
    // phase_.
    phase_ = OwningRuntime().Phases().Add(FramePhase::CameraRig, [this] { Run(); });
}

void CameraRig::OnObjectDisabled() {
    phase_ = {};
}

void CameraRig::Run() {
    Runtime& runtime = OwningRuntime();
    VirtualCamera* camera = runtime.Service<VirtualCameras>().Live();
    if (camera == nullptr) {
        return;
    }
    const float deltaTime = runtime.Clock().UnscaledDeltaTime();
    if (camera != live_.Get()) {
        live_ = camera;
        // The first camera ever shown is cut to, as there is no state to blend from. A change in
        // the middle of a blend starts from the mixed state on view, so the picture does not jump.
        blending_ = hasShown_ && blendTime_ > 0.0f;
        blendFrom_ = shown_;
        blendElapsed_ = 0.0f;
    } else if (blending_) {
        blendElapsed_ += deltaTime;
    }
    // Evaluated anew during a blend as well, so the blend follows a target that moves.
    const CameraState target = camera->Evaluate(deltaTime);
    if (!blending_) {
        Show(target);
        return;
    }
    // With a blend time of 2 seconds, 0.5 seconds elapsed gives 0.25, which the ease then shapes.
    const float progress = std::min(blendElapsed_ / blendTime_, 1.0f);
    if (progress >= 1.0f) {
        blending_ = false;
        Show(target);
        return;
    }
    Show(BlendCameraStates(blendFrom_, target, tween::ApplyEase(blendEase_, progress)));
}

void CameraRig::Show(const CameraState& state) {
    shown_ = state;
    hasShown_ = true;
    Owner().GetTransform().SetPositionAndRotation(state.FinalPosition(), state.FinalOrientation());
    if (Camera* camera = Owner().GetComponent<Camera>()) {
        camera->SetFieldOfView(state.fieldOfView);
    }
}

}  // namespace engine
