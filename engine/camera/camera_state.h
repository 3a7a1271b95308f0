#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

// The stages a virtual camera runs each frame, in this order: the body places the camera, the
// aim turns it, the lens sets its field of view.
enum class CameraStage { Body, Aim, Lens };

// What a virtual camera's stages work out: a raw pose, corrections that extensions may add on
// top of it, and the lens.
struct CameraState {
    glm::vec3 rawPosition{0.0f};
    glm::quat rawOrientation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 positionCorrection{0.0f};
    glm::quat orientationCorrection{1.0f, 0.0f, 0.0f, 0.0f};
    float fieldOfView = 60.0f;

    glm::vec3 FinalPosition() const { return rawPosition + positionCorrection; }
    glm::quat FinalOrientation() const { return rawOrientation * orientationCorrection; }
};

// The pose `t` (0 to 1, already eased) of the way from `from` to `to`: positions and the field of
// view straight, orientations by the shorter arc. The result carries no corrections.
CameraState BlendCameraStates(const CameraState& from, const CameraState& to, float t);

}  // namespace engine
