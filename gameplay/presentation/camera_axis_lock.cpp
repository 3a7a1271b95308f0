/*
 * Overwrites only x, and only while enabled; the other stages leave the state as it is.
 */
#include "gameplay/presentation/camera_axis_lock.h"

void CameraAxisLock::PostPipelineStageCallback(engine::VirtualCamera&, engine::CameraStage stage,
                                               engine::CameraState& state, float) {
    if (stage == engine::CameraStage::Body && Enabled()) {
        state.rawPosition.x = 0.0f;
    }
}
