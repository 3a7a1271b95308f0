#pragma once

#include "engine/camera/virtual_camera.h"

// Pins its virtual camera to x = 0: after the body stage the raw position's x is set to 0.
class CameraAxisLock final : public engine::VirtualCameraExtension {
public:
    void PostPipelineStageCallback(engine::VirtualCamera& camera, engine::CameraStage stage,
                                   engine::CameraState& state, float deltaTime) override;
};
