/*
 * Builds a camera's state for one frame from its object's world transform and its own field of
 * view, letting extensions on the same object adjust it after each of three stages. Each
 * evaluation starts from a fresh CameraState. Being enabled or disabled adds the camera to the
 * runtime's shared VirtualCameras list or takes it out.
 */
#include "engine/camera/virtual_camera.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/camera/virtual_cameras.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"

namespace engine {

void VirtualCamera::SetFieldOfView(float degrees) {
    // NaN passes both comparisons, so it needs the finite test; a refusal keeps the previous
    // angle.
    if (!std::isfinite(degrees) || degrees <= 0.0f || degrees >= 180.0f) {
        OwningRuntime().Log().Error(
            fmt::format("Virtual camera \"{}\": field of view {} refused", Name(), degrees));
        return;
    }
    fieldOfView_ = degrees;
}

CameraState VirtualCamera::Evaluate(float deltaTime) {
    const Transform& transform = Owner().GetTransform();
    CameraState state;
    state.rawPosition = transform.Position();
    RunExtensions(CameraStage::Body, state, deltaTime);
    // Written after the body extensions, so a rawOrientation they set is lost here, while their
    // orientationCorrection stays.
    state.rawOrientation = transform.Rotation();
    RunExtensions(CameraStage::Aim, state, deltaTime);
    state.fieldOfView = fieldOfView_;
    RunExtensions(CameraStage::Lens, state, deltaTime);
    return state;
}

void VirtualCamera::RunExtensions(CameraStage stage, CameraState& state, float deltaTime) {
    const SceneObject& owner = Owner();
    for (std::size_t i = 0; i < owner.ComponentCount(); ++i) {
        auto* extension = dynamic_cast<VirtualCameraExtension*>(&owner.ComponentAt(i));
        if (extension != nullptr && extension->IsActiveAndEnabled()) {
            extension->PostPipelineStageCallback(*this, stage, state, deltaTime);
        }
    }
}

void VirtualCamera::OnObjectEnabled() {
    OwningRuntime().Service<VirtualCameras>().Add(*this);
}

void VirtualCamera::OnObjectDisabled() {
    OwningRuntime().Service<VirtualCameras>().Remove(*this);
}

}  // namespace engine
