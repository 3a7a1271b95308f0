#pragma once

#include "engine/camera/camera_state.h"
#include "engine/core/behaviour.h"

namespace engine {

class VirtualCamera;

// A behaviour on a virtual camera's object that adjusts the camera's state after each stage.
// Only enabled extensions are called.
class VirtualCameraExtension : public Behaviour {
public:
    virtual void PostPipelineStageCallback(VirtualCamera& camera, CameraStage stage,
                                           CameraState& state, float deltaTime) = 0;

protected:
    VirtualCameraExtension() = default;
    VirtualCameraExtension(const VirtualCameraExtension&) = default;
    VirtualCameraExtension& operator=(const VirtualCameraExtension&) = default;
};

// A framing the camera rig can show: its body stage takes its object's world position, its aim
// stage its world rotation, its lens stage its field of view. It is live while its object is
// active in the hierarchy and it is enabled; of several live ones the most recently activated
// is shown (VirtualCameras::Live).
class VirtualCamera final : public Behaviour {
public:
    float FieldOfView() const { return fieldOfView_; }
    // In (0, 180) degrees; another value is refused with an error line.
    void SetFieldOfView(float degrees);

    // Runs the stages in order and, after each, every enabled extension on the object in the
    // order they were added.
    CameraState Evaluate(float deltaTime);

protected:
    void OnObjectEnabled() override;
    void OnObjectDisabled() override;

private:
    void RunExtensions(CameraStage stage, CameraState& state, float deltaTime);

    float fieldOfView_ = 60.0f;
};

}  // namespace engine
