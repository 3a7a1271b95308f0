/*
 * Checks and keeps the camera's lens settings and converts points between world, viewport and
 * screen space. Both directions take their pixel size from the target texture or, without one, the
 * screen, so results change with the target. World to screen goes through the view and projection
 * matrices; the way back rebuilds the camera-space point from the lens settings and applies the
 * object's pose. While enabled, the camera is registered with the Cameras service.
 */
#include "engine/camera/camera.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/camera/cameras.h"
#include "engine/core/number_check.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/graphics/render_texture.h"
#include "engine/input/screen.h"

namespace engine {

void Camera::SetOrthographicSize(float size) {
    if (AcceptNumber(*this, "orthographic size", size, NumberRange::Above(0.0f))) {
        orthographicSize_ = size;
    }
}

void Camera::SetFieldOfView(float degrees) {
    if (AcceptNumber(*this, "field of view", degrees, NumberRange::Open(0.0f, 180.0f))) {
        fieldOfView_ = degrees;
    }
}

void Camera::SetNearClipPlane(float distance) {
    // Checked against the current far plane, so the order of calls counts: to go from 0.3 and 1000
    // to 2000 and 5000, set the far plane first, or the near value is refused.
    if (AcceptNumber(*this, "near clip plane", distance, NumberRange::Open(0.0f, far_))) {
        near_ = distance;
    }
}

void Camera::SetFarClipPlane(float distance) {
    if (AcceptNumber(*this, "far clip plane", distance, NumberRange::Above(near_))) {
        far_ = distance;
    }
}

void Camera::SetDepth(float depth) {
    if (AcceptNumber(*this, "depth", depth)) {
        depth_ = depth;
    }
}

RenderTexture* Camera::TargetTexture() const {
    return target_.Get();
}

void Camera::SetTargetTexture(RenderTexture* texture) {
    target_ = texture;
}

int Camera::PixelWidth() const {
    if (const RenderTexture* target = target_.Get()) {
        return target->Width();
    }
    return OwningRuntime().Service<input::Screen>().Width();
}

int Camera::PixelHeight() const {
    if (const RenderTexture* target = target_.Get()) {
        return target->Height();
    }
    return OwningRuntime().Service<input::Screen>().Height();
}

float Camera::Aspect() const {
    // Both sizes are cast before dividing; as integers, 1920 / 1080 would give 1.
    return static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight());
}

glm::mat4 Camera::WorldToCameraMatrix() const {
    const Transform& transform = GetTransform();
    // Built from position and rotation alone, so the object's scale does not distort the view.
    const glm::mat4 pose = glm::translate(glm::mat4(1.0f), transform.Position()) *
                           glm::mat4_cast(transform.Rotation());
    // The inverse brings the point into the object's space, where forward is +Z; the flip then
    // turns it to -Z, so a point 5 units ahead gets z = -5.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(pose);
}

glm::mat4 Camera::ProjectionMatrix() const {
    const float aspect = Aspect();
    if (orthographic_) {
        // A size of 5 at an aspect of 1.6 makes the view 8 units to each side and 5 up and down.
        const float halfWidth = orthographicSize_ * aspect;
        return glm::ortho(-halfWidth, halfWidth, -orthographicSize_, orthographicSize_, near_,
                          far_);
    }
    return glm::perspective(glm::radians(fieldOfView_), aspect, near_, far_);
}

glm::vec3 Camera::WorldToViewportPoint(glm::vec3 world) const {
    const glm::vec4 eye = WorldToCameraMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = ProjectionMatrix() * eye;
    // A point in the camera's own plane has no projection; it is taken as barely in front.
    const float w = std::abs(clip.w) < 1e-7f ? 1e-7f : clip.w;
    // Maps -1 to 1 onto 0 to 1, so the centre is 0.5. Negating eye z undoes the flip in the view
    // matrix and gives the distance ahead, negative behind the camera.
    return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, -eye.z};
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
    const glm::vec3 viewport = WorldToViewportPoint(world);
    return {viewport.x * static_cast<float>(PixelWidth()),
            viewport.y * static_cast<float>(PixelHeight()), viewport.z};
}

glm::vec3 Camera::ViewportToCameraSpace(glm::vec3 viewport) const {
    const float ndcX = viewport.x * 2.0f - 1.0f;
    const float ndcY = viewport.y * 2.0f - 1.0f;
    // In perspective the view widens with distance: at 60 degrees and z = 10, half the height is
    // 10 * tan(30°), about 5.77. The orthographic height is the same at any z.
    const float halfHeight = orthographic_
                                 ? orthographicSize_
                                 : viewport.z * std::tan(glm::radians(fieldOfView_) * 0.5f);
    return {ndcX * halfHeight * Aspect(), ndcY * halfHeight, viewport.z};
}

glm::vec3 Camera::ViewportToWorldPoint(glm::vec3 viewport) const {
    const Transform& transform = GetTransform();
    return transform.Position() + transform.Rotation() * ViewportToCameraSpace(viewport);
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const {
    return ViewportToWorldPoint({screen.x / static_cast<float>(PixelWidth()),
                                 screen.y / static_cast<float>(PixelHeight()), screen.z});
}

Ray Camera::ScreenPointToRay(glm::vec2 screen) const {
    const glm::vec3 origin = ScreenToWorldPoint({screen.x, screen.y, near_});
    if (orthographic_) {
        return {origin, GetTransform().Forward()};
    }
    // Perspective rays spread from the camera's position. The origin lies on the near plane, which
    // is kept above 0, so the difference has a length to normalize.
    return {origin, glm::normalize(origin - GetTransform().Position())};
}

void Camera::OnObjectEnabled() {
    OwningRuntime().Service<Cameras>().Add(*this);
}

void Camera::OnObjectDisabled() {
    OwningRuntime().Service<Cameras>().Remove(*this);
}

}  // namespace engine
