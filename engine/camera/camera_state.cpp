#include "engine/camera/camera_state.h"

#include <glm/common.hpp>

namespace engine {

CameraState BlendCameraStates(const CameraState& from, const CameraState& to, float t) {
    glm::quat start = from.FinalOrientation();
    const glm::quat end = to.FinalOrientation();
    // Of q and -q, both the same turn, the one on the same side as the end gives the short way.
    if (glm::dot(start, end) < 0.0f) {
        start = -start;
    }
    CameraState blended;
    blended.rawPosition = glm::mix(from.FinalPosition(), to.FinalPosition(), t);
    blended.rawOrientation = glm::normalize(glm::slerp(start, end, t));
    blended.fieldOfView = glm::mix(from.fieldOfView, to.fieldOfView, t);
    return blended;
}

}  // namespace engine
